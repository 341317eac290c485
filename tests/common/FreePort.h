#pragma once
// A loopback port that nothing listens on: bound once by the system's
// choice, then let go. Connecting to it is refused until someone takes it.
int FreePort();
