/*
 * Joins the console of the process that started this one and points stdout and stderr at it,
 * unless output already had somewhere to go.
 */
#include "platform/net/win32/ParentConsole.h"

#include <windows.h>

#include <cstdio>
#include <initializer_list>

namespace {

bool HasStandardOutput()
{
    for (DWORD nHandle : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE h = GetStdHandle(nHandle);
        if (h != nullptr && h != INVALID_HANDLE_VALUE)
            return true;
    }
    return false;
}

} // namespace

void AttachParentConsole()
{
    // Asked before attaching, because joining a console can itself give the process standard
    // handles.
    const bool bHadOutput = HasStandardOutput();
    if (!AttachConsole(ATTACH_PARENT_PROCESS) || bHadOutput)
        return;
    std::FILE* pFile = nullptr;
    freopen_s(&pFile, "CONOUT$", "w", stdout);
    freopen_s(&pFile, "CONOUT$", "w", stderr);
}
