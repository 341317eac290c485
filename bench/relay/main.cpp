// Load generator for chat relays: sets N clients up through the relay's own
// exchanges, then runs one chat run per window and prints a "result" line of
// key=value figures for each (see bench/relay.sh for the table it feeds).
#include "ChatPhase.h"
#include "Framing.h"
#include "Options.h"
#include "ProcStats.h"
#include "Setup.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <thread>

namespace {

// A mode that is neither of the two named is labelled "raw", the same fallback SetUp takes. With
// TLS, "irc" becomes "irc+tls".
std::string ModeName(const COptions& o)
{
    std::string name = o.mode == Mode::Kovalt ? "kovalt" : o.mode == Mode::Irc ? "irc" : "raw";
    return o.tls ? name + "+tls" : name;
}

std::vector<SConnection> SetUp(const COptions& o)
{
    if (o.mode == Mode::Kovalt)
        return SetUpKovalt(o);
    return o.mode == Mode::Irc ? SetUpIrc(o) : SetUpRaw(o);
}

// A relayPid of 0 means there is no relay process to read, and then no memory line is printed.
void PrintResidentMemory(const COptions& o, const char* when)
{
    if (o.relayPid)
        std::printf("memory when=%s relay_rss_kib=%ld\n", when, ResidentKiB(o.relayPid));
}

void PrintResult(const COptions& o, int window, const CRunResult& r)
{
    // A run of no measurable length prints 0 instead of dividing by zero. 50000 deliveries in 2.5
    // s give a rate of 20000.
    double rate = r.seconds > 0 ? static_cast<double>(r.deliveries) / r.seconds : 0;
    // The cost is per delivery, not per frame sent: 400000000 ns over 50000 deliveries print as
    // 8000.
    double relayCpu = r.deliveries ? static_cast<double>(r.relayCpuNs) / static_cast<double>(r.deliveries) : 0;
    // Share of one core, so several busy threads can take it above 100: 1500000000 ns of CPU in
    // 2.5 s make 60.
    double ownLoad = r.seconds > 0 ? static_cast<double>(r.ownCpuNs) / 1e9 / r.seconds * 100 : 0;
    std::printf("result mode=%s clients=%d window=%d frames=%llu deliveries=%llu seconds=%.3f "
                "rate=%.0f p50_us=%.1f p99_us=%.1f lost=%llu duplicate=%llu malformed=%llu stale=%llu "
                "relay_cpu_ns=%.0f generator_cpu_pct=%.0f\n",
                ModeName(o).c_str(), o.clients, window, static_cast<unsigned long long>(r.framesSent),
                static_cast<unsigned long long>(r.deliveries), r.seconds, rate,
                static_cast<double>(r.p50Ns) / 1e3, static_cast<double>(r.p99Ns) / 1e3,
                static_cast<unsigned long long>(r.lost), static_cast<unsigned long long>(r.duplicates),
                static_cast<unsigned long long>(r.malformed), static_cast<unsigned long long>(r.stale),
                relayCpu, ownLoad);
}

} // namespace

int main(int argc, char** argv)
{
    COptions options = ParseOptions(argc, argv);
    // Scripts watch the lines as they come, to act between set-up and chat.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    try {
        std::vector<SConnection> clients = SetUp(options);
        PrintResidentMemory(options, "set-up");
        // The clients stay connected and idle here, after the first memory line and before any
        // chat, which gives a watching script time to act.
        std::this_thread::sleep_for(std::chrono::duration<double>(options.holdSeconds));
        auto framing = MakeFraming(options);
        for (std::size_t run = 0; run < options.windows.size(); ++run) {
            int window = options.windows[run];
            // Every run reuses the same connections, so a run starts with whatever the one before
            // left on them. The run's index is passed beside the window, which tells two runs of
            // equal window apart.
            CChatPhase phase(clients, *framing, options, static_cast<int>(run), window);
            PrintResult(options, window, phase.Run());
        }
        // Without windows there was no chat, and the program only sets up, reports memory once and
        // holds.
        if (!options.windows.empty())
            PrintResidentMemory(options, "chatted");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "relay: %s\n", e.what());
        return 1;
    }
    return 0;
}
