// Preloaded (LD_PRELOAD) into a relay that leaves Nagle's algorithm on, so it
// can be compared with relays that switch it off: every connection it
// accepts gets TCP_NODELAY, and nothing else changes.
#include <dlfcn.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace {

int NoDelay(int fd)
{
    if (fd >= 0) {
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    return fd;
}

template <typename F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int accept(int fd, sockaddr* addr, socklen_t* len)
{
    static auto real = Next<int (*)(int, sockaddr*, socklen_t*)>("accept");
    return NoDelay(real(fd, addr, len));
}

extern "C" int accept4(int fd, sockaddr* addr, socklen_t* len, int flags)
{
    static auto real = Next<int (*)(int, sockaddr*, socklen_t*, int)>("accept4");
    return NoDelay(real(fd, addr, len, flags));
}
