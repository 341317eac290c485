/*
 * Answers the request for the system's program name with Qt's application name.
 */
#include "platform/ui/AppName.h"

#include <QCoreApplication>

std::string SystemAppName() { return QCoreApplication::applicationName().toStdString(); }
