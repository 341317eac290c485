/*
 * Gathers what the service needs and hands it to the service manager's dispatcher. RunService only
 * wraps Prepare in a host; Prepare itself runs later, from the host's Run, and finds the folder
 * first because the log and the options file both live in it.
 */
#include "server/host/ServiceServer.h"

#include "platform/net/ServiceManager.h"
#include "protocol/Cp932.h"
#include "server/host/LogFile.h"
#include "server/host/ServiceHost.h"
#include "server/host/ServiceOptions.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

constexpr const char* kServiceName = "Kovalt";
constexpr const char* kOptionsFile = "options.txt";
constexpr const char* kLogFile = "kovalt.log";

std::string FileText(const std::filesystem::path& path)
{
    // A file that is missing or cannot be opened reads as empty text, so the options file is
    // optional.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

CServiceHost::SStart Prepare(const std::vector<std::string>& args)
{
    CServiceHost::SStart start;
    start.folder = ServiceDataFolder(kServiceName, start.options.strError);
    // The reason is already in strError; with Invalid set, the host stops with an exit code
    // instead of serving.
    if (start.folder.empty()) {
        start.options.mode = SCommandLine::EMode::Invalid;
        return start;
    }
    // The service manager starts it in the system's folder; whatever the
    // server opens by a relative name belongs in its own.
    std::error_code error;
    // A failure here does not throw, and the log and options paths below carry the full folder
    // anyway.
    std::filesystem::current_path(start.folder, error);
    auto pLog = std::make_shared<CLogFile>(start.folder / kLogFile);
    // A std::function must be copyable and CLogFile, with its mutex, is not; copies of the log
    // share one file through the pointer.
    start.log = [pLog](const std::string& line) { pLog->Write(cp932::ToUtf8(line)); };
    start.options = ServiceOptions(args, ServiceSettingsOptions(kServiceName), FileText(start.folder / kOptionsFile));
    return start;
}

} // namespace

int RunService(const std::string& strProgram, const std::vector<std::string>& args)
{
    // Holding args by reference is enough, as the host lives only within this call.
    CServiceHost host([&args] { return Prepare(args); });
    std::string strError;
    if (RunUnderServiceManager(kServiceName, host, strError))
        return 0;
    std::fprintf(stderr, "%s: --service: %s\n", strProgram.c_str(), strError.c_str());
    return 1;
}
