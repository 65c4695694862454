#ifndef CFBDBODYEXTRACTOR_H
#define CFBDBODYEXTRACTOR_H

#include "document/cfbddiagram.h"
#include "tc6/cfbdprojectindex.h"

#include <QtCore/qhash.h>
#include <QtCore/qset.h>

#include <pugixml.hpp>

#include <vector>

// Takes one FBD body out of the tree as a diagram, and remembers which
// node each element came from. The reader runs it to open a body; the
// patcher runs it again over the body as read, to have what an edit is
// measured against and the node of each element to patch.
class CFBDBodyExtractor
{
public:
    CFBDBodyExtractor(const CFBDProjectIndex &index, const CFBDProject &project)
        : x(index), p(project)
    {
    }

    bool run(pugi::xml_node fbd, CFBDDiagram *diagram);

    QString error;
    // Filled only when asked for: the patcher needs it, the reader not.
    bool keepNodes = false;
    QHash<qint64, pugi::xml_node> nodes;

private:
    // The formal parameter stays in the tree's text until it is needed.
    struct Link
    {
        qint64 toId;
        int toPin;
        qint64 ref;
        const char *parameter;
        bool hasParameter;
        QVector<QPointF> points;
        pugi::xml_node node;
    };

    bool fail(pugi::xml_node node, const QString &message);
    bool element(pugi::xml_node node, const char *name);
    bool number(pugi::xml_node node, const char *attribute, qreal *value, bool required);
    bool point(pugi::xml_node node, QPointF *at);
    bool localId(pugi::xml_node node, const char *attribute, qint64 *id);
    bool flag(pugi::xml_node node, const char *attribute, bool *value);
    bool qualifiers(pugi::xml_node node, CFBDPin *pin, const char *suffix);
    bool connectionIn(pugi::xml_node point, qint64 toId, int toPin);
    void placePin(pugi::xml_node connectionPoint, CFBDPin *pin) const;
    QSizeF scaling(pugi::xml_node fbd) const;
    bool blockPins(pugi::xml_node node, CFBDElement *element);
    bool resolve();
    void typeFromDeclaration(CFBDElement *element);

    const CFBDProjectIndex x;
    const CFBDProject &p;
    CFBDDiagram d;
    QSet<qint64> foreign;
    QVector<Link> links;
    QHash<QString, const CFBDVariable *> declared;
    QHash<QString, const CFBDBlockType *> types;
    struct Pending
    {
        pugi::xml_node point;
        int index;
    };
    std::vector<Pending> pending;
};

#endif // CFBDBODYEXTRACTOR_H
