#ifndef CFBDLASTSAVE_H
#define CFBDLASTSAVE_H

#include "document/cfbddiagram.h"
#include "tc6/cfbdtreeprinter.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>

#include <memory>
#include <vector>

class CFBDProjectIndex;

// What the last save of a body wrote: the bytes, where each element of the
// body and the two headers stand in them, and the diagram as saved. The
// next save of that body tells what changed against this diagram, not
// against the body as read, and writes only those elements (and the
// headers) into these bytes. Each of them is still patched from the file as
// read, so the bytes are the very ones the writer gives for the whole edit;
// after everything moved and was saved, one more nudge costs what one
// nudge costs. Kept with the tree once the store has written the bytes
// (CFBDTc6Writer::keepAsSaved), never for a save that did not happen.
class CFBDLastSave
{
public:
    struct Span
    {
        int begin = -1;
        int end = -1;
    };
    // New bytes for one element, by local id, or for a header.
    struct Piece
    {
        enum Part { Element, Header, Content };
        Part part = Element;
        qint64 id = -1;
        QByteArray bytes;
    };

    // From the ranges a printer kept of a save: those of fbd's element
    // children by their localId, and of root's two headers; null when an
    // element of the diagram has none, or two have one id.
    static std::shared_ptr<const CFBDLastSave> of(int body, const CFBDDiagram &diagram,
                                                  const QByteArray &bytes,
                                                  const std::vector<CFBDTreePrinter::Range> &ranges,
                                                  const CFBDProjectIndex &index, pugi::xml_node fbd,
                                                  pugi::xml_node root);

    int body() const { return m_body; }
    const CFBDDiagram &diagram() const { return m_diagram; }
    const QByteArray &bytes() const { return m_bytes; }
    bool hasElement(qint64 id) const { return m_elements.contains(id); }

    // These bytes with the pieces in place of what stood there, and where
    // everything stands then, for a save of edited (the same elements).
    std::shared_ptr<const CFBDLastSave> spliced(const CFBDDiagram &edited,
                                                const std::vector<Piece> &pieces) const;

private:
    Span spanOf(const Piece &piece) const;

    int m_body = -1;
    CFBDDiagram m_diagram;
    QByteArray m_bytes;
    QHash<qint64, Span> m_elements;
    Span m_header;
    Span m_content;
};

#endif // CFBDLASTSAVE_H
