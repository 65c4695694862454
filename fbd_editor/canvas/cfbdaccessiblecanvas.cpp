#include "canvas/cfbdaccessiblecanvas.h"

#include "canvas/cfbdaccessibleelement.h"
#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdkeyboardfocus.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "document/cfbddiagrammodel.h"

namespace {

QAccessibleInterface *makeCanvas(const QString &className, QObject *object)
{
    if (className != QLatin1String("CFBDDiagramView"))
        return nullptr;
    auto *view = qobject_cast<CFBDDiagramView *>(object);
    return view ? new CFBDAccessibleCanvas(view) : nullptr;
}

} // namespace

CFBDAccessibleCanvas::CFBDAccessibleCanvas(CFBDDiagramView *view)
    : QAccessibleWidget(view, QAccessible::Canvas),
      m_scene(qobject_cast<CFBDDiagramScene *>(view->scene()))
{
    if (!m_scene)
        return;
    CFBDKeyboardFocus *keyboard = m_scene->keyboardFocus();
    const CFBDDiagramModel *model = keyboard->model();
    QObject::connect(model, &CFBDDiagramModel::modelReset, &m_watch, [this] {
        forgetAll();
        QAccessibleEvent event(this, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&event);
    });
    QObject::connect(model, &CFBDDiagramModel::elementRemoved, &m_watch,
                     [this](qint64 id) { forget(id); });
    QObject::connect(keyboard, &CFBDKeyboardFocus::focusChanged, &m_watch,
                     [this](qint64 id) { focusMoved(id); });
    QObject::connect(m_scene, &QGraphicsScene::selectionChanged, &m_watch, [this] {
        if (!QAccessible::isActive())
            return;
        QAccessibleEvent event(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&event);
    });
    QObject::connect(keyboard->wiring(), &CFBDKeyboardWiring::changed, &m_watch, [this] {
        if (!QAccessible::isActive())
            return;
        if (QAccessibleInterface *element = focusChild()) {
            QAccessibleEvent event(element, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    });
}

CFBDAccessibleCanvas::~CFBDAccessibleCanvas()
{
    forgetAll();
}

namespace {
// The views alive: the factory is Qt's while there are any, and never
// outlives this library, which a host may unload.
int viewsServed = 0;
} // namespace

void CFBDAccessibleCanvas::installFactory()
{
    if (viewsServed++ == 0)
        QAccessible::installFactory(makeCanvas);
}

void CFBDAccessibleCanvas::removeFactory()
{
    if (viewsServed > 0 && --viewsServed == 0)
        QAccessible::removeFactory(makeCanvas);
}

CFBDDiagramView *CFBDAccessibleCanvas::view() const
{
    return static_cast<CFBDDiagramView *>(widget());
}

CFBDDiagramScene *CFBDAccessibleCanvas::scene() const
{
    return m_scene;
}

CFBDKeyboardFocus *CFBDAccessibleCanvas::keyboard() const
{
    return m_scene ? m_scene->keyboardFocus() : nullptr;
}

QAccessibleInterface *CFBDAccessibleCanvas::elementInterface(qint64 id) const
{
    if (!m_scene || !m_scene->itemFor(id))
        return nullptr;
    const auto found = m_elements.constFind(id);
    if (found != m_elements.cend())
        return QAccessible::accessibleInterface(*found);
    auto *element = new CFBDAccessibleElement(view(), id);
    m_elements.insert(id, QAccessible::registerAccessibleInterface(element));
    return element;
}

void CFBDAccessibleCanvas::forget(qint64 id)
{
    const auto found = m_elements.find(id);
    if (found == m_elements.end())
        return;
    const QAccessible::Id unique = *found;
    m_elements.erase(found);
    QAccessible::deleteAccessibleInterface(unique);
}

void CFBDAccessibleCanvas::forgetAll()
{
    const QHash<qint64, QAccessible::Id> elements = m_elements;
    m_elements.clear();
    for (QAccessible::Id unique : elements)
        QAccessible::deleteAccessibleInterface(unique);
}

void CFBDAccessibleCanvas::focusMoved(qint64 id)
{
    // Unheard without a screen reader; then no interface is made for it.
    if (id < 0 || !keyboard()->isShown() || !QAccessible::isActive())
        return;
    if (QAccessibleInterface *element = elementInterface(id)) {
        QAccessibleEvent event(element, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

QString CFBDAccessibleCanvas::text(QAccessible::Text t) const
{
    QString own = QAccessibleWidget::text(t);
    if (!own.isEmpty() || !m_scene)
        return own;
    const CFBDDiagram &diagram = keyboard()->model()->diagram();
    switch (t) {
    case QAccessible::Name:
        return diagram.name.isEmpty() ? tr("Diagram") : tr("Diagram %1").arg(diagram.name);
    case QAccessible::Description:
        return tr("%1 elements, %2 wires. Tab goes from element to element, Enter opens one, "
                  "W starts a wire from it.")
                .arg(diagram.elements.size())
                .arg(diagram.wires.size());
    default:
        return own;
    }
}

int CFBDAccessibleCanvas::childCount() const
{
    return m_scene ? keyboard()->readingOrder().size() : 0;
}

QAccessibleInterface *CFBDAccessibleCanvas::child(int index) const
{
    if (!m_scene)
        return nullptr;
    const QVector<qint64> &order = keyboard()->readingOrder();
    return index >= 0 && index < order.size() ? elementInterface(order.at(index)) : nullptr;
}

int CFBDAccessibleCanvas::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *element = dynamic_cast<const CFBDAccessibleElement *>(child);
    return element && m_scene ? keyboard()->readingIndex(element->localId()) : -1;
}

QAccessibleInterface *CFBDAccessibleCanvas::childAt(int x, int y) const
{
    if (!m_scene)
        return nullptr;
    const CFBDDiagramView *view = this->view();
    const QPoint inViewport = view->viewport()->mapFromGlobal(QPoint(x, y));
    const CFBDBlockItem *block = m_scene->blockAt(view->mapToScene(inViewport));
    return block ? elementInterface(block->localId()) : nullptr;
}

QAccessibleInterface *CFBDAccessibleCanvas::focusChild() const
{
    CFBDKeyboardFocus *keyboard = this->keyboard();
    if (!keyboard || !keyboard->isShown() || keyboard->focusedElement() < 0)
        return nullptr;
    return elementInterface(keyboard->focusedElement());
}
