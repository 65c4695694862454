#include "window/cfbdcanvascommands.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "canvas/cfbdwireitem.h"
#include "commands/cfbddiagrameditor.h"
#include "layout/cfbdblockgeometry.h"
#include "window/cfbdactionset.h"
#include "window/cfbdelementcommands.h"
#include "window/cfbdshapemenu.h"
#include "window/cfbdviewplacement.h"

#include <QtCore/qmimedata.h>
#include <QtCore/qtimer.h>
#include <QtGui/qclipboard.h>
#include <QtWidgets/qabstractitemview.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmenu.h>

namespace {

const qreal zoomStep = 1.25;

QString fragmentMimeType()
{
    return QStringLiteral("application/x-fbd-fragment");
}

} // namespace

CFBDCanvasCommands::CFBDCanvasCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                                       CFBDDiagramView *view, CFBDActionSet *actions,
                                       QWidget *window)
    : QObject(window), m_editor(editor), m_scene(scene), m_view(view), m_actions(actions),
      m_window(window), m_elements(new CFBDElementCommands(editor, scene, view, actions, window))
{
    using Id = CFBDActionSet::Id;
    auto on = [this, actions](Id id, auto slot) {
        connect(actions->action(id), &QAction::triggered, this, slot);
    };
    on(Id::Cut, [this] {
        if (!m_editor->isReadWrite() || otherViewInFront())
            return;
        copySelection();
        m_editor->remove(m_scene->selectedElements(), m_scene->selectedWires());
    });
    on(Id::Copy, [this] {
        if (!otherViewInFront())
            copySelection();
    });
    on(Id::Paste, [this] {
        if (!otherViewInFront())
            pasteClipboard();
    });
    on(Id::Delete, [this] {
        if (!otherViewInFront())
            m_editor->remove(m_scene->selectedElements(), m_scene->selectedWires());
    });
    on(Id::SelectAll, [this] {
        if (auto *list = qobject_cast<QAbstractItemView *>(otherViewInFront()))
            list->selectAll();
        else if (!otherViewInFront())
            m_scene->selectAll();
    });
    on(Id::DisconnectPin, [this] { disconnectPin(m_menuPin); });
    on(Id::ZoomIn, [this] { m_view->zoomBy(zoomStep); });
    on(Id::ZoomOut, [this] { m_view->zoomBy(1 / zoomStep); });
    on(Id::ZoomFit, [this] { zoomToSheet(); });
    on(Id::ZoomActual, [this] {
        m_view->setZoom(1);
        CFBDViewPlacement::centreOnDiagram(m_view, m_scene);
    });
    const struct
    {
        Id id;
        CFBDDiagramEditor::Alignment alignment;
    } alignments[] = {{Id::AlignLeft, CFBDDiagramEditor::AlignLeft},
                      {Id::AlignCentre, CFBDDiagramEditor::AlignCentre},
                      {Id::AlignRight, CFBDDiagramEditor::AlignRight},
                      {Id::AlignTop, CFBDDiagramEditor::AlignTop},
                      {Id::AlignMiddle, CFBDDiagramEditor::AlignMiddle},
                      {Id::AlignBottom, CFBDDiagramEditor::AlignBottom}};
    for (const auto &each : alignments) {
        const CFBDDiagramEditor::Alignment alignment = each.alignment;
        on(each.id, [this, alignment] {
            if (!m_editor->align(alignment, m_scene->selectedElements()) && m_editor->isReadWrite())
                emit message(tr("Select two or more elements to align"));
        });
    }
}

QAbstractScrollArea *CFBDCanvasCommands::otherViewInFront() const
{
    // Buttons, tab bars and tool bars have no selection of their own: from
    // them the keys still mean the canvas.
    for (QWidget *widget = QApplication::focusWidget(); widget && widget != m_window;
         widget = widget->parentWidget()) {
        if (widget == m_view)
            return nullptr;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            return area;
    }
    return nullptr;
}

void CFBDCanvasCommands::copySelection()
{
    const QByteArray fragment = m_editor->copy(m_scene->selectedElements());
    if (fragment.isEmpty())
        return;
    auto *data = new QMimeData;
    data->setData(fragmentMimeType(), fragment);
    data->setText(QString::fromUtf8(fragment));
    QApplication::clipboard()->setMimeData(data);
}

void CFBDCanvasCommands::pasteClipboard()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    const QByteArray fragment = data && data->hasFormat(fragmentMimeType())
            ? data->data(fragmentMimeType())
            : QByteArray();
    QList<qint64> pasted;
    const qreal offset = 2 * CFBDBlockGeometry::grid;
    const QPointF shift = CFBDViewPlacement::pasteOffset(m_view, fragment, QPointF(offset, offset),
                                                         m_editor->diagram().grid,
                                                         m_pasteAt ? &*m_pasteAt : nullptr);
    if (m_editor->paste(fragment, shift, &pasted))
        m_scene->selectElements(pasted);
}

