// Runs a program as a child and stops it politely when this launcher's
// standard input ends: WM_QUIT posted to each of the child's threads, the
// stop a service wrapper sends to a windowless program. It lets a test on
// the Linux side stop Kovalt.exe under Wine by closing a pipe, where Wine
// cannot deliver console control events between processes. A line "kill"
// ends the child at once instead. Exits with the child's exit code.
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <string>

namespace {

PROCESS_INFORMATION g_child{};

std::wstring CommandLine(int argc, wchar_t** argv)
{
    std::wstring line;
    for (int n = 1; n < argc; ++n)
        line += L"\"" + std::wstring(argv[n]) + L"\" ";
    return line;
}

void PostQuitToThreadsOf(DWORD nProcessId)
{
    const HANDLE hSnapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL bMore = Thread32First(hSnapshot, &entry); bMore; bMore = Thread32Next(hSnapshot, &entry)) {
        if (entry.th32OwnerProcessID == nProcessId)
            PostThreadMessageW(entry.th32ThreadID, WM_QUIT, 0, 0);
    }
    CloseHandle(hSnapshot);
}

DWORD WINAPI WatchInput(void*)
{
    std::string input;
    char buffer[64];
    DWORD nRead = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &nRead, nullptr) && nRead > 0) {
        input.append(buffer, nRead);
        if (input.find("kill\n") != std::string::npos) {
            TerminateProcess(g_child.hProcess, 137);
            return 0;
        }
    }
    PostQuitToThreadsOf(g_child.dwProcessId);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: QuitWhenInputEnds PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    for (DWORD nHandle : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE})
        SetHandleInformation(GetStdHandle(nHandle), HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    std::wstring line = CommandLine(argc, argv);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &g_child)) {
        std::fprintf(stderr, "QuitWhenInputEnds: CreateProcessW failed (%lu)\n", GetLastError());
        return 126;
    }
    CloseHandle(CreateThread(nullptr, 0, WatchInput, nullptr, 0, nullptr));
    WaitForSingleObject(g_child.hProcess, INFINITE);
    DWORD nExitCode = 1;
    GetExitCodeProcess(g_child.hProcess, &nExitCode);
    return static_cast<int>(nExitCode);
}
