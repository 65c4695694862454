#include "window/cfbdshapemenu.h"

#include "commands/cfbdblockshape.h"
#include "commands/cfbddiagrameditor.h"
#include "rules/cfbdpinqualifiers.h"

#include <QtWidgets/qaction.h>
#include <QtWidgets/qmenu.h>

namespace {

QAction *addItem(QMenu *menu, const char *name, const QString &text, bool enabled)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(enabled);
    return action;
}

} // namespace

void CFBDShapeMenu::addPinItems(QMenu *menu, CFBDDiagramEditor *editor, const CFBDPinRef &ref)
{
    const CFBDDiagram &diagram = editor->diagram();
    const CFBDPin *pin = diagram.pin(ref);
    const CFBDElement *element = diagram.element(ref.elementId);
    if (!pin || !element)
        return;
    using Q = CFBDPinQualifiers;
    const struct
    {
        Q::Qualifier qualifier;
        const char *name;
        QString text;
    } items[] = {{Q::Negated, "actionPinNegated", tr("&Negated")},
                 {Q::RisingEdge, "actionPinRisingEdge", tr("&Rising Edge")},
                 {Q::FallingEdge, "actionPinFallingEdge", tr("&Falling Edge")},
                 {Q::SetStorage, "actionPinSet", tr("&Set")},
                 {Q::ResetStorage, "actionPinReset", tr("R&eset")}};
    const QVector<Q::Qualifier> offered = Q::offered(diagram, ref);
    bool separated = false;
    for (const auto &item : items) {
        const bool holds = Q::holds(*pin, item.qualifier);
        // One the file gave where none belongs is shown, to be taken off.
        if (!offered.contains(item.qualifier) && !holds)
            continue;
        if (!separated) {
            menu->addSeparator();
            separated = true;
        }
        QAction *action = addItem(menu, item.name, item.text, editor->isReadWrite());
        action->setCheckable(true);
        action->setChecked(holds);
        const Q::Qualifier qualifier = item.qualifier;
        QObject::connect(action, &QAction::triggered, editor, [editor, ref, qualifier](bool on) {
            editor->setPinQualifier(ref, qualifier, on);
        });
    }
    if (!ref.output && CFBDBlockShape::variadicInputs(*element).contains(ref.index)) {
        menu->addSeparator();
        QAction *remove = addItem(menu, "actionRemoveInput", tr("Remove &Input"),
                                  editor->isReadWrite()
                                          && CFBDBlockShape::canRemoveInput(*element, ref.index));
        QObject::connect(remove, &QAction::triggered, editor,
                         [editor, ref] { editor->removeInput(ref.elementId, ref.index); });
    }
}

void CFBDShapeMenu::addBlockItems(QMenu *menu, CFBDDiagramEditor *editor, qint64 id)
{
    const CFBDElement *element = editor->diagram().element(id);
    if (!element || element->kind != CFBDElement::Block)
        return;
    const bool editable = editor->isReadWrite();
    menu->addSeparator();
    QAction *enEno = addItem(menu, "actionShowEnEno", tr("Show &EN/ENO"), editable);
    enEno->setCheckable(true);
    enEno->setChecked(CFBDBlockShape::hasEnEno(*element));
    QObject::connect(enEno, &QAction::triggered, editor,
                     [editor, id](bool on) { editor->showEnEno(id, on); });
    const QVector<int> variadic = CFBDBlockShape::variadicInputs(*element);
    if (variadic.isEmpty())
        return;
    QAction *add = addItem(menu, "actionAddInput", tr("Add &Input"), editable);
    QObject::connect(add, &QAction::triggered, editor, [editor, id] { editor->addInput(id); });
    QAction *remove
            = addItem(menu, "actionRemoveLastInput", tr("Remove &Last Unwired Input"),
                      editable && CFBDBlockShape::canRemoveInput(*element, variadic.last()));
    QObject::connect(remove, &QAction::triggered, editor,
                     [editor, id] { editor->removeInput(id); });
}

QMenu *CFBDShapeMenu::popupForPin(QWidget *parent, CFBDDiagramEditor *editor, const CFBDPinRef &pin,
                                  const QPoint &at)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("pinPropertyMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addPinItems(menu, editor, pin);
    if (menu->actions().isEmpty()) {
        delete menu;
        return nullptr;
    }
    menu->popup(at);
    return menu;
}
