#ifndef CFBDBODYPATCHER_H
#define CFBDBODYPATCHER_H

#include "document/cfbddiagram.h"
#include "tc6/cfbdprojectindex.h"
#include "tc6/cfbdxmllayout.h"

#include <QtCore/qhash.h>

#include <pugixml.hpp>

#include <string>
#include <utility>
#include <vector>

// Writes into a copy of the tree what one edited diagram changed against
// the body it was read from: elements added, removed or changed, positions,
// sizes, names, pins and the wires into them. Everything else in the body,
// and every attribute or child the editor does not know, stays as the file
// had it, so that one edit makes one change in the file.
class CFBDBodyBaseline;

class CFBDBodyPatcher
{
public:
    // The project is the one the index was made for; the patch needs only
    // the index.
    CFBDBodyPatcher(const CFBDProjectIndex &index, const CFBDProject & /*project*/) : x(index) { }

    // fbd is the body's node in the copy, asRead the same body's node in
    // the tree as read, and baseline that body as read, against which the
    // edit is measured.
    void apply(pugi::xml_node fbd, pugi::xml_node asRead, const CFBDDiagram &edited,
               const CFBDBodyBaseline &baseline);

    // For an edit that changes elements only in place (none added, removed
    // or of another kind): each touched element's node of the tree as read
    // copied under a node of its own in scratch and patched there, paired
    // with the node it stands for. False, with nothing paired, when the edit
    // does more; apply() then patches a copy of the whole tree.
    bool patchApart(pugi::xml_document *scratch, pugi::xml_node asRead, const CFBDDiagram &edited,
                    const CFBDBodyBaseline &baseline,
                    std::vector<std::pair<pugi::xml_node, pugi::xml_node>> *replaced);

    // Whether the elements of ids (sorted), as edited, can be patched
    // apart: each in the body as read, of the same kind, and not most of
    // the body.
    static bool canPatchApart(const std::vector<qint64> &ids, const CFBDDiagram &edited,
                              const CFBDBodyBaseline &baseline);
    // Those elements' nodes of the tree as read copied into scratch and
    // patched against the body as read, each paired with its node.
    void patchCopies(pugi::xml_document *scratch, pugi::xml_node asRead, const CFBDDiagram &edited,
                     const CFBDBodyBaseline &baseline, const std::vector<qint64> &ids,
                     std::vector<std::pair<pugi::xml_node, pugi::xml_node>> *replaced);

private:
    // What a <connection> says: compared before it is written, so that an
    // input whose wire did not change keeps its node.
    struct Connection
    {
        qint64 ref = -1;
        QString parameter;
        QVector<QPointF> points;
        bool operator==(const Connection &other) const
        {
            return ref == other.ref && parameter == other.parameter && points == other.points;
        }
        bool operator!=(const Connection &other) const { return !(*this == other); }
    };

    pugi::xml_node add(pugi::xml_node parent, const char *local);
    pugi::xml_node addIndented(pugi::xml_node parent, const char *local);
    pugi::xml_node addAfter(pugi::xml_node parent, pugi::xml_node after, const char *local);
    // Every node the patch takes away goes through here, so that the layout
    // forgets it.
    void remove(pugi::xml_node parent, pugi::xml_node child);
    static void set(pugi::xml_node node, const char *name, const std::string &value);
    void point(pugi::xml_node parent, const char *local, const QPointF &at);
    Connection connectionOf(const CFBDDiagram &diagram, const CFBDElement &element, int pin) const;
    void writeConnection(pugi::xml_node pointIn, const Connection &connection);
    void pointIn(pugi::xml_node parent, const CFBDElement &element, int pin);
    void pointOut(pugi::xml_node parent, const CFBDElement &element, int pin);
    void pinAttributes(pugi::xml_node node, const CFBDPin &pin, const CFBDPin *old,
                       const char *suffix, bool withHidden);
    void setText(pugi::xml_node node, const QString &text);
    void build(pugi::xml_node fbd, const CFBDElement &element);
    void blockVariable(pugi::xml_node section, const CFBDElement &element, const CFBDPin &pin,
                       int input, int output);
    void patch(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old);
    void patchBlockPins(pugi::xml_node node, const CFBDElement &element, const CFBDElement &old);
    pugi::xml_node pointInOf(pugi::xml_node node, const CFBDElement &element, int pin);

    const CFBDProjectIndex x;
    const CFBDDiagram *e = nullptr;
    const CFBDDiagram *b = nullptr;
    CFBDXmlLayout *m_layout = nullptr;
    pugi::xml_node m_variablesOf;
    QHash<QString, pugi::xml_node> m_variables;
};

#endif // CFBDBODYPATCHER_H
