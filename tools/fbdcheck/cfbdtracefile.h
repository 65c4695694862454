#ifndef CFBDTRACEFILE_H
#define CFBDTRACEFILE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qstring.h>

// The trace of fbdcheck --simulate, written while the scans run: a long run
// (20 million scans) makes more rows than memory holds, so they cannot be
// kept for CFBDSafeFile::write. As there, the rows go to a hidden temporary
// file beside the path, renamed into place only once complete, so that a
// run that fails leaves the old trace as it was; and nothing at the path
// that is not a regular file is written through or replaced: a symbolic
// link, even one that points nowhere, is refused.
class CFBDTraceFile
{
public:
    CFBDTraceFile() = default;
    ~CFBDTraceFile();
    CFBDTraceFile(const CFBDTraceFile &) = delete;
    CFBDTraceFile &operator=(const CFBDTraceFile &) = delete;

    // False, with *error saying why, when nothing can be written for path.
    bool open(const QString &path, QString *error);
    // One more line, its newline included. What cannot be written is
    // reported by commit().
    void append(const QByteArray &line)
    {
        m_buffer += line;
        if (m_buffer.size() >= bufferSize)
            flush();
    }
    // Puts the complete file in place of path.
    bool commit(QString *error);

private:
    enum { bufferSize = 1 << 16 };
    void flush();

    QByteArray m_path;
    QByteArray m_temporary;
    QByteArray m_buffer;
    int m_fd = -1;
    // The first errno of a failed write, 0 while all went well.
    int m_failure = 0;
};

#endif // CFBDTRACEFILE_H
