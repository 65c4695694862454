#include "tc6/cfbdrundeclarations.h"

#include "types/cfbdarraytype.h"

namespace {

// Nested structures and aliases of aliases deeper than this are a loop.
const int maxDepth = 16;
// An array of structures is unrolled into variables, so it stays small.
const qint64 maxUnrolled = 1000;

} // namespace

QVector<CFBDVariable> CFBDRunDeclarations::of(const CFBDProject::Data &data,
                                              const QVector<CFBDVariable> &declared,
                                              QMap<QString, QString> *structures)
{
    QVector<CFBDVariable> out;
    for (CFBDVariable v : declared) {
        if (v.section == CFBDVariable::External && v.initialValue.isEmpty()) {
            for (const CFBDVariable &global : data.globals) {
                if (global.name.compare(v.name, Qt::CaseInsensitive) == 0) {
                    v.initialValue = global.initialValue;
                    break;
                }
            }
        }
        add(data, v, 0, &out, structures);
    }
    return out;
}

void CFBDRunDeclarations::add(const CFBDProject::Data &data, CFBDVariable variable, int depth,
                              QVector<CFBDVariable> *out, QMap<QString, QString> *structures)
{
    for (int hops = 0; hops < maxDepth && depth < maxDepth; ++hops) {
        const QString key = variable.type.trimmed().toUpper();
        CFBDArrayType array;
        if (CFBDArrayType::parse(variable.type, &array)) {
            const QString element = array.elementType.toUpper();
            const qint64 count = array.elementCount(maxUnrolled);
            if (data.structMembers.contains(element) && count > 0) {
                for (qint64 k = 0; k < count; ++k) {
                    CFBDVariable item = variable;
                    item.name = array.elementName(variable.name, k);
                    item.type = array.elementType;
                    item.initialValue.clear();
                    add(data, item, depth + 1, out, structures);
                }
                return;
            }
            // Elements of a derived type run as its base type.
            QString base = data.typeTexts.value(element);
            for (int k = 0; k < maxDepth && data.typeTexts.contains(base.toUpper()); ++k)
                base = data.typeTexts.value(base.toUpper());
            const int paren = base.indexOf(QLatin1Char('('));
            if (!base.isEmpty()) {
                base = paren > 0 ? base.left(paren).trimmed() : base;
                if (paren == 0 || base.contains(QLatin1Char(' '))
                    || base == QLatin1String("STRUCT"))
                    base = QStringLiteral("INT"); // an enumeration's ordinals
                variable.type = array.text(base);
            }
            break;
        }
        if (data.structMembers.contains(key)) {
            if (structures)
                structures->insert(variable.name.toUpper(), variable.type.trimmed());
            for (CFBDVariable member : data.structMembers.value(key)) {
                member.name = QStringLiteral("%1.%2").arg(variable.name, member.name);
                member.section = variable.section;
                member.constant = variable.constant;
                member.retain = variable.retain;
                add(data, member, depth + 1, out, structures);
            }
            return;
        }
        if (!data.typeTexts.contains(key))
            break;
        const QString text = data.typeTexts.value(key);
        variable.type = text;
        // An enumeration or subrange is the engine's to read.
        if (text.contains(QLatin1Char('(')))
            break;
    }
    out->append(variable);
}
