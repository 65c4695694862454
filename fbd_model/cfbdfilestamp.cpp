/*
 * Reads the whole file to stamp it with its size and SHA-256 hash; an empty path or unopenable
 * file yields the default stamp.
 */
#include "cfbdfilestamp.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qfile.h>

CFBDFileStamp CFBDFileStamp::of(const QString &path)
{
    CFBDFileStamp stamp;
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return stamp;
    stamp.m_exists = true;
    stamp.m_size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    stamp.m_hash = hash.result();
    return stamp;
}
