#include "files/cfbdfilecalls.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

CFBDFileCalls CFBDFileCalls::system()
{
    CFBDFileCalls calls;
    calls.write = [](int fd, const void *data, size_t size) {
        ssize_t put;
        do {
            put = ::write(fd, data, size);
        } while (put < 0 && errno == EINTR);
        return put;
    };
    calls.fsync = [](int fd) { return ::fsync(fd); };
    // Never retried: after EINTR the descriptor is already gone on Linux.
    calls.close = [](int fd) { return ::close(fd); };
    calls.rename = [](const char *from, const char *to) { return ::rename(from, to); };
    calls.beforeRename = [](const QByteArray &) {};
    return calls;
}

CFBDFileCalls &CFBDFileCalls::active()
{
    static CFBDFileCalls calls = system();
    return calls;
}

void CFBDFileCalls::reset()
{
    active() = system();
}
