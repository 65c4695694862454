#include "cfbdtc6writer.h"

#include "cfbddiagram.h"
#include "cfbdproject.h"

#include <QtCore/qiodevice.h>

QString CFBDTc6Writer::namespaceUri()
{
    return QStringLiteral("http://www.plcopen.org/xml/tc6_0201");
}

bool CFBDTc6Writer::write(const CFBDDiagram &diagram, QIODevice *device, QString *error)
{
    QString why;
    const QByteArray bytes = CFBDProject::write(diagram, &why);
    if (bytes.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    if (device->write(bytes) != bytes.size()) {
        if (error)
            *error = device->errorString();
        return false;
    }
    return true;
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDDiagram &diagram)
{
    return CFBDProject::write(diagram);
}
