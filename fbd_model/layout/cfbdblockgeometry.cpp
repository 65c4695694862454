#include "layout/cfbdblockgeometry.h"

#include <QtCore/qmath.h>
#include <QtCore/qstringlist.h>

#include <algorithm>

namespace {

const int charWidth = 7;
// Long names are elided when drawn, so widths have a cap.
const int maxChars = 24;
const QSizeF commentSize(200, 60);

int roundUpToGrid(qreal value)
{
    const int grid = CFBDBlockGeometry::grid;
    return int(qCeil(value / grid)) * grid;
}

int chars(const QString &text)
{
    return std::min(int(text.size()), maxChars);
}

int longestName(const QVector<CFBDPin> &pins)
{
    int longest = 0;
    for (const CFBDPin &pin : pins)
        longest = std::max(longest, chars(pin.name));
    return longest;
}

bool hasEdge(const QVector<CFBDPin> &pins)
{
    return std::any_of(pins.cbegin(), pins.cend(),
                       [](const CFBDPin &pin) { return pin.edge != CFBDPin::NoEdge; });
}

// The input an in-out output pairs with: same name, both marked.
int inOutPartner(const CFBDElement &element, int output)
{
    const CFBDPin &pin = element.outputs.at(output);
    if (!pin.inOut)
        return -1;
    for (int i = 0; i < element.inputs.size(); ++i) {
        const CFBDPin &input = element.inputs.at(i);
        if (input.inOut && input.name == pin.name)
            return i;
    }
    return -1;
}

QSizeF ownSize(const CFBDElement &element)
{
    const int line = CFBDBlockGeometry::lineHeight;
    switch (element.kind) {
    case CFBDElement::Block: {
        // Room for an edge mark beside the input names.
        const int pinChars = longestName(element.inputs) + longestName(element.outputs);
        const int width
                = std::max({60, pinChars * charWidth + 24 + (hasEdge(element.inputs) ? 8 : 0),
                            chars(element.typeName) * charWidth + 20});
        return QSizeF(roundUpToGrid(width),
                      CFBDBlockGeometry::headerHeight(element)
                              + CFBDBlockGeometry::rowCount(element) * CFBDBlockGeometry::pinPitch);
    }
    case CFBDElement::InVariable:
    case CFBDElement::OutVariable:
    case CFBDElement::InOutVariable:
        return QSizeF(roundUpToGrid(std::max(40, chars(element.name) * charWidth + 16)), line);
    case CFBDElement::Connector:
    case CFBDElement::Continuation:
        // The pointed ends.
        return QSizeF(roundUpToGrid(std::max(50, chars(element.name) * charWidth + 30)), line);
    case CFBDElement::Jump:
        // The double arrow head before the label.
        return QSizeF(roundUpToGrid(chars(element.name) * charWidth + 30), line);
    case CFBDElement::Label:
        return QSizeF(roundUpToGrid(std::max(30, chars(element.name) * charWidth + 16)), line);
    case CFBDElement::Return:
        return QSizeF(80, line);
    case CFBDElement::Comment: {
        // Tall enough for the whole text, wrapped at the comment's width.
        const int perLine = int(commentSize.width() - 16) / charWidth;
        int lines = 0;
        const QStringList paragraphs = element.name.split(QLatin1Char('\n'));
        for (const QString &paragraph : paragraphs)
            lines += std::max(1, int((paragraph.size() + perLine - 1) / perLine));
        return QSizeF(commentSize.width(),
                      std::max(int(commentSize.height()), roundUpToGrid(lines * 16 + 8)));
    }
    }
    return commentSize;
}

} // namespace

int CFBDBlockGeometry::headerHeight(const CFBDElement &element)
{
    return element.kind == CFBDElement::Block ? 20 : 0;
}

int CFBDBlockGeometry::inputRow(const CFBDElement &element, int index)
{
    Q_UNUSED(element)
    return index;
}

int CFBDBlockGeometry::outputRow(const CFBDElement &element, int index)
{
    const bool anyInOut = std::any_of(element.outputs.cbegin(), element.outputs.cend(),
                                      [](const CFBDPin &pin) { return pin.inOut; });
    if (!anyInOut || index < 0 || index >= element.outputs.size())
        return index;
    const int partner = inOutPartner(element, index);
    if (partner >= 0)
        return partner;
    // The rows the in-out pins hold are taken; plain outputs fill the rest
    // from the top, in order.
    QVector<bool> taken;
    for (int i = 0; i < element.outputs.size(); ++i) {
        const int row = inOutPartner(element, i);
        if (row < 0)
            continue;
        if (row >= taken.size())
            taken.resize(row + 1);
        taken[row] = true;
    }
    int row = -1;
    for (int i = 0; i <= index; ++i) {
        if (inOutPartner(element, i) >= 0)
            continue;
        ++row;
        while (row < taken.size() && taken.at(row))
            ++row;
    }
    return row;
}

int CFBDBlockGeometry::rowCount(const CFBDElement &element)
{
    int rows = int(element.inputs.size());
    for (int i = 0; i < element.outputs.size(); ++i)
        rows = std::max(rows, outputRow(element, i) + 1);
    return std::max(rows, 1);
}

QSizeF CFBDBlockGeometry::size(const CFBDElement &element)
{
    if (element.size.width() > 0 && element.size.height() > 0)
        return element.size;
    return ownSize(element);
}

QRectF CFBDBlockGeometry::body(const CFBDElement &element)
{
    return QRectF(QPointF(0, 0), size(element));
}

qreal CFBDBlockGeometry::rowY(const CFBDElement &element, int row)
{
    // The rows share the height below the title equally, so that a block
    // the file made taller than ours spreads its pins as its author did.
    const int header = headerHeight(element);
    const qreal step = (size(element).height() - header) / rowCount(element);
    return header + step * (row + 0.5);
}

QPointF CFBDBlockGeometry::inputPoint(const CFBDElement &element, int index)
{
    if (index >= 0 && index < element.inputs.size() && element.inputs.at(index).placed)
        return element.inputs.at(index).relPosition;
    if (element.kind != CFBDElement::Block)
        return QPointF(0, size(element).height() / 2);
    return QPointF(0, rowY(element, inputRow(element, index)));
}

QPointF CFBDBlockGeometry::outputPoint(const CFBDElement &element, int index)
{
    if (index >= 0 && index < element.outputs.size() && element.outputs.at(index).placed)
        return element.outputs.at(index).relPosition;
    const QSizeF extent = size(element);
    if (element.kind != CFBDElement::Block)
        return QPointF(extent.width(), extent.height() / 2);
    return QPointF(extent.width(), rowY(element, outputRow(element, index)));
}

QRectF CFBDBlockGeometry::bounds(const CFBDElement &element)
{
    const QSizeF extent = size(element);
    if (element.kind == CFBDElement::Comment || element.kind == CFBDElement::Label)
        return QRectF(QPointF(-2, -2), extent + QSizeF(4, 4));
    // Room for the stubs and their marks either side, the instance name
    // above, the execution order below and the warning mark beside.
    QRectF all(-stub - 8, -18, extent.width() + 2 * stub + 20, extent.height() + 34);
    // Pins a file put further out are drawn where it put them.
    for (int side = 0; side < 2; ++side) {
        const QVector<CFBDPin> &pins = side ? element.outputs : element.inputs;
        for (int i = 0; i < pins.size(); ++i) {
            if (!pins.at(i).placed)
                continue;
            const QPointF at = side ? outputPoint(element, i) : inputPoint(element, i);
            all |= QRectF(at - QPointF(stub + 8, 8), QSizeF(2 * stub + 16, 16));
        }
    }
    return all;
}
