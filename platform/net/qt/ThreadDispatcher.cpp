/*
 * Makes a short-lived QEventLoop, whose constructor leaves the thread a lasting dispatcher.
 */
#include "platform/net/qt/ThreadDispatcher.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>

void EnsureThreadDispatcher()
{
    if (!QAbstractEventDispatcher::instance())
        QEventLoop makesTheDispatcher;
}
