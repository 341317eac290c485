/*
 * Makes a pending paint happen at once, without the message queue.
 */
#include "bench/wine/PaintNow.h"

#include <windows.h>

void PaintNow(HWND hWnd) { UpdateWindow(hWnd); }
