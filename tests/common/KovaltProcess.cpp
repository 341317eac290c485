#include "KovaltProcess.h"

#include "EventWait.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const char* OtherCommand() { return std::getenv("LANCHAT_KOVALT_COMMAND"); }

// How long to wait for the program to start, print or end. Wine sometimes
// takes seconds to start or end a process (its services busy after a long
// test run), so the other build gets longer; the tests' own timing stays.
int Patience(int ms) { return OtherCommand() ? 4 * ms : ms; }

} // namespace

bool CKovalt::IsOtherBuild() { return OtherCommand() != nullptr; }

CKovalt::CKovalt(const std::filesystem::path& folder, const QStringList& args, const QStringList& launcher)
{
    // Headless runs as a service does, with no display to reach: a widget or
    // a GUI application made on the way would end it at once.
    if (args.contains("--headless")) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(name);
        m_process.setProcessEnvironment(environment);
    }
    m_process.setWorkingDirectory(QString::fromStdString(folder.string()));
    QStringList command = launcher;
    if (IsOtherBuild())
        command += QString::fromUtf8(OtherCommand()).split(' ', Qt::SkipEmptyParts);
    else
        command += QStringLiteral(KOVALT_BINARY);
    m_process.start(command.front(), command.mid(1) + args);
    EXPECT_TRUE(m_process.waitForStarted());
}

CKovalt::CKovalt(const std::filesystem::path& folder, int nPort)
    : CKovalt(folder, {"--headless", "--port", QString::number(nPort)})
{
}

CKovalt::~CKovalt()
{
    if (IsOtherBuild() && m_process.state() != QProcess::NotRunning) {
        m_process.closeWriteChannel();
        m_process.waitForFinished(Patience(5000));
    }
}

std::vector<std::string> CKovalt::Lines()
{
    m_out += m_process.readAllStandardOutput().toStdString();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = m_out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = m_out.substr(start, end - start);
        if (line.ends_with('\r'))
            line.pop_back();
        // "YYYY-MM-DD hh:mm:ss " in front of each line
        lines.push_back(line.size() > 20 ? line.substr(20) : line);
    }
    return lines;
}

std::string CKovalt::Output()
{
    Lines();
    return m_out;
}

int CKovalt::Count(const char* utf8)
{
    const auto lines = Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), std::string(utf8)));
}

bool CKovalt::WaitForCount(const char* utf8, int nCount, int timeoutMs)
{
    return WaitUntil([&] { return Count(utf8) >= nCount; }, Patience(timeoutMs));
}

int CKovalt::Terminate()
{
    if (IsOtherBuild())
        m_process.closeWriteChannel();
    else
        m_process.terminate();
    return Finish();
}

int CKovalt::Finish()
{
    if (!m_process.waitForFinished(Patience(5000)) || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

void CKovalt::Kill()
{
    if (IsOtherBuild())
        m_process.write("kill\n");
    else
        m_process.kill();
    m_process.waitForFinished(Patience(5000));
}

std::string CKovalt::ErrorOutput() { return m_process.readAllStandardError().toStdString(); }
