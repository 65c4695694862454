#ifndef CFBDRECOVERYCOPY_H
#define CFBDRECOVERYCOPY_H

#include "fbd_model_global.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qstring.h>

class CFBDDiagram;

// Unsaved changes that the editor could not ask about: the host switching
// to another diagram, deleting the editor, or the process being killed.
// They are written beside the diagram under a hidden name, which the folder
// listing never shows and the store never reads as a diagram, until the
// user restores or discards them.
class FBD_MODEL_EXPORT CFBDRecoveryCopy
{
public:
    // For PATH: .NAME.recovery in the same folder.
    explicit CFBDRecoveryCopy(const QString &diagramPath);

    QString path() const { return m_path; }
    bool exists() const;
    QDateTime written() const;

    // Replaces the copy in one step, so a crash while writing leaves the
    // previous copy.
    bool write(const CFBDDiagram &diagram, QString *error) const;
    bool read(CFBDDiagram *diagram, QString *error) const;
    void remove() const;

private:
    QString m_path;
};

#endif // CFBDRECOVERYCOPY_H
