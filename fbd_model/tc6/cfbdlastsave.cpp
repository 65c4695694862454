#include "tc6/cfbdlastsave.h"

#include "tc6/cfbdprojectindex.h"

#include <algorithm>

std::shared_ptr<const CFBDLastSave>
CFBDLastSave::of(int body, const CFBDDiagram &diagram, const QByteArray &bytes,
                 const std::vector<CFBDTreePrinter::Range> &ranges, const CFBDProjectIndex &index,
                 pugi::xml_node fbd, pugi::xml_node root)
{
    auto made = std::make_shared<CFBDLastSave>();
    made->m_body = body;
    made->m_diagram = diagram;
    // The project holds this through its tree: kept, it would hold itself.
    made->m_diagram.project.clear();
    made->m_bytes = bytes;
    made->m_elements.reserve(diagram.elements.size());
    for (const CFBDTreePrinter::Range &range : ranges) {
        const Span span {range.begin, range.end};
        if (range.node.parent() == fbd) {
            const qint64 id = range.node.attribute("localId").as_llong(-1);
            if (!diagram.elements.contains(id))
                continue;
            if (made->m_elements.contains(id))
                return nullptr;
            made->m_elements.insert(id, span);
        } else if (range.node.parent() == root && index.is(range.node, "fileHeader")) {
            made->m_header = span;
        } else if (range.node.parent() == root && index.is(range.node, "contentHeader")) {
            made->m_content = span;
        }
    }
    if (made->m_elements.size() != diagram.elements.size() || made->m_header.begin < 0)
        return nullptr;
    return made;
}

CFBDLastSave::Span CFBDLastSave::spanOf(const Piece &piece) const
{
    switch (piece.part) {
    case Piece::Header:
        return m_header;
    case Piece::Content:
        return m_content;
    case Piece::Element:
        break;
    }
    return m_elements.value(piece.id);
}

std::shared_ptr<const CFBDLastSave> CFBDLastSave::spliced(const CFBDDiagram &edited,
                                                          const std::vector<Piece> &pieces) const
{
    struct Cut
    {
        Span old;
        const Piece *piece;
    };
    std::vector<Cut> cuts;
    cuts.reserve(pieces.size());
    for (const Piece &piece : pieces) {
        const Span old = spanOf(piece);
        if (old.begin < 0)
            return nullptr;
        cuts.push_back({old, &piece});
    }
    std::sort(cuts.begin(), cuts.end(),
              [](const Cut &a, const Cut &b) { return a.old.begin < b.old.begin; });
    auto made = std::make_shared<CFBDLastSave>(*this);
    made->m_diagram = edited;
    made->m_diagram.project.clear();
    QByteArray &out = made->m_bytes;
    out.clear();
    out.reserve(m_bytes.size() + 4096);
    // The shift of everything after each cut.
    std::vector<int> starts, shifts;
    int from = 0;
    int shift = 0;
    for (const Cut &cut : cuts) {
        if (cut.old.begin < from)
            return nullptr;
        out.append(m_bytes.constData() + from, cut.old.begin - from);
        out.append(cut.piece->bytes);
        from = cut.old.end;
        shift += int(cut.piece->bytes.size()) - (cut.old.end - cut.old.begin);
        starts.push_back(cut.old.begin);
        shifts.push_back(shift);
    }
    out.append(m_bytes.constData() + from, int(m_bytes.size()) - from);
    const auto moved = [&](const Span &span) {
        const auto after = std::upper_bound(starts.cbegin(), starts.cend(), span.begin - 1);
        const int by
                = after == starts.cbegin() ? 0 : shifts.at(size_t(after - starts.cbegin() - 1));
        return Span {span.begin + by, span.end + by};
    };
    for (auto it = made->m_elements.begin(); it != made->m_elements.end(); ++it)
        *it = moved(*it);
    if (made->m_header.begin >= 0)
        made->m_header = moved(m_header);
    if (made->m_content.begin >= 0)
        made->m_content = moved(m_content);
    // A cut's own span: its start as shifted by the cuts before it.
    for (size_t i = 0; i < cuts.size(); ++i) {
        const int begin = cuts.at(i).old.begin + (i == 0 ? 0 : shifts.at(i - 1));
        const Span now {begin, begin + int(cuts.at(i).piece->bytes.size())};
        switch (cuts.at(i).piece->part) {
        case Piece::Header:
            made->m_header = now;
            break;
        case Piece::Content:
            made->m_content = now;
            break;
        case Piece::Element:
            made->m_elements.insert(cuts.at(i).piece->id, now);
            break;
        }
    }
    return made;
}
