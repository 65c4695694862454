#ifndef CFBDPROJECTTREE_H
#define CFBDPROJECTTREE_H

#include "document/cfbdprojectdata.h"
#include "tc6/cfbdbodybaseline.h"
#include "tc6/cfbdlastsave.h"
#include "tc6/cfbdxmlstyle.h"

#include <QtCore/qbytearray.h>

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

// The file a project was read from, as the reader left it: the bytes, the
// tree parsed in place over them (which keeps everything the editor does not
// understand, for the writer to copy and patch) and where the bodies are in
// it. The document holds it only by pointer, so that pugixml stays in tc6/;
// CFBDProjectIndex finds TC6 elements in it.
struct CFBDProject::Data::Tree
{
    // The tree points into these bytes.
    QByteArray source;
    // Offsets of the line breaks, for the line numbers of messages.
    std::vector<quint32> newlines;
    pugi::xml_document doc;
    // The prefix, with its colon, that TC6 elements carry in this file;
    // usually none.
    std::string prefix;
    // One node for each of the project's bodies, in the order of bodies().
    std::vector<pugi::xml_node> bodyNodes;
    // Each body as read, by body, once taken out (CFBDBodyBaseline): the
    // tree does not change, so it is taken out once for all saves.
    mutable std::vector<std::shared_ptr<const CFBDBodyBaseline>> baselines;
    // What the last save of a body wrote, once the store has written it,
    // and what the latest save made, until then (CFBDLastSave).
    mutable std::shared_ptr<const CFBDLastSave> lastSave;
    mutable std::shared_ptr<const CFBDLastSave> pendingSave;
    // A project made for a diagram from code is written indented.
    bool fresh = false;
    // Line ends and quotes, which the tree does not keep.
    CFBDXmlStyle style;
};

#endif // CFBDPROJECTTREE_H
