#pragma once
// A program run by the system's service manager (the Service Control Manager
// on Windows): the states it reports, the controls it is sent, and where a
// service keeps its files and settings. Only the Windows backend has a
// service manager; elsewhere RunUnderServiceManager fails at once, saying so.
#include <chrono>
#include <filesystem>
#include <string>

enum class EServiceState { StartPending, Running, StopPending, Stopped };
enum class EServiceControl { Stop, Shutdown, Preshutdown };

// What a service tells its manager; safe from any thread.
class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    /// A pending state promises the next report within waitHint; Stopped
    /// carries the exit code (0 for a clean stop).
    virtual void Report(EServiceState state, std::chrono::milliseconds waitHint, int nExitCode) = 0;
};

// What the manager drives.
class IService {
public:
    virtual ~IService() = default;
    /// On the thread the manager starts: reports StartPending first and
    /// Stopped last, and returns when the service has stopped.
    virtual void Run(IServiceManager& manager) = 0;
    /// On the manager's own thread, while Run runs or just before; returns
    /// at once.
    virtual void OnControl(EServiceControl control) = 0;
};

/// Hands the process to the service manager, which runs service under the
/// name strName, and returns when it has stopped. Returns false with the
/// reason in strError when the process was not started by the manager;
/// standard output and error then reach the console it was started from.
bool RunUnderServiceManager(const std::string& strName, IService& service, std::string& strError);

/// The machine-wide folder a service named strName keeps its files in
/// (%ProgramData%\strName), made on first use, writable by the service's
/// account and administrators only. Empty, with the reason in strError, when
/// it cannot be made.
std::filesystem::path ServiceDataFolder(const std::string& strName, std::string& strError);

/// The options the service's own settings give it (the value "Options" of
/// its registry key's Parameters), as one line; empty when there are none.
std::string ServiceSettingsOptions(const std::string& strName);

/// The lines of the server's help text that tell its --service option;
/// empty where there is no service manager.
std::string ServiceUsage();
