#ifndef HOSTPALETTE_H
#define HOSTPALETTE_H

#include <QtCore/qstring.h>

// The looks a host may give its screens, chosen with --palette: the README's
// pictures show the editor under a light and under a dark host, each the
// same on every machine, whatever the desktop's theme.
class HostPalette
{
public:
    // Whether NAME is one of the looks ("light", "dark").
    static bool isKnown(const QString &name);
    // Gives the application that look: the Fusion style with its own light
    // palette, or a dark one made from it. Needs the application object.
    static void apply(const QString &name);
};

#endif // HOSTPALETTE_H
