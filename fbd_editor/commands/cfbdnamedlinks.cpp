#include "commands/cfbdnamedlinks.h"

#include "rules/cfbdidentifier.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qset.h>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDNamedLinks", text);
}

QString key(const QString &name)
{
    return name.trimmed().toUpper();
}

} // namespace

bool CFBDNamedLinks::isLeader(CFBDElement::Kind kind)
{
    return kind == CFBDElement::Connector || kind == CFBDElement::Label;
}

bool CFBDNamedLinks::isLink(CFBDElement::Kind kind)
{
    return isLeader(kind) || kind == CFBDElement::Continuation || kind == CFBDElement::Jump;
}

CFBDElement::Kind CFBDNamedLinks::followerOf(CFBDElement::Kind kind)
{
    if (kind == CFBDElement::Connector)
        return CFBDElement::Continuation;
    if (kind == CFBDElement::Label)
        return CFBDElement::Jump;
    return kind;
}

QStringList CFBDNamedLinks::namesOf(const CFBDDiagram &diagram, CFBDElement::Kind kind)
{
    QList<const CFBDElement *> found;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == kind && !element.name.trimmed().isEmpty())
            found.append(&element);
    }
    std::sort(found.begin(), found.end(),
              [](const CFBDElement *a, const CFBDElement *b) { return a->localId < b->localId; });
    QStringList names;
    QSet<QString> seen;
    for (const CFBDElement *element : qAsConst(found)) {
        if (!seen.contains(key(element->name))) {
            seen.insert(key(element->name));
            names.append(element->name.trimmed());
        }
    }
    return names;
}

QString CFBDNamedLinks::nameToFollow(const CFBDDiagram &diagram, CFBDElement::Kind leader)
{
    const QStringList leaders = namesOf(diagram, leader);
    QSet<QString> followed;
    for (const QString &name : namesOf(diagram, followerOf(leader)))
        followed.insert(key(name));
    for (auto it = leaders.crbegin(); it != leaders.crend(); ++it) {
        if (!followed.contains(key(*it)))
            return *it;
    }
    return leaders.isEmpty() ? QString() : leaders.last();
}

QVector<qint64> CFBDNamedLinks::followers(const CFBDDiagram &diagram, qint64 id)
{
    const CFBDElement *leader = diagram.element(id);
    QVector<qint64> ids;
    if (!leader || !isLeader(leader->kind))
        return ids;
    const CFBDElement::Kind kind = followerOf(leader->kind);
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind == kind && key(element.name) == key(leader->name))
            ids.append(element.localId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString CFBDNamedLinks::refusal(const CFBDDiagram &diagram, qint64 id, const QString &name)
{
    const CFBDElement *element = diagram.element(id);
    if (!element || !isLink(element->kind))
        return QString();
    const QString trimmed = name.trimmed();
    if (!CFBDIdentifier::isValid(trimmed))
        return CFBDIdentifier::check(trimmed);
    if (!isLeader(element->kind) || key(trimmed) == key(element->name))
        return QString();
    // Two leaders of one name would make their followers' source unclear.
    for (const CFBDElement &other : diagram.elements) {
        if (other.kind == element->kind && other.localId != id && key(other.name) == key(trimmed))
            return element->kind == CFBDElement::Connector
                    ? tr("another connector is called %1").arg(trimmed)
                    : tr("another label is called %1").arg(trimmed);
    }
    return QString();
}
