#ifndef CFBDPROJECTDATA_H
#define CFBDPROJECTDATA_H

#include "document/cfbdblocktype.h"
#include "document/cfbdconfiguration.h"
#include "document/cfbdproject.h"
#include "document/cfbdvariable.h"

#include <QtCore/qhash.h>
#include <QtCore/qsharedpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// What a CFBDProject shares between its copies: what the reader found in
// the file, as plain values the accessors answer from. It lives in a header
// of its own, left out of the installed ones, so that the reader can fill
// it and the writer read it. Nothing changes it after reading.
struct CFBDProject::Data
{
    // The file itself (its bytes, their parsed tree, the nodes of its
    // bodies), which only the reader, the writer and the patchers walk.
    // Defined with them, in tc6/cfbdprojecttree.h, so that nothing here
    // sees XML. The reader makes the pointer, and with it the deleter,
    // where Tree is defined: a project is copied and destroyed without it.
    struct Tree;
    QSharedPointer<const Tree> tree;

    QString name;
    QString businessType;
    QVector<Pou> pous;
    QVector<Body> bodies;
    // The text of each ST or IL body, trimmed; empty for the others.
    QVector<QString> bodyTexts;
    QVector<QVector<CFBDVariable>> pouVariables;
    QStringList dataTypes;
    // The configurations' and resources' VAR_GLOBAL.
    QVector<CFBDVariable> globals;
    // The data types by upper-case name, in the engine's forms ("INT",
    // "INT (0..9)", "Colour (Red, Green)", "STRUCT"), and each structure's
    // members.
    QVector<CFBDConfiguration> configurations;
    QHash<QString, QString> typeTexts;
    QHash<QString, QVector<CFBDVariable>> structMembers;
    QVector<CFBDBlockType> userTypes;
    QHash<QString, int> userTypeIndex;
};

#endif // CFBDPROJECTDATA_H
