#pragma once
// Watches a folder for new files. Every rewrite of the server's files starts
// by creating a temporary file beside its target, so a new file marks the
// start of a rewrite: the moment a kill does the most harm.
#include <chrono>
#include <filesystem>

class CFolderWatch {
public:
    explicit CFolderWatch(const std::filesystem::path& folder);
    ~CFolderWatch();
    CFolderWatch(const CFolderWatch&) = delete;
    CFolderWatch& operator=(const CFolderWatch&) = delete;

    // Forgets the files created so far.
    void Drain();
    // Waits until nCount files have been created since the last Drain; false
    // when the deadline came first.
    bool WaitForCreated(int nCount, std::chrono::steady_clock::time_point deadline);

private:
    int ReadEvents();

    int m_fd = -1;
    int m_nCreated = 0;
};
