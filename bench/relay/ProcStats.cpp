/*
 * Turns text that the Linux kernel serves under /proc into plain numbers, opening the files afresh
 * on each call and keeping no state between calls.
 */
#include "ProcStats.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

std::uint64_t ProcessCpuNs(int pid)
{
    std::uint64_t total = 0;
    std::error_code ec;
    std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream in(task.path() / "schedstat");
        std::uint64_t ns = 0;
        // A thread that ends between the listing and this read fails the extraction and adds
        // nothing.
        if (in >> ns)
            total += ns;
    }
    return total;
}

long ResidentKiB(int pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string key; in >> key;) {
        long value = 0;
        if (key == "VmRSS:" && in >> value)
            return value;
        // Drops the rest of the line, so that the next word read is again a key at the start of a
        // line.
        in.ignore(1 << 20, '\n');
    }
    return 0;
}

std::uint64_t OwnCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1'000'000'000u + static_cast<std::uint64_t>(ts.tv_nsec);
}
