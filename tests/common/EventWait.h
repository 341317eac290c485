#pragma once
// Waiting in tests: the event loop keeps running until a condition holds or
// the time is up. Never a bare sleep.
#include <functional>

/// Processes events until pred() is true; false when timeoutMs passed first.
bool WaitUntil(const std::function<bool()>& pred, int timeoutMs = 5000);

/// Processes events for the given time (to show that nothing more happens).
void RunEventsFor(int ms);

/// Handles what is pending now, as a handler's nested loop would.
void ProcessPendingEvents();
