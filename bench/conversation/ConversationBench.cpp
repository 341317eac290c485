// What it costs the client to show new lines of the conversation, in its own
// main window on the offscreen platform, with 1 000, 10 000 and 100 000 lines
// already shown (neither figure should grow with them):
//  - one line at a time, each in an event-loop pass of its own: the line is
//    appended, the view scrolled to its end and repainted;
//  - a burst: 2 000 chat frames written at once to the client's connection by
//    a peer on 127.0.0.1, timed until the last line is shown and painted.
#include "BurstPeer.h"
#include "client/app/ChatSocket.h"
#include "client/app/ClientDlg.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "platform/ui/WinApp.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kShownCounts[] = {1000, 10000, 100000};
constexpr int kTimedLines = 500;
constexpr int kBurstLines = 2000;
constexpr int kBurstRuns = 9;
constexpr auto kGiveUp = std::chrono::seconds(30);
const std::string kName = "hanako";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Counts the repaints of a widget.
class CPaintCount : public QObject {
public:
    explicit CPaintCount(QWidget* pWidget) { pWidget->installEventFilter(this); }
    int Count() const { return m_nCount; }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        m_nCount += pEvent->type() == QEvent::Paint;
        return false;
    }

private:
    int m_nCount = 0;
};

struct SBurst {
    double lastByteMs;   // from the peer's last byte to the last line shown
    double firstByteMs;  // from the peer's first byte to the last line shown
    int nRepaints;
};

struct SRow {
    int nShown;
    double usPerLine;
    std::vector<SBurst> bursts;
};

// The client's main window, chatting on a connection to the peer as a
// completed login leaves it.
class CBenchWindow : public CClientDlg {
protected:
    bool OnInitDialog() override
    {
        CClientDlg::OnInitDialog();
        QTimer::singleShot(0, WidgetOf(GetSafeHwnd()), [this] {
            Measure();
            EndDialog(kIdOk);
        });
        return true;
    }

private:
    void Measure()
    {
        if (!HeldConnection()->Connect("127.0.0.1", m_peer.Port()))
            throw std::runtime_error("the client cannot connect to the peer");
        m_peer.Accept();
        EnterChat(kName);
        std::vector<SRow> rows;
        for (int nShown : kShownCounts) {
            SRow row{nShown, TimeOneAtATime(nShown), {}};
            for (int nRun = 0; nRun < kBurstRuns; ++nRun)
                row.bursts.push_back(TimeBurst(nShown));
            rows.push_back(row);
        }
        Print(rows);
    }

    double TimeOneAtATime(int nShown)
    {
        ShowUpTo(nShown);
        auto start = Clock::now();
        for (int k = 0; k < kTimedLines; ++k) {
            View().AppendLines({kName + SJ("：") + NextText()});
            QCoreApplication::processEvents();
        }
        return Ms(Clock::now() - start) * 1000 / kTimedLines;
    }

    SBurst TimeBurst(int nShown)
    {
        ShowUpTo(nShown);
        std::string bytes;
        std::string strLastLine;
        for (int k = 0; k < kBurstLines; ++k) {
            std::string text = NextText();
            bytes += protocol::ChatFrame(kName, text);
            strLastLine = kName + SJ("：") + text + "\r\n";
        }
        CPaintCount paints(static_cast<QPlainTextEdit*>(WidgetOf(GetDlgItem(IDC_CONVERSATION)))->viewport());
        auto start = Clock::now();
        m_peer.Start(std::move(bytes));
        WaitFor([&] { return ConversationLog().ends_with(strLastLine); });
        int nPaintsBefore = paints.Count();
        WaitFor([&] { return paints.Count() > nPaintsBefore; });
        auto shown = Clock::now();
        auto lastByte = m_peer.Finish();
        return {Ms(shown - lastByte), Ms(shown - start), paints.Count()};
    }

    // Lines put straight into the view, up to nShown in all.
    void ShowUpTo(int nShown)
    {
        while (m_nLines < nShown) {
            std::vector<std::string> lines;
            for (int k = 0; k < 1000 && m_nLines < nShown; ++k)
                lines.push_back(kName + SJ("：") + NextText());
            View().AppendLines(lines);
        }
        QCoreApplication::processEvents();
    }

    std::string NextText()
    {
        return SJ("今日はいい天気ですね。散歩に行きませんか？ ") + std::to_string(m_nLines++);
    }

    static void WaitFor(const std::function<bool()>& done)
    {
        QTimer wake;
        wake.start(100);
        auto giveUp = Clock::now() + kGiveUp;
        while (!done()) {
            if (Clock::now() > giveUp)
                throw std::runtime_error("the burst did not show");
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
    }

    static void Print(const std::vector<SRow>& rows)
    {
        std::printf("One line at a time, each in an event-loop pass of its own (mean of %d):\n",
                    kTimedLines);
        std::printf("%12s %12s\n", "lines shown", "us per line");
        for (const SRow& row : rows)
            std::printf("%12d %12.1f\n", row.nShown, row.usPerLine);
        std::printf("\nA burst of %d chat frames written at once by a peer, until the last line "
                    "is shown and painted\n(median of %d bursts; each adds %d lines to those shown):\n",
                    kBurstLines, kBurstRuns, kBurstLines);
        std::printf("%12s %20s %21s %12s %9s\n", "lines shown", "last byte to shown ms",
                    "first byte to shown ms", "us per line", "repaints");
        for (const SRow& row : rows) {
            std::vector<double> last, first, repaints;
            for (const SBurst& b : row.bursts) {
                last.push_back(b.lastByteMs);
                first.push_back(b.firstByteMs);
                repaints.push_back(b.nRepaints);
            }
            double firstMs = Median(first);
            std::printf("%12d %20.1f %21.1f %12.1f %9.0f\n", row.nShown, Median(last), firstMs,
                        firstMs * 1000 / kBurstLines, Median(repaints));
        }
        std::fflush(stdout);
    }

    CBurstPeer m_peer;
    int m_nLines = 0;
};

class CBenchApp : public CWinApp {
public:
    CBenchApp() : CWinApp("Mirelt") {}
    bool InitInstance() override
    {
        CBenchWindow window;
        m_pMainWnd = &window;
        window.DoModal();
        m_pMainWnd = nullptr;
        return false;
    }
};

// The window starts as a returning user's does: the credentials file is
// there, so no first-run box comes up.
std::filesystem::path ScratchFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "conversation_bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    std::ofstream(std::filesystem::path(pattern) / "EntryData.txt") << kName << "\n\n";
    return pattern;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    std::filesystem::path folder = ScratchFolder();
    std::filesystem::current_path(folder);
    CBenchApp app;
    int nResult = AfxWinMain(app, argc, argv);
    std::filesystem::remove_all(folder);
    return nResult;
}
