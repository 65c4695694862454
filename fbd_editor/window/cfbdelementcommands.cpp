#include "window/cfbdelementcommands.h"

#include "canvas/cfbdblockitem.h"
#include "canvas/cfbdcommenteditor.h"
#include "canvas/cfbdcommenthandle.h"
#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "commands/cfbddiagrameditor.h"
#include "commands/cfbdnamedlinks.h"
#include "commands/cfbdnewelement.h"
#include "document/cfbddiagrammodel.h"
#include "layout/cfbdblockgeometry.h"
#include "window/cfbdactionset.h"

#include <QtGui/qcursor.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qmenu.h>

CFBDElementCommands::CFBDElementCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                                         CFBDDiagramView *view, CFBDActionSet *actions,
                                         QWidget *window)
    : QObject(window), m_editor(editor), m_scene(scene), m_view(view)
{
    using Id = CFBDActionSet::Id;
    const struct
    {
        Id id;
        CFBDElement::Kind kind;
    } keys[] = {{Id::AddInVariable, CFBDElement::InVariable},
                {Id::AddOutVariable, CFBDElement::OutVariable},
                {Id::AddComment, CFBDElement::Comment}};
    for (const auto &key : keys) {
        const QString typeName = CFBDNewElement::find(key.kind)->typeName;
        connect(actions->action(key.id), &QAction::triggered, this, [this, typeName] {
            if (m_scene->hasSheet())
                place(typeName, pointerOrCentre());
        });
    }
    // Deleting a selection of thousands reports each item's going; the grip
    // is looked at once, when the change is over.
    connect(scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (m_changing == 0)
            showHandle();
    });
    connect(editor->model(), &CFBDDiagramModel::changeAboutToBegin, this, [this] { ++m_changing; });
    connect(editor->model(), &CFBDDiagramModel::changeEnded, this, [this] {
        if (m_changing > 0 && --m_changing == 0)
            showHandle();
    });
    connect(editor, &CFBDDiagramEditor::readWriteChanged, this, [this] {
        showHandle();
        if (!m_editor->isReadWrite())
            closeCommentEditor();
    });
    const CFBDDiagramModel *model = editor->model();
    connect(model, &CFBDDiagramModel::elementChanged, this, [this](qint64 id) {
        if (m_handle && m_scene->itemFor(id) == m_handle->parentItem())
            m_handle->follow();
    });
    connect(model, &CFBDDiagramModel::modelReset, this, &CFBDElementCommands::closeCommentEditor);
    connect(model, &CFBDDiagramModel::elementRemoved, this, [this](qint64 id) {
        if (m_commentEditor && m_commentEditor->commentId() == id)
            closeCommentEditor();
    });
}

CFBDCommentEditor *CFBDElementCommands::commentEditor() const
{
    return m_commentEditor;
}

void CFBDElementCommands::fillAddMenu(QMenu *menu, const QPointF &at)
{
    menu->setObjectName(QStringLiteral("addElementMenu"));
    menu->setEnabled(m_editor->isReadWrite());
    const CFBDDiagram &diagram = m_editor->diagram();
    for (const CFBDBlockType &type : CFBDNewElement::types()) {
        const QString typeName = type.typeName;
        const QString title = CFBDNewElement::title(type.elementKind);
        const CFBDElement::Kind leader = type.elementKind == CFBDElement::Continuation
                ? CFBDElement::Connector
                : type.elementKind == CFBDElement::Jump ? CFBDElement::Label
                                                        : type.elementKind;
        const QStringList names = leader == type.elementKind
                ? QStringList()
                : CFBDNamedLinks::namesOf(diagram, leader);
        if (names.isEmpty()) {
            QAction *entry = menu->addAction(title);
            entry->setObjectName(QStringLiteral("add_") + typeName);
            connect(entry, &QAction::triggered, this,
                    [this, typeName, at] { place(typeName, at); });
            continue;
        }
        // The name chosen links it to that connector or label.
        QMenu *choice = menu->addMenu(title);
        choice->menuAction()->setObjectName(QStringLiteral("add_") + typeName);
        for (const QString &name : names) {
            QAction *entry = choice->addAction(name);
            connect(entry, &QAction::triggered, this,
                    [this, typeName, at, name] { place(typeName, at, name); });
        }
    }
}

qint64 CFBDElementCommands::place(const QString &typeName, const QPointF &at, const QString &name)
{
    const qint64 id = m_editor->placeElement(typeName, at, name);
    if (id < 0)
        return id;
    m_scene->selectElements({id});
    if (CFBDBlockItem *item = m_scene->itemFor(id))
        m_view->ensureVisible(item);
    if (typeName == CFBDNewElement::find(CFBDElement::Comment)->typeName)
        editInPlace(id);
    return id;
}

QPointF CFBDElementCommands::pointerOrCentre() const
{
    const QPoint mouse = m_view->viewport()->mapFromGlobal(QCursor::pos());
    if (m_view->viewport()->rect().contains(mouse))
        return m_view->mapToScene(mouse);
    // Its middle amid the view, as a block from the library goes.
    const qreal half = CFBDBlockGeometry::lineHeight;
    return m_view->mapToScene(m_view->viewport()->rect().center()) - QPointF(2 * half, half);
}

bool CFBDElementCommands::editInPlace(qint64 id)
{
    CFBDBlockItem *item = m_scene->itemFor(id);
    if (!item || item->element().kind != CFBDElement::Comment)
        return false;
    if (!m_editor->isReadWrite())
        return true;
    closeCommentEditor();
    // Unselected while typed in, so that the canvas keys (arrows, Delete)
    // go to the text and not to the comment.
    m_scene->clearSelection();
    auto *editor = new CFBDCommentEditor(item);
    m_scene->addItem(editor);
    m_commentEditor = editor;
    connect(editor, &CFBDCommentEditor::committed, this, [this, editor, id](const QString &text) {
        editor->deleteLater();
        m_editor->renameElement(id, text);
        m_scene->selectElements({id});
    });
    connect(editor, &CFBDCommentEditor::cancelled, this, [this, editor, id] {
        editor->deleteLater();
        m_scene->selectElements({id});
    });
    m_view->setFocus(Qt::OtherFocusReason);
    editor->setFocus(Qt::OtherFocusReason);
    return true;
}

void CFBDElementCommands::keepCommentText()
{
    if (m_commentEditor)
        m_commentEditor->keep();
}

void CFBDElementCommands::closeCommentEditor()
{
    // Dropped, not kept: the diagram under it has changed.
    delete m_commentEditor;
}

void CFBDElementCommands::showHandle()
{
    // By the items alone: the scene may be going, its own lists gone.
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    CFBDBlockItem *comment = selected.size() == 1 && selected.first()->type() == CFBDBlockItem::Type
            ? static_cast<CFBDBlockItem *>(selected.first())
            : nullptr;
    if (comment && (comment->element().kind != CFBDElement::Comment || !m_editor->isReadWrite()))
        comment = nullptr;
    if (m_handle && m_handle->parentItem() == comment)
        return;
    delete m_handle;
    if (!comment)
        return;
    m_handle = new CFBDCommentHandle(comment);
    connect(m_handle, &CFBDCommentHandle::resizeRequested, this,
            [this](qint64 id, const QSizeF &size) { m_editor->resizeElement(id, size); });
}
