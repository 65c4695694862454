#ifndef BENCHDIAGRAM_H
#define BENCHDIAGRAM_H

// The large diagram the editor benchmarks measure, and where its blocks sit so that the plain
// baselines can draw the same: a chain of ADDs in rows of 100, each feeding the next, the last
// feeding the first (as many wires as blocks).

#include "document/cfbddiagram.h"
#include "rules/cfbdblocklibrary.h"

#include <algorithm>

namespace benchdiagram {

const int columns = 100;
const QSizeF pitch(140, 100);

inline QPointF placeOf(int i)
{
    return QPointF((i % columns) * pitch.width(), (i / columns) * pitch.height());
}

inline CFBDDiagram chainOfAdds(int blocks)
{
    CFBDDiagram diagram;
    diagram.name = QStringLiteral("bench");
    diagram.businessType = QStringLiteral("Bench");
    const CFBDBlockType *add = CFBDBlockLibrary::find(QStringLiteral("ADD"));
    for (int i = 0; i < blocks; ++i) {
        CFBDElement element = CFBDBlockLibrary::instantiate(*add);
        element.localId = i + 1;
        element.position = placeOf(i);
        diagram.elements.insert(element.localId, element);
    }
    for (int i = 0; i < blocks; ++i) {
        const int next = (i + 1) % blocks;
        diagram.wires.append({qint64(i + 1), 0, qint64(next + 1), next == 0 ? 1 : 0, {}});
    }
    std::sort(diagram.wires.begin(), diagram.wires.end(), CFBDDiagram::inputOrder);
    return diagram;
}

} // namespace benchdiagram

#endif // BENCHDIAGRAM_H
