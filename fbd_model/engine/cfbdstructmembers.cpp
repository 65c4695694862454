#include "engine/cfbdstructmembers.h"

#include "engine/cfbdprogram.h"

#include <QtCore/qhash.h>

CFBDStructMembers::CFBDStructMembers(const CFBDProgram &program) : m_program(program)
{
    for (size_t k = 0; k < program.variables.size(); ++k)
        m_byName.insert(program.variables[k].name.trimmed().toUpper(), int(k));
}

CFBDStructMembers::Value CFBDStructMembers::of(const QString &name, const QString &type) const
{
    Value value;
    const QString prefix = canonical(name) + QLatin1Char('.');
    for (auto it = m_byName.lowerBound(prefix);
         it != m_byName.constEnd() && it.key().startsWith(prefix); ++it) {
        const CFBDProgram::Variable &v = m_program.variables[size_t(it.value())];
        Member m;
        m.path = it.key().mid(prefix.size() - 1);
        m.type = v.type;
        m.slot = v.slot;
        m.variable = it.value();
        value.members.append(m);
    }
    value.type = type;
    return value;
}

QString CFBDStructMembers::canonical(const QString &expression)
{
    QString out;
    for (const QChar c : expression) {
        if (c == QLatin1Char(','))
            out += QLatin1String(", ");
        else if (!c.isSpace())
            out += c.toUpper();
    }
    return out;
}

bool CFBDStructMembers::sameType(const Value &a, const Value &b)
{
    return a.type.compare(b.type, Qt::CaseInsensitive) == 0;
}

bool CFBDStructMembers::pair(const Value &from, const Value &to, QVector<int> *fromIndex,
                             QString *missing)
{
    QHash<QString, int> at;
    for (int k = 0; k < from.members.size(); ++k)
        at.insert(from.members.at(k).path, k);
    fromIndex->clear();
    for (const Member &m : to.members) {
        const int k = at.value(m.path, -1);
        if (k < 0) {
            *missing = m.path;
            return false;
        }
        fromIndex->append(k);
    }
    return true;
}
