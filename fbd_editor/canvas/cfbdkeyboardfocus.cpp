#include "canvas/cfbdkeyboardfocus.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcanvasediting.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbdkeyboardwiring.h"
#include "canvas/cfbdreadingorder.h"
#include "document/cfbddiagrammodel.h"

#include <QtCore/qtimer.h>
#include <QtGui/qevent.h>
#include <QtWidgets/qgraphicssceneevent.h>
#include <QtWidgets/qgraphicsview.h>

#include <limits>

namespace {

// How much a step aside counts against a step the arrow's way: the element
// straight ahead wins over a nearer one off to the side.
const qreal asideWeight = 3;

// Between two intervals; 0 when they overlap.
qreal gapBetween(qreal aLow, qreal aHigh, qreal bLow, qreal bHigh)
{
    return std::max({0.0, bLow - aHigh, aLow - bHigh});
}

} // namespace

CFBDKeyboardFocus::CFBDKeyboardFocus(CFBDDiagramScene *scene, CFBDCanvasEditing *editor)
    : QObject(scene), m_scene(scene), m_editor(editor)
{
    const CFBDDiagramModel *model = editor->canvasModel();
    connect(model, &CFBDDiagramModel::modelReset, this, [this] {
        forgetOrder();
        m_lostFollowers.clear();
        m_focus = -1;
        // The items went with the diagram.
        m_framed = -1;
        emit focusChanged(-1);
    });
    connect(model, &CFBDDiagramModel::elementAdded, this, &CFBDKeyboardFocus::forgetOrder);
    connect(model, &CFBDDiagramModel::elementRemoved, this, &CFBDKeyboardFocus::elementRemoved);
    connect(model, &CFBDDiagramModel::elementChanged, this, &CFBDKeyboardFocus::forgetOrder);
    connect(model, &CFBDDiagramModel::wireAdded, this, &CFBDKeyboardFocus::forgetOrder);
    connect(model, &CFBDDiagramModel::wireRemoved, this, &CFBDKeyboardFocus::forgetOrder);
    m_wiring = new CFBDKeyboardWiring(this, editor);
    scene->installEventFilter(this);
}

CFBDKeyboardFocus::~CFBDKeyboardFocus() = default;

CFBDDiagramScene *CFBDKeyboardFocus::scene() const
{
    return m_scene;
}

const CFBDDiagramModel *CFBDKeyboardFocus::model() const
{
    return m_editor->canvasModel();
}

void CFBDKeyboardFocus::forgetOrder()
{
    m_orderValid = false;
}

const QVector<qint64> &CFBDKeyboardFocus::readingOrder() const
{
    if (!m_orderValid) {
        m_order = CFBDReadingOrder::of(model()->diagram());
        m_index.clear();
        m_index.reserve(m_order.size());
        for (int i = 0; i < m_order.size(); ++i)
            m_index.insert(m_order.at(i), i);
        m_orderValid = true;
    }
    return m_order;
}

int CFBDKeyboardFocus::readingIndex(qint64 id) const
{
    readingOrder();
    return m_index.value(id, -1);
}

qint64 CFBDKeyboardFocus::next(qint64 from, bool forward, bool wrap) const
{
    const QVector<qint64> &order = readingOrder();
    if (order.isEmpty())
        return -1;
    const int at = readingIndex(from);
    if (at < 0)
        return forward ? order.first() : order.last();
    const int step = at + (forward ? 1 : -1);
    if (step >= 0 && step < order.size())
        return order.at(step);
    return wrap ? order.at((step + order.size()) % order.size()) : -1;
}

qint64 CFBDKeyboardFocus::neighbour(qint64 from, int arrowKey) const
{
    const CFBDBlockItem *origin = m_scene->itemFor(from);
    if (!origin)
        return -1;
    const QRectF a = origin->sceneBody();
    qint64 best = -1;
    qreal bestScore = std::numeric_limits<qreal>::max();
    for (qint64 id : readingOrder()) {
        const CFBDBlockItem *item = id == from ? nullptr : m_scene->itemFor(id);
        if (!item)
            continue;
        const QRectF b = item->sceneBody();
        const bool across = arrowKey == Qt::Key_Left || arrowKey == Qt::Key_Right;
        const bool ahead = arrowKey == Qt::Key_Right || arrowKey == Qt::Key_Down;
        const qreal along
                = across ? b.center().x() - a.center().x() : b.center().y() - a.center().y();
        const qreal aside = across ? gapBetween(a.top(), a.bottom(), b.top(), b.bottom())
                                   : gapBetween(a.left(), a.right(), b.left(), b.right());
        const qreal forward = ahead ? along : -along;
        if (forward < 1)
            continue;
        const qreal score = forward + asideWeight * aside;
        if (score < bestScore) {
            bestScore = score;
            best = id;
        }
    }
    return best;
}

void CFBDKeyboardFocus::setFocusedElement(qint64 id, bool reveal)
{
    m_lostFollowers.clear();
    CFBDBlockItem *item = id >= 0 ? m_scene->itemFor(id) : nullptr;
    if (!item)
        id = -1;
    if (item && reveal) {
        const QList<QGraphicsView *> views = m_scene->views();
        for (QGraphicsView *view : views)
            view->ensureVisible(item->sceneBoundingRect(), 16, 16);
    }
    if (id == m_focus)
        return;
    m_focus = id;
    showFrame();
    emit focusChanged(id);
}

