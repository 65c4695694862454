#ifndef CFBDDIAGRAMSTORE_H
#define CFBDDIAGRAMSTORE_H

#include "fbd_model_global.h"

#include <QtCore/qstringlist.h>

class CFBDDiagram;
class CFBDFileStamp;

// The editor's diagram folder. A diagram is stored by name as NAME.xml in
// the folder and nowhere else: a name that could reach outside it, or
// could not be a file name at all, is refused before any file is touched.
class FBD_MODEL_EXPORT CFBDDiagramStore
{
public:
    // Larger files are refused unread, so that the host's process is never
    // made to hold more than a few times this. A project of 100,000 blocks
    // is about 95 MiB; the editor opens it, and twice that.
    static constexpr qint64 largestFile = qint64(256) * 1024 * 1024;

    // FBD_DIAGRAM_DIR when set and not empty, otherwise "diagrams" in the
    // application's data folder. Read on each call, never cached.
    static QString defaultFolder();

    explicit CFBDDiagramStore(const QString &folder = defaultFolder());
    QString folder() const { return m_folder; }

    // Empty when the name is usable, else why not, for the user.
    static QString checkName(const QString &name);
    // The file for a usable name; empty for a refused one.
    QString pathFor(const QString &name) const;
    bool contains(const QString &name) const;
    // The diagrams in the folder, by name.
    QStringList names() const;

    // Reads NAME.xml into *diagram, which is left alone on failure; *stamp,
    // when given, receives the stamp of the bytes read.
    bool load(const QString &name, CFBDDiagram *diagram, QString *error,
              CFBDFileStamp *stamp = nullptr) const;
    // Writes the diagram as diagram.name; the folder is made when missing.
    // *stamp, when given, receives the stamp of the bytes written.
    bool save(const CFBDDiagram &diagram, QString *error, CFBDFileStamp *stamp = nullptr) const;

    // Any path; for the command-line checker and for tests. Neither follows
    // a link at the path, nor reads anything but a regular file.
    static bool loadFile(const QString &path, CFBDDiagram *diagram, QString *error,
                         CFBDFileStamp *stamp = nullptr);
    // Replaces the file in one step: a crash or a full disk leaves the old
    // file or the new, never part of either.
    static bool saveFile(const QString &path, const CFBDDiagram &diagram, QString *error,
                         CFBDFileStamp *stamp = nullptr);

private:
    QString m_folder;
};

#endif // CFBDDIAGRAMSTORE_H
