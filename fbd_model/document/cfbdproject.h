#ifndef CFBDPROJECT_H
#define CFBDPROJECT_H

#include "document/cfbdblocktype.h"
#include "document/cfbdconfiguration.h"
#include "document/cfbddiagram.h"
#include "fbd_model_global.h"

#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstringlist.h>

// A PLCopen TC6 2.01 project file as a whole: the file as read is the
// document. Bodies are taken out of it as diagrams to edit
// (CFBDTc6Reader::diagram), and an edited diagram is handed back with
// setDiagram(), so that writing can copy the file and patch into the copy
// only what each edited diagram changed against the body it came from:
// everything the editor does not understand stays where it was. A project
// is a value: copies share what was read, which never changes after
// reading. Only tc6/ reads and writes files: CFBDTc6Reader makes projects
// and CFBDTc6Writer writes them; this class answers from what they found.
class FBD_MODEL_EXPORT CFBDProject
{
public:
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

    // What was read, defined in the library's private
    // document/cfbdprojectdata.h.
    struct Data;

    CFBDProject();
    // A project over a parsed file: CFBDTc6Reader makes them.
    explicit CFBDProject(QSharedPointer<const Data> data);
    CFBDProject(const CFBDProject &other);
    CFBDProject &operator=(const CFBDProject &other);
    ~CFBDProject();

    // The project of a diagram read from a file; a null project for one
    // made in code.
    static CFBDProject of(const CFBDDiagram &diagram);

    bool isNull() const;
    QString name() const;
    // Kept in the project's own addData, never as a POU's name.
    QString businessType() const;
    QVector<Pou> pous() const;
    QStringList dataTypes() const;
    // The configurations under <instances>, each with its resources'
    // tasks, programs and globals; their declarations as a run takes them.
    QVector<CFBDConfiguration> configurations() const;
    QVector<Body> bodies() const;
    // A short name for the user: "Main", "Main.Reset (action)".
    QString bodyTitle(int body) const;
    // The first FBD body of a POU, or -1.
    int firstFbdBody() const;
    bool isFbd(int body) const;
    // LD and SFC bodies are kept as they are and not edited here.
    bool isKeptOnly(int body) const;
    // The text of an ST or IL body, for reading (as a rename left it);
    // empty for the others.
    QString bodyText(int body) const;
    // The POU body a run starts from: the named POU's, or without a name the
    // first FBD program's; -1 when there is none.
    int runnableBody(const QString &pouName = QString()) const;

    // The project's own functions and function blocks as the block library
    // would offer them: their interface as pins.
    QVector<CFBDBlockType> blockTypes() const;
    // nullptr when the project declares no such function or function block.
    const CFBDBlockType *blockType(const QString &name) const;

    // An edited diagram of one of the project's bodies (diagram.body), to
    // be written with the project; replaces an earlier one of the same
    // body.
    bool setDiagram(const CFBDDiagram &diagram, QString *error = nullptr);
    // In the order of their bodies.
    QVector<CFBDDiagram> editedDiagrams() const { return m_edited.values().toVector(); }

    // What a project-wide change (a rename through every body) leaves
    // where no edited diagram holds it: the text of an ST or IL body, the
    // declarations of a POU, the name of a configuration's global. Saving
    // writes them with the diagrams.
    void setBodyText(int body, const QString &text);
    QMap<int, QString> editedTexts() const { return m_texts; }
    // The POU's declarations (index into pous()) as they stand: an edited
    // diagram's of one of its bodies, else those set here, else the file's.
    QVector<CFBDVariable> pouVariables(int pou) const;
    void setPouVariables(int pou, const QVector<CFBDVariable> &variables);
    QMap<int, QVector<CFBDVariable>> editedInterfaces() const { return m_interfaces; }
    // The configurations' and resources' VAR_GLOBAL, with their renames.
    QVector<CFBDVariable> globals() const;
    void renameGlobal(const QString &from, const QString &to);
    // From the name the file gives a global, in upper case, to its new name.
    QHash<QString, QString> globalRenames() const { return m_globalNames; }

    // A project function's or function block's pins after its declarations
    // changed: what blockType() and blockTypes() answer from then on.
    void setBlockType(const CFBDBlockType &type);
    // A POU (index into pous()) under a new name: pous(), bodyTitle() and
    // blockType() answer by it, and saving writes it.
    void renamePou(int pou, const QString &name);
    QMap<int, QString> pouRenames() const { return m_pouNames; }

    // The project as read, without the edited diagrams: what a diagram
    // taken out of it carries.
    CFBDProject withoutEdits() const { return CFBDProject(d); }

    // What was read, for the TC6 reader and writer; null for a null
    // project.
    const Data *data() const { return d.data(); }

private:
    QSharedPointer<const Data> d;
    QMap<int, CFBDDiagram> m_edited;
    QMap<int, QString> m_texts;
    QMap<int, QVector<CFBDVariable>> m_interfaces;
    QHash<QString, QString> m_globalNames;
    // The type name the file gives a POU that may have been renamed; empty
    // for a renamed POU's old name.
    QString fileTypeName(const QString &name) const;

    // By the POU's name in the file.
    QMap<QString, CFBDBlockType> m_types;
    QMap<int, QString> m_pouNames;
};

#endif // CFBDPROJECT_H
