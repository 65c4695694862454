#include "tc6/cfbdtc6writer.h"

#include "document/cfbddiagram.h"
#include "document/cfbdproject.h"

#include <QtCore/qiodevice.h>

QString CFBDTc6Writer::namespaceUri()
{
    return QStringLiteral("http://www.plcopen.org/xml/tc6_0201");
}

bool CFBDTc6Writer::write(const CFBDDiagram &diagram, QIODevice *device, QString *error)
{
    QString why;
    const QByteArray bytes = CFBDProject::write(diagram, &why);
    return CFBDProject::deliver(bytes, why, device, error);
}

QByteArray CFBDTc6Writer::toByteArray(const CFBDDiagram &diagram)
{
    return CFBDProject::write(diagram);
}