QVector<CFBDWire> CFBDCanvasCommands::wiresAt(const CFBDPinRef &pin) const
{
    QVector<CFBDWire> wires;
    for (const CFBDWire &wire : m_editor->diagram().wires) {
        if ((pin.output && wire.fromId == pin.elementId && wire.fromPin == pin.index)
            || (!pin.output && wire.toId == pin.elementId && wire.toPin == pin.index))
            wires.append(wire);
    }
    return wires;
}

void CFBDCanvasCommands::disconnectPin(const CFBDPinRef &pin)
{
    const QVector<CFBDWire> wires = wiresAt(pin);
    if (!wires.isEmpty())
        m_editor->remove({}, wires);
}

void CFBDCanvasCommands::place(const QString &typeName)
{
    if (!m_scene->hasSheet() || typeName.isEmpty())
        return;
    // The editor moves it on to free space.
    const QPointF centre = m_view->mapToScene(m_view->viewport()->rect().center());
    const qint64 id = m_editor->placeBlock(typeName, centre - QPointF(40, 40));
    if (id >= 0) {
        m_scene->selectElements({id});
        m_view->ensureVisible(m_scene->itemFor(id));
    }
}

void CFBDCanvasCommands::contextMenu(const QPointF &scenePos, const QPoint &globalPos)
{
    if (!m_scene->hasSheet())
        return;
    using Id = CFBDActionSet::Id;
    const CFBDActionSet *a = m_actions;
    delete m_menu;
    m_pasteAt.reset();
    m_menu = new QMenu(m_window);
    m_menu->setObjectName(QStringLiteral("canvasContextMenu"));
    m_menu->setAttribute(Qt::WA_DeleteOnClose);
    m_menuPin = m_scene->pinAt(scenePos);
    CFBDBlockItem *block = m_scene->blockAt(scenePos);
    CFBDWireItem *wire = block ? nullptr : m_scene->wireAt(scenePos);
    if (m_menuPin.isValid()) {
        m_menu->setProperty("target", QStringLiteral("pin"));
        m_actions->setPinWired(!wiresAt(m_menuPin).isEmpty());
        m_menu->addAction(a->action(Id::DisconnectPin));
        CFBDShapeMenu::addPinItems(m_menu, m_editor, m_menuPin);
    } else if (block) {
        m_menu->setProperty("target", QStringLiteral("block"));
        if (!m_scene->selectedElements().contains(block->localId()))
            m_scene->selectElements({block->localId()});
        m_menu->addActions(a->actions({Id::Rename, Id::Cut, Id::Copy, Id::Delete}));
        m_menu->addAction(a->action(Id::WhereUsed));
        if (block->element().kind == CFBDElement::Block) {
            m_menu->addSeparator();
            m_menu->addAction(a->action(Id::ToggleBreakpoint));
            CFBDShapeMenu::addBlockItems(m_menu, m_editor, block->localId());
        }
        if (m_scene->selectedElements().size() > 1) {
            QMenu *align = m_menu->addMenu(tr("&Align"));
            align->addActions(a->actions({Id::AlignLeft, Id::AlignCentre, Id::AlignRight,
                                          Id::AlignTop, Id::AlignMiddle, Id::AlignBottom}));
        }
    } else if (wire) {
        m_menu->setProperty("target", QStringLiteral("wire"));
        m_scene->selectWire(wire->wire());
        m_menu->addAction(a->action(Id::Delete));
    } else {
        m_menu->setProperty("target", QStringLiteral("canvas"));
        m_scene->clearSelection();
        // Paste from this menu lands where it was opened, not where the
        // mouse is when the entry is clicked. Forgotten once the menu's
        // entry has run, so that a later Ctrl+V goes to the mouse again.
        m_pasteAt = scenePos;
        connect(m_menu, &QMenu::aboutToHide, this,
                [this] { QTimer::singleShot(0, this, [this] { m_pasteAt.reset(); }); });
        m_menu->addActions(a->actions({Id::Paste, Id::SelectAll}));
        m_menu->addSeparator();
        m_elements->fillAddMenu(m_menu->addMenu(tr("Add &Element")), scenePos);
        m_menu->addSeparator();
        m_menu->addActions(a->actions({Id::ZoomIn, Id::ZoomOut, Id::ZoomFit, Id::ZoomActual}));
    }
    m_menu->popup(globalPos);
}

void CFBDCanvasCommands::zoomToSheet()
{
    if (m_scene->hasSheet())
        m_view->fitInView(m_scene->itemsBoundingRect(), Qt::KeepAspectRatio);
    else
        m_view->resetTransform();
    emit m_view->zoomChanged(m_view->zoom());
}
