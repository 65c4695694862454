#include "canvas/cfbdaccessibleelement.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "canvas/cfbdspokenelement.h"
#include "document/cfbddiagrammodel.h"

#include <QtCore/qstringlist.h>
#include <QtGui/qwindow.h>

CFBDAccessibleElement::CFBDAccessibleElement(CFBDDiagramView *view, qint64 id)
    : m_view(view), m_id(id)
{
}

QString CFBDAccessibleElement::selectAction()
{
    return QStringLiteral("select");
}

CFBDDiagramScene *CFBDAccessibleElement::scene() const
{
    return m_view ? qobject_cast<CFBDDiagramScene *>(m_view->scene()) : nullptr;
}

CFBDKeyboardFocus *CFBDAccessibleElement::keyboard() const
{
    CFBDDiagramScene *scene = this->scene();
    return scene ? scene->keyboardFocus() : nullptr;
}

CFBDBlockItem *CFBDAccessibleElement::item() const
{
    CFBDDiagramScene *scene = this->scene();
    return scene ? scene->itemFor(m_id) : nullptr;
}

bool CFBDAccessibleElement::isValid() const
{
    return item() != nullptr;
}

QWindow *CFBDAccessibleElement::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *CFBDAccessibleElement::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view) : nullptr;
}

QString CFBDAccessibleElement::text(QAccessible::Text t) const
{
    const CFBDBlockItem *item = this->item();
    if (!item)
        return QString();
    const CFBDElement &element = item->element();
    switch (t) {
    case QAccessible::Name:
        return CFBDSpokenElement::name(element);
    case QAccessible::Description: {
        QStringList parts;
        const CFBDKeyboardWiring *wiring = keyboard()->wiring();
        if (wiring->isActive() && keyboard()->focusedElement() == m_id)
            parts.append(wiring->prompt() + QLatin1Char('.'));
        if (element.kind == CFBDElement::Comment)
            parts.append(element.name);
        else
            parts.append(CFBDSpokenElement::pins(keyboard()->model()->diagram(), element));
        if (item->isUnknownType())
            parts.append(tr("The library does not know this type."));
        for (const CFBDProblem &problem : item->problems())
            parts.append(problem.text);
        parts.removeAll(QString());
        return parts.join(QLatin1Char(' '));
    }
    default:
        return QString();
    }
}

QRect CFBDAccessibleElement::rect() const
{
    const CFBDBlockItem *item = this->item();
    if (!item)
        return QRect();
    const QRect inView = m_view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return QRect(m_view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

QAccessible::Role CFBDAccessibleElement::role() const
{
    const CFBDBlockItem *item = this->item();
    if (item && item->element().kind == CFBDElement::Comment)
        return QAccessible::StaticText;
    return QAccessible::Button;
}

QAccessible::State CFBDAccessibleElement::state() const
{
    QAccessible::State state;
    const CFBDBlockItem *item = this->item();
    if (!item) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.selected = item->isSelected();
    state.focusable = true;
    state.focused = keyboard()->focusedElement() == m_id && keyboard()->isShown();
    const QRectF shown = m_view->mapToScene(m_view->viewport()->rect()).boundingRect();
    state.offscreen = !shown.intersects(item->sceneBoundingRect());
    return state;
}

void *CFBDAccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface *>(this);
    return nullptr;
}

QStringList CFBDAccessibleElement::actionNames() const
{
    return {pressAction(), setFocusAction(), selectAction()};
}

QString CFBDAccessibleElement::localizedActionName(const QString &name) const
{
    if (name == selectAction())
        return tr("Select");
    return QAccessibleActionInterface::localizedActionName(name);
}

QString CFBDAccessibleElement::localizedActionDescription(const QString &name) const
{
    if (name == pressAction())
        return tr("Opens a block of the project, or the name for editing");
    if (name == selectAction())
        return tr("Selects only this element");
    return QAccessibleActionInterface::localizedActionDescription(name);
}

void CFBDAccessibleElement::doAction(const QString &name)
{
    if (!item())
        return;
    if (name == pressAction()) {
        keyboard()->open(m_id);
    } else if (name == setFocusAction()) {
        m_view->setFocus(Qt::OtherFocusReason);
        keyboard()->setFocusedElement(m_id);
    } else if (name == selectAction()) {
        keyboard()->focusAndSelect(m_id);
    }
}

QStringList CFBDAccessibleElement::keyBindingsForAction(const QString &name) const
{
    if (name == pressAction())
        return {QStringLiteral("Return")};
    if (name == selectAction())
        return {QStringLiteral("Space")};
    return {};
}
