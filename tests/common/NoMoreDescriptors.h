#pragma once
// Keeps the process from opening any further descriptor while it lives, so
// that accept() and socket() fail as they do when a server runs out of them.
#include <fcntl.h>
#include <iconv.h>
#include <sys/resource.h>
#include <unistd.h>

class CNoMoreDescriptors {
public:
    // An open CP932 converter keeps its module loaded: loading it opens files.
    CNoMoreDescriptors() : m_converter(iconv_open("CP932", "UTF-8"))
    {
        getrlimit(RLIMIT_NOFILE, &m_saved);
        const int nLowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ::close(nLowestFree);
        rlimit low = m_saved;
        low.rlim_cur = static_cast<rlim_t>(nLowestFree);
        setrlimit(RLIMIT_NOFILE, &low);
    }
    ~CNoMoreDescriptors()
    {
        setrlimit(RLIMIT_NOFILE, &m_saved);
        iconv_close(m_converter);
    }
    CNoMoreDescriptors(const CNoMoreDescriptors&) = delete;
    CNoMoreDescriptors& operator=(const CNoMoreDescriptors&) = delete;

private:
    iconv_t m_converter;
    rlimit m_saved{};
};