void CFBDKeyboardFocus::focusAndSelect(qint64 id)
{
    setFocusedElement(id);
    if (m_focus >= 0)
        m_scene->selectElements({m_focus});
}

void CFBDKeyboardFocus::open(qint64 id)
{
    if (m_scene->itemFor(id))
        emit m_scene->renameRequested(id);
}

bool CFBDKeyboardFocus::menuPlace(QPointF *at) const
{
    const CFBDBlockItem *item = m_focus >= 0 ? m_scene->itemFor(m_focus) : nullptr;
    if (!item)
        return false;
    const CFBDPinRef pin = m_wiring->isChoosingEnd() ? m_wiring->end() : m_wiring->start();
    if (pin.isValid() && pin.elementId == m_focus)
        *at = item->pinScenePos(pin.output, pin.index);
    else
        *at = item->sceneBody().center();
    return true;
}

void CFBDKeyboardFocus::showFrame()
{
    const qint64 framed = m_shown ? m_focus : -1;
    if (framed == m_framed)
        return;
    if (CFBDBlockItem *item = m_framed >= 0 ? m_scene->itemFor(m_framed) : nullptr)
        item->setKeyboardFocus(false);
    m_framed = framed;
    if (CFBDBlockItem *item = m_framed >= 0 ? m_scene->itemFor(m_framed) : nullptr)
        item->setKeyboardFocus(true);
}

void CFBDKeyboardFocus::elementRemoved(qint64 id)
{
    if (id == m_framed)
        m_framed = -1;
    if (id != m_focus) {
        forgetOrder();
        return;
    }
    // The order as it was, before the element went: the focus goes on to
    // what followed it, once every element the edit takes has gone.
    const int at = m_orderValid ? m_index.value(id, -1) : -1;
    m_lostFollowers = at >= 0 ? m_order.mid(at + 1) + m_order.mid(0, at) : QVector<qint64>();
    forgetOrder();
    m_focus = -1;
    emit focusChanged(-1);
    if (!m_lostFollowers.isEmpty())
        QTimer::singleShot(0, this, &CFBDKeyboardFocus::findLostFocus);
}

void CFBDKeyboardFocus::findLostFocus()
{
    const QVector<qint64> followers = m_lostFollowers;
    m_lostFollowers.clear();
    if (m_focus >= 0)
        return;
    for (qint64 id : followers) {
        if (m_scene->itemFor(id)) {
            setFocusedElement(id, false);
            return;
        }
    }
}

bool CFBDKeyboardFocus::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_scene)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPressed(static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        m_shown = true;
        showFrame();
        break;
    case QEvent::FocusOut:
        // A menu over the canvas leaves the wire being chosen as it is.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            m_wiring->cancel();
            m_shown = false;
            showFrame();
        }
        break;
    case QEvent::GraphicsSceneMousePress: {
        m_wiring->cancel();
        const auto *mouse = static_cast<QGraphicsSceneMouseEvent *>(event);
        if (const CFBDBlockItem *block = m_scene->blockAt(mouse->scenePos()))
            setFocusedElement(block->localId(), false);
        break;
    }
    default:
        break;
    }
    return false;
}

bool CFBDKeyboardFocus::keyPressed(QKeyEvent *event)
{
    // A text being typed on the canvas (a comment) has every key of its own.
    const QGraphicsItem *typing = m_scene->focusItem();
    if (typing && typing->flags().testFlag(QGraphicsItem::ItemAcceptsInputMethod))
        return false;
    if (m_wiring->isActive() && m_wiring->keyPressed(event)) {
        event->accept();
        return true;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    bool handled = false;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const bool forward = event->key() == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier);
        const qint64 id = next(m_focus, forward, false);
        if (id < 0) {
            // Past the last element the keyboard goes on to the next widget.
            event->ignore();
            return true;
        }
        focusAndSelect(id);
        handled = true;
        break;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        handled = arrowPressed(event->key(), modifiers);
        break;
    case Qt::Key_Space:
        if (m_focus >= 0 && modifiers == Qt::NoModifier) {
            m_scene->selectElements({m_focus});
            handled = true;
        } else if (m_focus >= 0 && modifiers == Qt::ControlModifier) {
            CFBDBlockItem *item = m_scene->itemFor(m_focus);
            item->setSelected(!item->isSelected());
            handled = true;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QList<qint64> selected = m_scene->selectedElements();
        const qint64 id = m_focus >= 0 ? m_focus : selected.size() == 1 ? selected.first() : -1;
        if (id >= 0 && modifiers == Qt::NoModifier) {
            open(id);
            handled = true;
        }
        break;
    }
    case Qt::Key_W:
        if (modifiers == Qt::NoModifier && m_editor->isReadWrite())
            handled = m_wiring->begin();
        break;
    default:
        break;
    }
    if (handled)
        event->accept();
    return handled;
}

bool CFBDKeyboardFocus::arrowPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (modifiers == Qt::NoModifier) {
        // The selection is nudged by the scene, where it may be.
        if (!m_scene->selectedElements().isEmpty() && m_editor->isReadWrite())
            return false;
        const qint64 id = m_focus >= 0 ? neighbour(m_focus, key) : next(-1, true, false);
        if (id < 0)
            return false;
        focusAndSelect(id);
        return true;
    }
    if (modifiers == Qt::ControlModifier) {
        const qint64 id = m_focus >= 0 ? neighbour(m_focus, key) : next(-1, true, false);
        if (id < 0)
            return false;
        setFocusedElement(id);
        return true;
    }
    return false;
}
