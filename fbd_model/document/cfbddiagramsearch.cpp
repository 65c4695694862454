#include "document/cfbddiagramsearch.h"

#include <algorithm>

QVector<qint64> CFBDDiagramSearch::matches(const CFBDDiagram &diagram, const QString &text)
{
    const QString wanted = text.trimmed();
    QVector<const CFBDElement *> found;
    if (wanted.isEmpty())
        return {};
    for (const CFBDElement &element : diagram.elements) {
        if (element.name.contains(wanted, Qt::CaseInsensitive)
            || element.typeName.contains(wanted, Qt::CaseInsensitive))
            found.append(&element);
    }
    std::sort(found.begin(), found.end(), [](const CFBDElement *a, const CFBDElement *b) {
        if (a->position.y() != b->position.y())
            return a->position.y() < b->position.y();
        if (a->position.x() != b->position.x())
            return a->position.x() < b->position.x();
        return a->localId < b->localId;
    });
    QVector<qint64> ids;
    ids.reserve(found.size());
    for (const CFBDElement *element : qAsConst(found))
        ids.append(element->localId);
    return ids;
}
