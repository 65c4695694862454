#include "window/cfbdexecutionordermode.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdexecutionorderoverlay.h"
#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "engine/cfbdengine.h"

#include <QtGui/qevent.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qgraphicsitem.h>

#include <algorithm>

CFBDExecutionOrderMode::CFBDExecutionOrderMode(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                                               CFBDDiagramView *view, QAction *toggle,
                                               QObject *parent)
    : QObject(parent), m_editor(editor), m_scene(scene), m_view(view), m_toggle(toggle)
{
    m_toggle->setCheckable(true);
    connect(m_toggle, &QAction::toggled, this, &CFBDExecutionOrderMode::setActive);
    connect(m_toggle, &QAction::changed, this, [this] {
        if (!m_toggle->isEnabled())
            setActive(false);
    });
    const CFBDDiagramModel *model = editor->model();
    connect(model, &CFBDDiagramModel::modelReset, this, [this] { setActive(false); });
    connect(model, &CFBDDiagramModel::changeEnded, this, [this] {
        if (m_overlay)
            refreshOverlay();
    });
    connect(editor, &CFBDDiagramEditor::readWriteChanged, this, [this](bool readWrite) {
        if (!readWrite)
            setActive(false);
    });
}

void CFBDExecutionOrderMode::setActive(bool active)
{
    if (active && !m_editor->isReadWrite())
        active = false;
    if (active == isActive()) {
        m_toggle->setChecked(active);
        return;
    }
    if (active) {
        beginPass();
        m_overlay = new CFBDExecutionOrderOverlay(m_editor->model(), m_scene->canvasStyle());
        m_scene->addItem(m_overlay);
        refreshOverlay();
        m_view->viewport()->installEventFilter(this);
        m_view->installEventFilter(this);
        m_view->setFocus(Qt::OtherFocusReason);
        emit message(tr("Click the elements in the order they are to run; Esc ends"));
    } else {
        m_view->viewport()->removeEventFilter(this);
        m_view->removeEventFilter(this);
        delete m_overlay;
        m_overlay = nullptr;
        emit message(QString());
    }
    m_toggle->setChecked(active);
}

void CFBDExecutionOrderMode::refreshOverlay()
{
    // The places data flow gives, as a run would take them.
    CFBDEngine engine;
    engine.setStubMissing(true);
    QString error;
    QHash<qint64, int> places;
    if (engine.compile(m_editor->diagram(), &error)) {
        const QVector<qint64> order = engine.executionOrder();
        for (int i = 0; i < order.size(); ++i)
            places.insert(order.at(i), i + 1);
    }
    m_overlay->refresh(places);
}

void CFBDExecutionOrderMode::beginPass()
{
    ++m_pass;
    m_clicked.clear();
    m_before.clear();
    for (const CFBDElement &element : m_editor->diagram().elements)
        if (element.executionOrderId > 0)
            m_before.insert(element.localId, element.executionOrderId);
}

void CFBDExecutionOrderMode::click(qint64 id)
{
    // An undo or a delete took back what this pass numbered.
    for (int i = 0; i < m_clicked.size(); ++i) {
        const CFBDElement *done = m_editor->diagram().element(m_clicked.at(i));
        if (!done || done->executionOrderId != i + 1) {
            beginPass();
            break;
        }
    }
    const CFBDElement *element = m_editor->diagram().element(id);
    if (!element || element->kind == CFBDElement::Comment || m_clicked.contains(id))
        return;
    const QString name = element->name.isEmpty() ? element->typeName : element->name;
    m_clicked.append(id);
    QHash<qint64, qint64> orders;
    for (int i = 0; i < m_clicked.size(); ++i)
        orders.insert(m_clicked.at(i), i + 1);
    // The others that had a number follow, in the order they had.
    QVector<qint64> rest;
    for (auto it = m_before.cbegin(); it != m_before.cend(); ++it) {
        if (!m_clicked.contains(it.key()) && m_editor->diagram().element(it.key()))
            rest.append(it.key());
    }
    std::sort(rest.begin(), rest.end(), [this](qint64 a, qint64 b) {
        const qint64 oa = m_before.value(a), ob = m_before.value(b);
        return oa != ob ? oa < ob : a < b;
    });
    for (qint64 other : qAsConst(rest))
        orders.insert(other, orders.size() + 1);
    m_editor->setExecutionOrder(orders, m_pass);
    emit message(tr("%1 runs as number %2").arg(name).arg(m_clicked.size()));
}

bool CFBDExecutionOrderMode::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A comment's text being typed takes its own Esc first.
        const QGraphicsItem *typing = m_scene->focusItem();
        if (typing && typing->flags().testFlag(QGraphicsItem::ItemAcceptsInputMethod))
            break;
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            setActive(false);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress: {
        if (watched != m_view->viewport())
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            if (CFBDBlockItem *item = m_scene->blockAt(m_view->mapToScene(mouse->pos())))
                click(item->localId());
        }
        return true;
    }
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return watched == m_view->viewport();
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
