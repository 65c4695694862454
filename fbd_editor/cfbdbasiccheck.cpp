#include "cfbdbasiccheck.h"

#include "cfbdblocklibrary.h"
#include "cfbddiagram.h"
#include "cfbdidentifier.h"
#include "cfbdproject.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qhash.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CFBDBasicCheck", text);
}

} // namespace

QVector<CFBDProblemEntry> CFBDBasicCheck::check(const CFBDDiagram &diagram)
{
    QVector<CFBDProblemEntry> found;
    auto add = [&found](CFBDProblemEntry::Severity severity, qint64 id, const QString &text) {
        found.append({severity, id, text});
    };
    QHash<QString, qint64> instances;
    for (const CFBDElement &element : diagram.elements) {
        if (element.kind != CFBDElement::Block)
            continue;
        const QString label = element.name.isEmpty() ? element.typeName : element.name;
        if (!CFBDBlockLibrary::find(element.typeName)
            && !(diagram.project && diagram.project->blockType(element.typeName)))
            add(CFBDProblemEntry::Error, element.localId,
                tr("%1: unknown block type %2").arg(label, element.typeName));
        if (!element.name.isEmpty()) {
            const QString reason = CFBDIdentifier::check(element.name);
            if (!reason.isEmpty())
                add(CFBDProblemEntry::Error, element.localId,
                    tr("%1: invalid instance name: %2").arg(element.name, reason));
            const QString key = element.name.toUpper();
            if (instances.contains(key))
                add(CFBDProblemEntry::Error, element.localId,
                    tr("%1: another instance has this name").arg(element.name));
            instances.insert(key, element.localId);
        }
        for (int i = 0; i < element.inputs.size(); ++i) {
            const CFBDPin &pin = element.inputs.at(i);
            if (pin.hidden || pin.foreignRefId >= 0 || diagram.wireInto(element.localId, i) >= 0)
                continue;
            add(CFBDProblemEntry::Warning, element.localId,
                tr("%1: input %2 is not connected")
                        .arg(label, pin.name.isEmpty() ? QString::number(i + 1) : pin.name));
        }
    }
    return found;
}
