#pragma once
// When the server's own rules (CLoginThrottle) let one address's wrong
// guesses be answered, on a test clock: a guesser on nConnections
// connections side by side, each starting its next attempt as soon as the
// last was answered, each attempt taking the protocol's attemptTime before
// its password is read. Connections closed at the login deadline are left
// out, so these are at least as many guesses as the server would answer.
#include <chrono>
#include <vector>

std::vector<std::chrono::steady_clock::duration>
GuessSchedule(int nConnections, std::chrono::steady_clock::duration attemptTime,
              std::chrono::steady_clock::duration span);
