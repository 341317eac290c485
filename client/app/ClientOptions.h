#pragma once
// What Mirelt's command line may ask for. Arguments it does not know are
// left to Qt, which takes its own (-style, -platform, ...) and ignores the rest.
#include <string>
#include <vector>

struct SClientOptions {
    bool bHelp = false;
    bool bUserData = false;  // work in the per-user data folder
};

// args are the arguments after the program's name.
SClientOptions ParseClientOptions(const std::vector<std::string>& args);

// The help text, for the program invoked as strProgram.
std::string ClientUsageText(const std::string& strProgram);
