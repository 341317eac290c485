#pragma once
// Qt gives a thread it did not start itself (a std::thread) no event
// dispatcher until an event loop is made there; a loop of this library is
// made on the first use on any thread.
void EnsureThreadDispatcher();
