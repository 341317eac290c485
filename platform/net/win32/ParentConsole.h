#pragma once
// A program built for the window subsystem starts without a console. It
// joins the one it was started from, so that Ctrl+C, Ctrl+Break and the
// console's close reach it, and writes there unless it already has somewhere
// to write (output redirected to a file or a pipe).
void AttachParentConsole();
