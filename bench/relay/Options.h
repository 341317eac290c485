#pragma once
// Command line of the relay load generator.
#include <string>
#include <vector>

enum class Mode { Kovalt, Raw, Irc };

struct COptions {
    Mode mode = Mode::Raw;
    std::string host = "127.0.0.1";
    int port = 0;
    int clients = 2;
    // Frames each client sends in one window run, unless the time cap ends it first.
    int frames = 2000;
    double seconds = 5.0;
    // One chat run per window, on the same connections; none: set up only.
    std::vector<int> windows{1};
    // Pause between set-up and the first chat run, for a profiler to attach.
    double holdSeconds = 0;
    // The relay's process, for its CPU time and resident memory; 0: not read.
    int relayPid = 0;
    // Every client speaks TLS 1.3 over its connection.
    bool tls = false;
    // Kovalt: log stored accounts in instead of registering new ones.
    bool login = false;
    // Kovalt: number of the first account; client k uses account first + k.
    int firstAccount = 0;
    std::string channel = "#bench";
    // IRC: "name:password" of an operator block, to switch flood limits off.
    std::string oper;
};

// Exits with a usage text on a bad command line.
COptions ParseOptions(int argc, char** argv);

// The user ID (and IRC nick) of account k, and its password.
std::string AccountId(int k);
std::string AccountPassword(int k);
