#include "files/cfbddiagramdifference.h"

#include "document/cfbddiagram.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qstringlist.h>

CFBDDiagramDifference CFBDDiagramDifference::between(const CFBDDiagram &from, const CFBDDiagram &to)
{
    CFBDDiagramDifference difference;
    for (auto it = to.elements.cbegin(); it != to.elements.cend(); ++it) {
        const CFBDElement *before = from.element(it.key());
        if (!before) {
            ++difference.added;
            continue;
        }
        CFBDElement placed = *before;
        placed.position = it->position;
        if (!(placed == *it))
            ++difference.changed;
        else if (before->position != it->position)
            ++difference.moved;
    }
    for (auto it = from.elements.cbegin(); it != from.elements.cend(); ++it) {
        if (!to.element(it.key()))
            ++difference.removed;
    }
    for (const CFBDWire &wire : to.wires) {
        if (!from.wires.contains(wire))
            ++difference.wiresAdded;
    }
    for (const CFBDWire &wire : from.wires) {
        if (!to.wires.contains(wire))
            ++difference.wiresRemoved;
    }
    return difference;
}

bool CFBDDiagramDifference::isEmpty() const
{
    return added == 0 && removed == 0 && moved == 0 && changed == 0 && wiresAdded == 0
            && wiresRemoved == 0;
}

QString CFBDDiagramDifference::summary() const
{
    const auto tr = [](const char *text, int n) {
        return QCoreApplication::translate("CFBDDiagramDifference", text, nullptr, n);
    };
    if (isEmpty())
        return tr("no difference in elements or wires", 0);
    const struct
    {
        int count;
        const char *text;
    } counts[] = {{added, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n element(s) added")},
                  {removed, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n element(s) removed")},
                  {moved, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n element(s) moved")},
                  {changed, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n element(s) changed")},
                  {wiresAdded, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n wire(s) added")},
                  {wiresRemoved, QT_TRANSLATE_NOOP("CFBDDiagramDifference", "%n wire(s) removed")}};
    QStringList parts;
    for (const auto &part : counts) {
        if (part.count)
            parts << tr(part.text, part.count);
    }
    return parts.join(QStringLiteral(", "));
}
