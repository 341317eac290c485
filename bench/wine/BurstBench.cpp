// Mirelt.exe's window taking a burst under Wine, as bench/conversation
// measures the Linux build: the client's main window chatting on a
// connection to a peer on 127.0.0.1 that writes 2 000 chat frames at once,
// timed until the last line is in the conversation and the control has
// painted it, with 1 000 and 10 000 lines already shown.
//
//   burst_bench     (run by bench/wine-burst.sh)
#include "bench/conversation/BurstPeer.h"
#include "bench/wine/PaintNow.h"
#include "client/app/ChatSocket.h"
#include "client/app/ClientDlg.h"
#include "platform/net/SocketLibrary.h"
#include "platform/net/Timer.h"
#include "platform/net/detail/EventLoop.h"
#include "platform/ui/WinApp.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A count is a floor, as bursts add to the conversation: the five of the first row start at 1000,
// 3000, 5000, 7000 and 9000 generated lines.
constexpr int kShownCounts[] = {1000, 10000};
constexpr int kBurstLines = 2000;
constexpr int kBurstRuns = 5;
constexpr auto kGiveUp = std::chrono::seconds(60);
const std::string kName = "hanako";

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Both spans end when the last line is painted. The first leaves out the time the peer spent
// writing, the second includes it.
struct SBurst {
    double lastByteMs;
    double firstByteMs;
};

// Measures from inside the real client window: the whole run happens in one timer handler, which
// pumps events itself while it waits and then ends the dialog.
class CBenchWindow : public CClientDlg {
protected:
    bool OnInitDialog() override
    {
        CClientDlg::OnInitDialog();
        // Measure runs from the event loop, after this function has returned and the dialog is up.
        m_start.StartOnce(std::chrono::milliseconds(0));
        return true;
    }

private:
    void Measure()
    {
        // The peer has listened since its construction, so the connection can wait in its backlog
        // until Accept takes it on this same thread.
        if (!HeldConnection()->Connect("127.0.0.1", m_peer.Port()))
            throw std::runtime_error("the client cannot connect to the peer");
        m_peer.Accept();
        EnterChat(kName);
        std::printf("A burst of %d chat frames written at once by a peer, until the last line is shown\n"
                    "and painted (each of %d bursts adds %d lines to those shown):\n",
                    kBurstLines, kBurstRuns, kBurstLines);
        std::printf("%12s %28s %29s\n", "lines shown", "last byte to shown ms", "first byte to shown ms");
        for (int nShown : kShownCounts) {
            std::vector<double> last, first;
            for (int nRun = 0; nRun < kBurstRuns; ++nRun) {
                const SBurst b = TimeBurst(nShown);
                last.push_back(b.lastByteMs);
                first.push_back(b.firstByteMs);
            }
            std::printf("%12d %28s %29s\n", nShown, Range(last).c_str(), Range(first).c_str());
        }
        std::fflush(stdout);
    }

    static std::string Range(std::vector<double> values)
    {
        // Sorted, the middle value is the median: 12, 15, 11, 30, 13 gives "13 (11-30)". The list
        // must not be empty.
        std::sort(values.begin(), values.end());
        char text[64];
        std::snprintf(text, sizeof text, "%.0f (%.0f-%.0f)", values[values.size() / 2], values.front(),
                      values.back());
        return text;
    }

    SBurst TimeBurst(int nShown)
    {
        ShowUpTo(nShown);
        std::string bytes;
        std::string strLastLine;
        // All frames are built before the clock starts, so encoding them is not timed.
        for (int k = 0; k < kBurstLines; ++k) {
            std::string text = NextText();
            bytes += protocol::ChatFrame(kName, text);
            strLastLine = kName + SJ("：") + text + "\r\n";
        }
        const auto start = Clock::now();
        m_peer.Start(std::move(bytes));
        // Each text ends in its own number, so an earlier burst's last line cannot satisfy this.
        WaitFor([&] { return ConversationLog().ends_with(strLastLine); });
        PaintNow(GetDlgItem(IDC_CONVERSATION));
        const auto shown = Clock::now();
        // Finish joins the writer thread. It comes after the end time is taken, so that the join
        // is not measured.
        const auto lastByte = m_peer.Finish();
        return {Ms(shown - lastByte), Ms(shown - start)};
    }

    void ShowUpTo(int nShown)
    {
        // Adds lines in batches of up to 1000, straight to the view and not over the socket. A
        // count already reached adds nothing.
        while (m_nLines < nShown) {
            std::vector<std::string> lines;
            for (int k = 0; k < 1000 && m_nLines < nShown; ++k)
                lines.push_back(kName + SJ("：") + NextText());
            View().AppendLines(lines);
        }
        // Handles the events the filling left waiting, which would otherwise fall into the burst's
        // time.
        loop::ProcessEvents(std::chrono::milliseconds(0));
    }

    // Filling and bursts share this counter, so m_nLines is the number of lines generated so far
    // and no two texts are alike.
    std::string NextText() { return SJ("今日はいい天気ですね。散歩に行きませんか？ ") + std::to_string(m_nLines++); }

    static void WaitFor(const std::function<bool()>& done)
    {
        const auto giveUp = Clock::now() + kGiveUp;
        // The condition is tested before the deadline, so a burst that shows in the last round
        // still counts.
        while (!done()) {
            if (Clock::now() > giveUp)
                throw std::runtime_error("the burst did not show");
            loop::ProcessEvents(std::chrono::milliseconds(100));
        }
    }

    CBurstPeer m_peer;
    int m_nLines = 0;
    // An exception is reported here and does not reach the event loop. EndDialog follows success
    // and failure alike, so DoModal returns.
    CTimer m_start{[this] {
        try {
            Measure();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "burst_bench: %s\n", e.what());
        }
        EndDialog(kIdOk);
    }};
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

} // namespace

int main(int argc, char** argv)
{
    // A returning user's folder: the credentials file is there, so no
    // first-run box comes up.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "burst_bench";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "EntryData.txt") << kName << "\n\n";
    // The client works in the current folder, so this must come before the window opens.
    std::filesystem::current_path(folder);
    // The peer's sockets are made before the client's first.
    if (!AfxSocketInit())
        return 1;
    CBenchApp app;
    const int nResult = AfxWinMain(app, argc, argv);
    // Windows does not delete a folder that is a process's current one, so step out of it first.
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);
    return nResult;
}
