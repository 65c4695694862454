#ifndef FBDLISTBLOCKS_H
#define FBDLISTBLOCKS_H

#include <QtCore/qstringlist.h>

// fbdcheck --list-blocks
// Prints the block library, a line a block: its name, its category and what
// it does, separated by tabs, in the language of the environment.
// Returns -1 when the arguments are not --list-blocks, else the exit status.
int fbdListBlocks(const QStringList &arguments);

#endif // FBDLISTBLOCKS_H
