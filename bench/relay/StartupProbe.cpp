// Times a server from its start to the moment its port accepts a
// connection: startup_probe PORT FOLDER COMMAND [ARGS...] starts COMMAND in
// FOLDER (its output discarded), connects to 127.0.0.1:PORT every 100 us,
// prints "startup ms=..." and stops the server with SIGTERM.
#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// The child turns into the command itself, with no shell between, so the pid returned is the
// server's own and signals reach it directly.
pid_t Start(const char* folder, char** command)
{
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDOUT_FILENO);
        if (chdir(folder) != 0)
            _exit(126);
        // No PATH search takes place, and a relative COMMAND is looked up from FOLDER, because
        // chdir came first. execv returns only on failure; _exit then ends the child without
        // flushing stdio buffers copied from the parent.
        execv(command[0], command);
        _exit(127);
    }
    return pid;
}

bool Accepts(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// A true result also reaps the child, so it comes once: a later call for the same pid gets -1 from
// waitpid and answers false.
bool Exited(pid_t pid) { return waitpid(pid, nullptr, WNOHANG) == pid; }

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!Exited(pid)) {
        if (Clock::now() > deadline) {
            // SIGKILL cannot be caught or ignored, so the wait after it may block without a
            // deadline.
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_probe PORT FOLDER COMMAND [ARGS...]\n");
        return 2;
    }
    int port = std::atoi(argv[1]);
    // Taken before the fork, so the figure includes creating the process and loading the program.
    auto start = Clock::now();
    pid_t pid = Start(argv[2], argv + 3);
    auto deadline = start + std::chrono::seconds(10);
    while (!Accepts(port)) {
        // Kept in a variable because asking twice would give a different answer. Stop must not run
        // on a reaped child: it would signal a pid no longer ours and wait out its five seconds.
        bool exited = Exited(pid);
        if (exited || Clock::now() > deadline) {
            std::fprintf(stderr, "startup_probe: the server never listened\n");
            if (!exited)
                Stop(pid);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    std::chrono::duration<double, std::milli> ms = Clock::now() - start;
    std::printf("startup ms=%.1f\n", ms.count());
    Stop(pid);
    return 0;
}
