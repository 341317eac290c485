/*
 * Hands control to the application object; AfxWinMain's result becomes the exit code.
 */
#include "ClientApp.h"

int main(int argc, char** argv)
{
    CClientApp app;
    return AfxWinMain(app, argc, argv);
}
