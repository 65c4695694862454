#ifndef CFBDTC6WRITER_H
#define CFBDTC6WRITER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;
class CFBDProject;
class QIODevice;

// Writes PLCopen TC6 2.01 files. A project is written as the file it was
// read from, with only what its edited diagrams and their declarations
// changed (CFBDBodyPatcher, CFBDInterfacePatcher) and the file header's
// dates; a diagram made in code becomes a new project with one program POU
// whose body is FBD. Text that XML cannot carry (most control characters,
// unpaired surrogates) is written as U+FFFD; a carriage return in a text
// as &#13;, so that it is read back as itself. An empty array means the
// write failed, for the reason in *error. A TC6 2.0 file is written back in
// its own namespace.
class FBD_MODEL_EXPORT CFBDTc6Writer
{
public:
    static QString namespaceUri();
    // Our addData namespace.
    static QString editorNamespace();

    static QByteArray toByteArray(const CFBDProject &project, QString *error = nullptr);
    static bool write(const CFBDProject &project, QIODevice *device, QString *error = nullptr);
    // The file for one diagram: its project with the diagram's changes, or,
    // for a diagram made in code, a new project holding one program POU
    // (named after the diagram) with the diagram as its FBD body.
    static QByteArray toByteArray(const CFBDDiagram &diagram, QString *error = nullptr);
    static bool write(const CFBDDiagram &diagram, QIODevice *device, QString *error = nullptr);
    // That new project without the diagram's elements and declarations.
    static QByteArray newProject(const CFBDDiagram &diagram);
    // The bytes the last toByteArray() of the diagram gave are on disk now:
    // the next save of its body writes only what changed since into them.
    // Bytes of any other call change nothing.
    static void keepAsSaved(const CFBDDiagram &diagram, const QByteArray &bytes);

private:
    // The project, with the name and business type of names when given
    // (a diagram of a project without an FBD body) in place of its own.
    static QByteArray toByteArray(const CFBDProject &project, const CFBDDiagram *names,
                                  QString *error);
    // Puts what a write made on device: false, with *error, when bytes is
    // empty (the write failed for why) or the device takes less than all.
    static bool deliver(const QByteArray &bytes, const QString &why, QIODevice *device,
                        QString *error);
};

#endif // CFBDTC6WRITER_H
