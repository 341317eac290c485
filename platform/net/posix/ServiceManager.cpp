// No service manager here: on Linux the headless server is a systemd unit,
// which runs it as any other program.
#include "platform/net/ServiceManager.h"

bool RunUnderServiceManager(const std::string&, IService&, std::string& strError)
{
    strError = "Windows only; here the headless server runs as the systemd unit kovalt.service";
    return false;
}

std::filesystem::path ServiceDataFolder(const std::string&, std::string& strError)
{
    strError = "a service's folder is Windows' only";
    return {};
}

std::string ServiceSettingsOptions(const std::string&) { return {}; }

std::string ServiceUsage() { return {}; }
