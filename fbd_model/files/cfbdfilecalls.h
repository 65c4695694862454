#ifndef CFBDFILECALLS_H
#define CFBDFILECALLS_H

#include "fbd_model_global.h"

#include <QtCore/qbytearray.h>

#include <functional>
#include <sys/types.h>

// The system calls through which every file the editor writes reaches the
// disk. A failing disk is rare and hard to make on purpose, yet its every
// path must leave the old file whole and say why; tests swap these for
// calls that fail with EIO or ENOSPC, or that change the folder at the
// worst moment. Outside tests they are the plain calls.
class FBD_MODEL_EXPORT CFBDFileCalls
{
public:
    std::function<ssize_t(int fd, const void *data, size_t size)> write;
    std::function<int(int fd)> fsync;
    std::function<int(int fd)> close;
    std::function<int(const char *from, const char *to)> rename;
    // Runs after the new content is on disk and before it is renamed into
    // place at target: the moment another process could put a link there.
    std::function<void(const QByteArray &target)> beforeRename;

    // The calls in use; replace members to inject faults, reset() after.
    static CFBDFileCalls &active();
    static void reset();

    // The plain system calls, write retried on EINTR.
    static CFBDFileCalls system();
};

#endif // CFBDFILECALLS_H
