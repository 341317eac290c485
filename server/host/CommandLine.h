#pragma once
// What the server's command line asks for. Without arguments the server is
// a window; "--headless [--port N] [--no-discovery] [--require-encryption]"
// runs it without one, answering the LAN search unless told not to;
// "--fingerprint" prints its key's fingerprint; "--user-data", in every
// mode, makes it work in its per-user data folder.
#include "protocol/Protocol.h"

#include <string>
#include <vector>

struct SCommandLine {
    enum class EMode { Window, Headless, Fingerprint, Help, Invalid };

    EMode mode = EMode::Window;
    int nPort = protocol::kDefaultPort;
    bool bUserData = false;
    bool bDiscovery = true;  // answer the LAN search
    bool bRequireEncryption = false;  // close plain clients after their greeting
    std::string strError;  // why the line is Invalid
};

// args are the arguments after the program's name.
SCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The help text, for the program invoked as strProgram.
std::string UsageText(const std::string& strProgram);
