#include "platform/ui/qt/ApplicationSetUp.h"

#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Socket and window tests need an application object and its event loop;
// they run on the offscreen platform unless a display is asked for, with
// the look, font and language of the programs. Settings go to a test
// folder of Qt's, never to the user's own.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    SetUpApplication(app);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
