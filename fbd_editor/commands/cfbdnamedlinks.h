#ifndef CFBDNAMEDLINKS_H
#define CFBDNAMEDLINKS_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"

#include <QtCore/qstringlist.h>

// The elements joined by a name alone: a connector and its continuations,
// a label and the jumps to it. The connector and the label lead: they give
// the name, and their followers take it. Renaming a leader takes its
// followers along in the same step, so that a link is never broken by
// half a rename; renaming a follower re-links it to another leader.
class FBD_EDITOR_EXPORT CFBDNamedLinks
{
public:
    // Connector and Label.
    static bool isLeader(CFBDElement::Kind kind);
    // Connector, Continuation, Jump and Label.
    static bool isLink(CFBDElement::Kind kind);
    // The kind that takes its name from the leader kind (a connector's
    // continuations, a label's jumps); the kind itself for the others.
    static CFBDElement::Kind followerOf(CFBDElement::Kind kind);
    // The names of the body's elements of that kind, in the order they
    // were placed, each once (in any case).
    static QStringList namesOf(const CFBDDiagram &diagram, CFBDElement::Kind kind);
    // The leader name a new follower of the leader kind should take: the
    // last leader still without a follower, else the last leader; empty
    // without one.
    static QString nameToFollow(const CFBDDiagram &diagram, CFBDElement::Kind leader);
    // For a leader: its followers' ids, by name in any case; else none.
    static QVector<qint64> followers(const CFBDDiagram &diagram, qint64 id);
    // Why the element may not take the name; empty if it may.
    static QString refusal(const CFBDDiagram &diagram, qint64 id, const QString &name);
};

#endif // CFBDNAMEDLINKS_H
