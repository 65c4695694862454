/*
 * Runs a where-used search and shows its hits in a dock. list() takes the name it is given or asks
 * wanted() for one, searches the navigator's project together with the diagram being edited, and
 * refills the list. The dock is built by the first request that finds a name and is reused from
 * then on. Picking a row goes out as placeWanted, so nothing here moves the view itself.
 */
#include "window/cfbdwhereusedcommands.h"

#include "canvas/cfbddiagramscene.h"
#include "commands/cfbddiagrameditor.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"
#include "panels/cfbdwhereusedlist.h"
#include "refactor/cfbdwhereused.h"
#include "rules/cfbdidentifier.h"
#include "window/cfbdactionset.h"
#include "window/cfbdprojectnavigator.h"

#include <QtWidgets/qaction.h>
#include <QtWidgets/qdockwidget.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qtreeview.h>

CFBDWhereUsedCommands::CFBDWhereUsedCommands(CFBDDiagramEditor *editor, CFBDDiagramScene *scene,
                                             CFBDProjectNavigator *navigator,
                                             CFBDActionSet *actions, CFBDVariablePanel *variables,
                                             QMainWindow *window)
    : QObject(window), m_editor(editor), m_scene(scene), m_navigator(navigator), m_actions(actions),
      m_variables(variables), m_window(window)
{
    QAction *action = actions->action(CFBDActionSet::WhereUsed);
    connect(action, &QAction::triggered, this, [this] { list(); });
    if (m_variables)
        m_variables->addListAction(action);
}

QString CFBDWhereUsedCommands::wanted() const
{
    const QTreeView *tree = m_variables ? m_variables->treeIfMade() : nullptr;
    if (tree && tree->hasFocus() && tree->currentIndex().isValid()) {
        // The row doubles as an index into the diagram's variables, so the tree has to keep their
        // order. A row past the end falls through to the canvas selection.
        const int row = tree->currentIndex().row();
        const QVector<CFBDVariable> &variables = m_editor->diagram().variables;
        if (row < variables.size())
            return variables.at(row).name;
    }
    const QList<qint64> ids = m_scene->selectedElements();
    const CFBDElement *element
            = ids.size() == 1 ? m_editor->diagram().element(ids.first()) : nullptr;
    if (!element)
        return QString();
    // A block without an instance name is searched for by its type.
    if (element->kind == CFBDElement::Block)
        return element->name.isEmpty() ? element->typeName : element->name;
    // A member access counts as a use of its owner: Timer1.Q is looked up as Timer1. Text whose
    // root is no identifier gives an empty name.
    const QString root = element->name.trimmed().section(QLatin1Char('.'), 0, 0);
    return CFBDIdentifier::isValid(root) ? root : QString();
}

void CFBDWhereUsedCommands::list(const QString &name)
{
    const QString what = name.isEmpty() ? wanted() : name;
    if (what.isEmpty()) {
        emit message(tr("Where Used: select a block or variable, or a declaration"));
        return;
    }
    if (!m_dock) {
        m_dock = new QDockWidget(tr("Where Used"), m_window);
        m_dock->setObjectName(QStringLiteral("whereUsedDock"));
        m_list = new CFBDWhereUsedList(m_dock);
        m_dock->setWidget(m_list);
        m_actions->shareWith(m_dock);
        m_window->addDockWidget(Qt::BottomDockWidgetArea, m_dock);
        // Connected only when the dock is made; on every call, one activated row would emit
        // placeWanted several times.
        connect(m_list, &CFBDWhereUsedList::useActivated, this,
                [this](const CFBDUse &use) { emit placeWanted(use.body, use.elementId); });
    }
    const QVector<CFBDUse> uses
            = CFBDWhereUsed::of(m_navigator->project(), m_editor->diagram(), what);
    m_list->setUses(what, uses);
    m_dock->setWindowTitle(tr("Where Used: %1 (%2)").arg(what).arg(uses.size()));
    m_dock->show();
    m_dock->raise();
    // With the focus here, a following call without a name goes by the canvas selection, not the
    // variable row.
    m_list->setFocus();
    emit message(tr("%1 is used in %2 places").arg(what).arg(uses.size()));
}
