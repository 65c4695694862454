#include "fbdlistblocks.h"

#include "rules/cfbdblockdescription.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qtextstream.h>

int fbdListBlocks(const QStringList &arguments)
{
    if (arguments != QStringList {QStringLiteral("--list-blocks")})
        return -1;
    QTextStream out(stdout);
    for (const CFBDBlockType *type : CFBDBlockLibrary::blocks())
        out << type->typeName << '\t' << CFBDBlockLibrary::categoryName(*type) << '\t'
            << CFBDBlockDescription::of(type->typeName) << '\n';
    return 0;
}
