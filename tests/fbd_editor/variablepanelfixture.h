#ifndef VARIABLEPANELFIXTURE_H
#define VARIABLEPANELFIXTURE_H

// Renaming a declaration as the user does it: the Variables tab clicked, the
// row's name opened for typing, the new name typed and Return pressed.

#include "cfbdmainwindow.h"
#include "document/cfbddiagram.h"
#include "panels/cfbdvariablemodel.h"
#include "panels/cfbdvariablepanel.h"

#include <QtTest/qtest.h>
#include <QtWidgets/qlineedit.h>
#include <QtWidgets/qtabbar.h>
#include <QtWidgets/qtabwidget.h>
#include <QtWidgets/qtreeview.h>

inline void renameInVariablePanel(CFBDMainWindow *window, const CFBDDiagram &diagram,
                                  const QString &from, const QString &to)
{
    auto *panel = window->findChild<CFBDVariablePanel *>();
    auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("sidePanelTabs"));
    QVERIFY2(panel && tabs, "the window has a Variables tab");
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(panel)).center());
    QTreeView *tree = panel->tree();
    int row = -1;
    for (int i = 0; i < diagram.variables.size(); ++i) {
        if (diagram.variables.at(i).name == from)
            row = i;
    }
    QVERIFY2(row >= 0, qPrintable(from));
    const QModelIndex name = tree->model()->index(row, CFBDVariableModel::NameColumn);
    QCOMPARE(name.data().toString(), from);
    tree->setCurrentIndex(name);
    tree->edit(name);
    auto *line = tree->viewport()->findChild<QLineEdit *>();
    QVERIFY2(line && line->isVisible(), "the name opens for typing");
    line->selectAll();
    QTest::keyClicks(line, to);
    QTest::keyClick(line, Qt::Key_Return);
    QCoreApplication::processEvents();
}

#endif // VARIABLEPANELFIXTURE_H
