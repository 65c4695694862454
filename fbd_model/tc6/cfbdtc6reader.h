#ifndef CFBDTC6READER_H
#define CFBDTC6READER_H

#include "fbd_model_global.h"

#include <QtCore/qstring.h>

class CFBDDiagram;
class CFBDProject;
class QIODevice;

// Reads a PLCopen TC6 2.01 (or 2.0) project file into a CFBDProject: the
// whole file is parsed and kept, after the checks the parser does not make
// (the limits below, references, repeated attributes, characters XML does
// not allow, the XML declaration's place and form), so that a hostile file
// is refused with the line at fault and whatever the editor does not
// understand is still there to write back. Bodies are taken out of the
// project as diagrams (diagram(), pouBody()). Elements of a body the editor
// does not draw stay in the project and are listed in
// CFBDDiagram::unsupported. On failure the project or diagram is left as it
// was and *error names the line.
class FBD_MODEL_EXPORT CFBDTc6Reader
{
public:
    // Bounds a file must keep to. They keep a hostile file from taking the
    // host's memory, stack or time; real projects stay far below them.
    enum Limits : qint64 {
        MaxFileBytes = 256 * 1024 * 1024,
        MaxTextBytes = 16 * 1024 * 1024,
        MaxDepth = 256,
        // Coordinates and sizes, in either direction: what the canvas and
        // its integer snapping can hold with room to spare.
        MaxCoordinate = 1000000
    };

    static bool readProject(const QByteArray &data, CFBDProject *project, QString *error);
    // The same with bytes the caller no longer needs: they are parsed where
    // they are, not copied first.
    static bool readProject(QByteArray &&data, CFBDProject *project, QString *error);
    static bool readProject(QIODevice *device, CFBDProject *project, QString *error);
    // The project's first FBD body, as a diagram that carries the whole
    // project (CFBDDiagram::project) so that saving keeps everything else.
    // A project without one (only ST or IL bodies) gives an empty diagram
    // with the project and no body (body -1), which saves the file as read.
    static bool read(QIODevice *device, CFBDDiagram *diagram, QString *error);
    static bool read(const QByteArray &data, CFBDDiagram *diagram, QString *error);
    static bool read(QByteArray &&data, CFBDDiagram *diagram, QString *error);
    // Takes one of the project's FBD bodies (an index into bodies()) out as
    // a diagram that remembers where it came from: the project as read and
    // the body's index.
    static bool diagram(const CFBDProject &project, int body, CFBDDiagram *diagram, QString *error);
    // The body of the project's own POU of that name (any case), for running
    // it: false when there is no such POU; false with *reason set when its
    // body is not FBD ("its body is ST"). Bound to a project, it is
    // CFBDEngine's resolver.
    static bool pouBody(const CFBDProject &project, const QString &pouName, CFBDDiagram *body,
                        QString *reason);
    // One of the project's bodies as the engine runs it: an FBD body as
    // diagram() gives it, an ST body as its POU's declarations and its text
    // (CFBDDiagram::language and text). False with *error for a body in
    // another language ("its body is IL").
    static bool runnableBody(const CFBDProject &project, int body, CFBDDiagram *diagram,
                             QString *error);

private:
    // The writer parses the new project it makes for a diagram from code;
    // fresh drops the whitespace, so that the project is written indented.
    friend class CFBDTc6Writer;
    static bool parse(QByteArray data, bool fresh, CFBDProject *project, QString *error);
};

#endif // CFBDTC6READER_H
