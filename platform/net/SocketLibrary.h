#pragma once
// Start-up check of the socket layer, made once per program.

/// True when the system can open an IPv4 stream socket. A program that gets
/// false tells the user and ends.
bool AfxSocketInit();
