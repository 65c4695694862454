#ifndef CFBDPROJECT_H
#define CFBDPROJECT_H

#include "document/cfbdblocktype.h"
#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qmap.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstringlist.h>

class QIODevice;

// A PLCopen TC6 2.01 project file as a whole: the parsed file is the
// document. Bodies are taken out of it as diagrams to edit, and writing
// copies the tree and patches into the copy only what each edited diagram
// changed against the body it came from, so that everything the editor
// does not understand stays where it was. A project is a value: copies
// share the parsed file, which never changes after reading.
class FBD_MODEL_EXPORT CFBDProject
{
public:
    // Bounds a file must keep to. They keep a hostile file from taking the
    // host's memory, stack or time; real projects stay far below them.
    enum Limits : qint64 {
        MaxFileBytes = 256 * 1024 * 1024,
        MaxTextBytes = 16 * 1024 * 1024,
        MaxDepth = 256,
        MaxLocalId = 2147483647,
        // Coordinates and sizes, in either direction: what the canvas and
        // its integer snapping can hold with room to spare.
        MaxCoordinate = 1000000
    };

    struct Pou
    {
        QString name;
        // "program", "function" or "functionBlock", as the file says.
        QString pouType;
        // The languages of its own bodies, in file order.
        QStringList languages;
    };

    struct Body
    {
        enum Owner { PouBody, ActionBody, TransitionBody };
        // Index into pous().
        int pou = -1;
        Owner owner = PouBody;
        // The action's or transition's name; empty for a POU body.
        QString ownerName;
        // "FBD", "ST", "IL", "LD" or "SFC".
        QString language;
        int line = 0;
    };

    CFBDProject();
    CFBDProject(const CFBDProject &other);
    CFBDProject &operator=(const CFBDProject &other);
    ~CFBDProject();

    // Parses a whole file. On failure *project is left alone and *error
    // names the line.
    static bool read(const QByteArray &data, CFBDProject *project, QString *error);
    static bool read(QIODevice *device, CFBDProject *project, QString *error);
    // The project of a diagram read from a file; a null project for one
    // made in code.
    static CFBDProject of(const CFBDDiagram &diagram);

    bool isNull() const;
    QString name() const;
    // Kept in the project's own addData, never as a POU's name.
    QString businessType() const;
    QVector<Pou> pous() const;
    QStringList dataTypes() const;
    QVector<Body> bodies() const;
    // A short name for the user: "Main", "Main.Reset (action)".
    QString bodyTitle(int body) const;
    // The first FBD body of a POU, or -1.
    int firstFbdBody() const;
    bool isFbd(int body) const;
    // LD and SFC bodies are kept as they are and not edited here.
    bool isKeptOnly(int body) const;
    // The text of an ST or IL body, for reading; empty for the others.
    QString bodyText(int body) const;
    // Takes an FBD body out as a diagram that remembers where it came from.
    bool diagram(int body, CFBDDiagram *diagram, QString *error) const;
    // The body of the project's own POU of that name (any case), for running
    // it: false when there is no such POU; false with *reason set when its
    // body is not FBD ("its body is ST"). It fits CFBDEngine's resolver.
    bool pouBody(const QString &pouName, CFBDDiagram *body, QString *reason) const;
    // The POU body a run starts from: the named POU's, or without a name the
    // first FBD program's; -1 when there is none.
    int runnableBody(const QString &pouName = QString()) const;

    // The project's own functions and function blocks as the block library
    // would offer them: their interface as pins.
    QVector<CFBDBlockType> blockTypes() const;
    // nullptr when the project declares no such function or function block.
    const CFBDBlockType *blockType(const QString &name) const;

    // An edited diagram of one of the project's bodies (diagram.body), to
    // be written with the next write(); replaces an earlier one of the
    // same body.
    bool setDiagram(const CFBDDiagram &diagram, QString *error = nullptr);
    QVector<CFBDDiagram> editedDiagrams() const { return m_edited.values().toVector(); }

    bool write(QIODevice *device, QString *error = nullptr) const;
    // Puts what a write made on device: false, with *error, when bytes is
    // empty (the write failed for why) or the device takes less than all.
    static bool deliver(const QByteArray &bytes, const QString &why, QIODevice *device,
                        QString *error);
    QByteArray toByteArray(QString *error = nullptr) const;

    // The file for one diagram: its project with the diagram's changes, or,
    // for a diagram made in code, a new project holding one program POU
    // (named after the diagram) with the diagram as its FBD body.
    static QByteArray write(const CFBDDiagram &diagram, QString *error = nullptr);
    // That new project without the diagram's elements.
    static QByteArray newProject(const CFBDDiagram &diagram);

    // Our addData namespace.
    static QString editorNamespace();

    struct Data;

private:
    static bool parse(QByteArray data, bool fresh, CFBDProject *project, QString *error);

    QSharedPointer<const Data> d;
    QMap<int, CFBDDiagram> m_edited;
};

#endif // CFBDPROJECT_H
