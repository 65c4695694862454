#ifndef CFBDBODYBASELINE_H
#define CFBDBODYBASELINE_H

#include "document/cfbddiagram.h"
#include "document/cfbdprojectdata.h"

#include <QtCore/qhash.h>

#include <pugixml.hpp>

#include <memory>

class CFBDProjectIndex;

// One body as read: the diagram an edit is measured against and the node of
// each element in the tree as read. The file does not change while it is
// open, so the body is taken out of the tree once, when the reader opens
// it (or at the first save), and kept with the tree: saving an edit then
// patches what changed without taking the whole body out again. Its
// elements share their storage with the diagram the reader handed out
// until that diagram is edited.
class CFBDBodyBaseline
{
public:
    CFBDBodyBaseline(CFBDDiagram diagram, QHash<qint64, pugi::xml_node> nodes)
        : m_diagram(std::move(diagram)), m_nodes(std::move(nodes))
    {
    }

    const CFBDDiagram &diagram() const { return m_diagram; }
    // Each element's node in the tree as read.
    const QHash<qint64, pugi::xml_node> &nodes() const { return m_nodes; }

    // Kept with the tree for the body, unless one is already.
    static void keep(const CFBDProject::Data::Tree &tree, int body,
                     std::shared_ptr<const CFBDBodyBaseline> baseline);
    // The body's, taken out of the tree now if nobody did yet; null, with
    // *error, when it cannot be.
    static std::shared_ptr<const CFBDBodyBaseline>
    of(const CFBDProjectIndex &index, const CFBDProject &project, int body, QString *error);

private:
    CFBDDiagram m_diagram;
    QHash<qint64, pugi::xml_node> m_nodes;
};

#endif // CFBDBODYBASELINE_H
