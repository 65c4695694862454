#include "files/cfbdrecoverycopy.h"

#include "document/cfbddiagram.h"
#include "files/cfbddiagramstore.h"
#include "files/cfbdprocessrecord.h"
#include "files/cfbdsafefile.h"
#include "tc6/cfbdtc6reader.h"
#include "tc6/cfbdtc6writer.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qhash.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qurl.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDRecoveryCopy", text);
}

const char *const recordStart = "<!-- fbd-recovery-copy ";

// Percent-encoded, so that no value can end the comment or a quote.
QByteArray encoded(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}

QByteArray withRecord(const QByteArray &xml, const QString &diagramPath, const QString &body)
{
    const QByteArray record = recordStart + QByteArray("diagram=\"") + encoded(diagramPath)
            + "\" body=\"" + encoded(body) + "\" user=\""
            + encoded(CFBDProcessRecord::current().user) + "\" -->\n";
    // After the declaration, which must come first.
    const int declarationEnd = xml.startsWith("<?xml") ? xml.indexOf("?>") : -1;
    if (declarationEnd < 0)
        return record + xml;
    int at = declarationEnd + 2;
    if (at < xml.size() && xml.at(at) == '\n')
        ++at;
    return xml.left(at) + record + xml.mid(at);
}

// The record's values by name; empty when the copy has no record.
QHash<QByteArray, QString> recordOf(const QByteArray &bytes)
{
    QHash<QByteArray, QString> values;
    const int start = bytes.indexOf(recordStart);
    // Near the top, where it is written; not anywhere a body could put it.
    if (start < 0 || start > 256)
        return values;
    const int end = bytes.indexOf("-->", start);
    if (end < 0)
        return values;
    const QString text = QString::fromLatin1(bytes.mid(start, end - start));
    static const QRegularExpression pair(QStringLiteral("(\\w+)=\"([^\"]*)\""));
    QRegularExpressionMatchIterator it = pair.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        values.insert(match.captured(1).toLatin1(),
                      QUrl::fromPercentEncoding(match.captured(2).toLatin1()));
    }
    return values;
}

// The bytes the writer wrote, as they were before the record went in.
QByteArray withoutRecord(const QByteArray &bytes)
{
    const int start = bytes.indexOf(recordStart);
    const int end = start < 0 ? -1 : bytes.indexOf("-->", start);
    if (end < 0)
        return bytes;
    int after = end + 3;
    if (after < bytes.size() && bytes.at(after) == '\n')
        ++after;
    return bytes.left(start) + bytes.mid(after);
}

} // namespace

CFBDRecoveryCopy::CFBDRecoveryCopy(const QString &diagramPath) : m_diagramPath(diagramPath)
{
    if (diagramPath.isEmpty())
        return;
    const QFileInfo info(diagramPath);
    m_path = info.dir().filePath(QLatin1Char('.') + info.fileName() + QStringLiteral(".recovery"));
}

bool CFBDRecoveryCopy::exists() const
{
    return !m_path.isEmpty() && (QFileInfo::exists(m_path) || QFileInfo(m_path).isSymLink());
}

QDateTime CFBDRecoveryCopy::written() const
{
    struct stat st;
    if (::lstat(QFile::encodeName(m_path).constData(), &st) != 0)
        return QDateTime();
    return QDateTime::fromSecsSinceEpoch(st.st_mtime);
}

bool CFBDRecoveryCopy::write(const CFBDDiagram &diagram, const QString &body, QString *error) const
{
    if (m_path.isEmpty()) {
        *error = tr("no place for a recovery copy");
        return false;
    }
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QString why;
    const QByteArray xml = CFBDTc6Writer::toByteArray(diagram, &why);
    if (xml.isEmpty()) {
        *error = why;
        return false;
    }
    // As private as the diagram: a 0600 file's changes stay 0600.
    struct stat st;
    const int mode
            = ::lstat(QFile::encodeName(m_diagramPath).constData(), &st) == 0 && S_ISREG(st.st_mode)
            ? int(st.st_mode & 0777)
            : -1;
    if (!CFBDSafeFile::write(m_path, withRecord(xml, m_diagramPath, body), &why, mode)) {
        *error = tr("%1: %2").arg(QFileInfo(m_path).fileName(), why);
        return false;
    }
    return true;
}

bool CFBDRecoveryCopy::read(const QString &body, CFBDDiagram *diagram, QString *error) const
{
    QByteArray xml;
    return readChecked(body, &xml, error) && CFBDTc6Reader::read(xml, diagram, error);
}

bool CFBDRecoveryCopy::readProject(const QString &body, CFBDProject *project, QString *error) const
{
    QByteArray xml;
    return readChecked(body, &xml, error) && CFBDTc6Reader::readProject(xml, project, error);
}

bool CFBDRecoveryCopy::readChecked(const QString &body, QByteArray *xml, QString *error) const
{
    QByteArray bytes;
    QString why;
    if (!CFBDSafeFile::read(m_path, CFBDDiagramStore::largestFile, &bytes, &why,
                            CFBDSafeFile::OnlyMine)) {
        *error = why;
        return false;
    }
    const QHash<QByteArray, QString> record = recordOf(bytes);
    if (record.isEmpty()) {
        *error = tr("refused: it does not say whose it is");
        return false;
    }
    if (record.value("diagram") != m_diagramPath) {
        *error = tr("refused: it belongs to another diagram, %1").arg(record.value("diagram"));
        return false;
    }
    if (record.value("body") != body) {
        *error = tr("refused: it belongs to another body, %1").arg(record.value("body"));
        return false;
    }
    const QString user = CFBDProcessRecord::current().user;
    if (record.value("user") != user) {
        *error = tr("refused: it belongs to another user, %1").arg(record.value("user"));
        return false;
    }
    *xml = withoutRecord(bytes);
    return true;
}

QString CFBDRecoveryCopy::setAside() const
{
    if (!exists())
        return QString();
    const QString stamp
            = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss"));
    for (int n = 1; n < 100; ++n) {
        QString aside = QStringLiteral("%1.aside-%2-%3").arg(m_path, stamp).arg(n);
        if (QFileInfo::exists(aside) || QFileInfo(aside).isSymLink())
            continue;
        // The name moves, never the content: a link stays a link.
        if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData())
            == 0)
            return aside;
        return QString();
    }
    return QString();
}

void CFBDRecoveryCopy::remove() const
{
    if (!m_path.isEmpty())
        ::unlink(QFile::encodeName(m_path).constData());
}
