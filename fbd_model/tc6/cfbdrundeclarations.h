#ifndef CFBDRUNDECLARATIONS_H
#define CFBDRUNDECLARATIONS_H

#include "document/cfbdprojectdata.h"

// A POU's declarations as the engine runs them, from the project's data
// types and globals: an alias is its base type, a subrange and an
// enumeration take the forms the engine checks ("INT (0..9)",
// "Colour (Red, Green)"), a structure is one variable for each member
// ("S.A", "Points[2].X"), an array of such elements holds them, and a
// VAR_EXTERNAL starts at the value its global is declared with. The editor
// keeps the declarations as the file has them; only a run sees these.
class CFBDRunDeclarations
{
public:
    // structures, when given, learns each variable of a structure type
    // (CFBDDiagram::structures).
    static QVector<CFBDVariable> of(const CFBDProject::Data &data,
                                    const QVector<CFBDVariable> &declared,
                                    QMap<QString, QString> *structures = nullptr);

private:
    static void add(const CFBDProject::Data &data, CFBDVariable variable, int depth,
                    QVector<CFBDVariable> *out, QMap<QString, QString> *structures);
};

#endif // CFBDRUNDECLARATIONS_H
