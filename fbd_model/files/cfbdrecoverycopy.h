#ifndef CFBDRECOVERYCOPY_H
#define CFBDRECOVERYCOPY_H

#include "fbd_model_global.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qstring.h>

class CFBDDiagram;
class CFBDProject;

// Unsaved changes that the editor could not ask about: the host switching
// to another diagram, deleting the editor, or the process being killed.
// They are written beside the diagram under a hidden name, which the folder
// listing never shows and the store never reads as a diagram, until the
// user restores or discards them.
//
// Anyone who can write the folder can put a file at that name, so a copy
// says whose it is: a comment after the XML declaration, which readers of
// the file ignore, names the diagram's path, the body and the user. A copy
// that names another, or is not a file of this user's with one name only,
// is never loaded; it is set aside under another name for someone to look
// at.
class FBD_MODEL_EXPORT CFBDRecoveryCopy
{
public:
    // For PATH: .NAME.recovery in the same folder.
    explicit CFBDRecoveryCopy(const QString &diagramPath);

    QString path() const { return m_path; }
    // Anything at the path counts, so that what is refused can be reported.
    bool exists() const;
    QDateTime written() const;

    // Replaces the copy in one step, so a crash while writing leaves the
    // previous copy. The copy is as private as the diagram's file: its
    // mode, or the umask's for a diagram not saved yet. body is the POU the
    // diagram was opened on. The copy is the file a save would write: the
    // whole project, with what changes made to bodies that are not open.
    bool write(const CFBDDiagram &diagram, const QString &body, QString *error) const;
    // Reads the copy when it is this user's copy of this diagram's body;
    // otherwise false, with why not.
    bool read(const QString &body, CFBDDiagram *diagram, QString *error) const;
    // The same checks; the whole project the copy holds, every body as it
    // was left. The record is not part of it, so a save writes none.
    bool readProject(const QString &body, CFBDProject *project, QString *error) const;
    // Moves what is at the path out of the way, beside it; the new name, or
    // empty when it could not be moved.
    QString setAside() const;
    void remove() const;

private:
    // The copy's bytes without its record, once they passed the checks.
    bool readChecked(const QString &body, QByteArray *xml, QString *error) const;

    QString m_diagramPath;
    QString m_path;
};

#endif // CFBDRECOVERYCOPY_H
