#pragma once
// The real server program in headless mode, run in a folder of its own and
// without a display, with its log lines read back from standard output. Tests that use it define
// KOVALT_BINARY as the program's path. LANCHAT_KOVALT_COMMAND, when set,
// runs another build instead (Kovalt.exe under Wine): the command's words,
// space-separated, before the arguments; that build stops when the
// command's standard input ends rather than on SIGTERM.
#include <QProcess>
#include <QStringList>
#include <filesystem>
#include <string>
#include <vector>

class CKovalt {
public:
    // launcher, when given, runs the program: "ip netns exec NAME" puts it
    // in a network namespace.
    CKovalt(const std::filesystem::path& folder, const QStringList& args, const QStringList& launcher = {});
    // `Kovalt --headless --port nPort`
    CKovalt(const std::filesystem::path& folder, int nPort);
    // Stops the other build politely: killed, its launcher would leave the
    // program itself running under Wine.
    ~CKovalt();
    CKovalt(const CKovalt&) = delete;
    CKovalt& operator=(const CKovalt&) = delete;

    // Lines printed so far, without their time stamps.
    std::vector<std::string> Lines();
    // Everything printed so far, as printed.
    std::string Output();
    int Count(const char* utf8);
    bool WaitForCount(const char* utf8, int nCount, int timeoutMs = 5000);

    // The build that LANCHAT_KOVALT_COMMAND runs, when set.
    static bool IsOtherBuild();

    // The exit code after SIGTERM (or the other build's stop), or -1 when
    // it did not end normally.
    int Terminate();
    int Finish();
    // SIGKILL (or the other build's kill), then waits until the process is gone.
    void Kill();
    std::string ErrorOutput();

private:
    QProcess m_process;
    std::string m_out;
};
