#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

// What the window suites share: a diagram folder of their own, a shown and
// active editor window, and answers to its questions without a dialog.

#include "canvas/cfbddiagramscene.h"
#include "canvas/cfbddiagramview.h"
#include "cfbdmainwindow.h"
#include "commands/cfbddiagrameditor.h"
#include "files/cfbddiagramstore.h"
#include "window/cfbdquestions.h"

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qevent.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>
#include <QtWidgets/qmenu.h>

// Stands in for the user at every question: records it, gives the answer
// set beforehand.
struct Answers
{
    QStringList asked;
    CFBDQuestions::Answer answer = CFBDQuestions::Cancel;
    QString text;
    QString item;

    void install(CFBDMainWindow *window)
    {
        auto *questions = window->findChild<CFBDQuestions *>(QStringLiteral("questions"));
        QVERIFY(questions);
        questions->choose = [this](const QString &title, const QString &text,
                                   const QList<CFBDQuestions::Answer> &choices) {
            asked.append(title + QStringLiteral(": ") + text);
            return choices.contains(answer) ? answer : CFBDQuestions::Cancel;
        };
        questions->askText = [this](const QString &title, const QString &, const QString &) {
            asked.append(title);
            return text;
        };
        questions->pickItem = [this](const QString &title, const QString &, const QStringList &) {
            asked.append(title);
            return item;
        };
    }
};

inline bool copyFixtures(const QString &folder, std::initializer_list<const char *> names)
{
    QDir().mkpath(folder);
    for (const char *name : names) {
        const QString file = QLatin1String(name) + QStringLiteral(".xml");
        QFile::remove(folder + QLatin1Char('/') + file);
        if (!QFile::copy(QStringLiteral(FBD_FIXTURES "/") + file, folder + QLatin1Char('/') + file))
            return false;
    }
    return true;
}

// A mouse event on the view's viewport with the buttons held as given, as
// a drag sends them.
inline void sendMouse(QWidget *viewport, QEvent::Type type, const QPoint &at,
                      Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// The first row, depth first, with that name and kind (column 0 and 1).
inline QModelIndex findRow(const QAbstractItemModel *model, const QString &name,
                           const QString &kind, const QModelIndex &parent = QModelIndex())
{
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == name && index.siblingAtColumn(1).data().toString() == kind)
            return index;
        const QModelIndex below = findRow(model, name, kind, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

// Shown, laid out and active, as a person meets it.
inline CFBDMainWindow *showWindow(Answers *answers, const QSize &size = QSize(1348, 844))
{
    auto *window = new CFBDMainWindow;
    window->resize(size);
    answers->install(window);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        qWarning("the window did not become active");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    return window;
}

inline CFBDDiagramView *viewOf(const CFBDMainWindow *window)
{
    return window->findChild<CFBDDiagramView *>(QStringLiteral("diagramView"));
}

inline CFBDDiagramScene *sceneOf(const CFBDMainWindow *window)
{
    return qobject_cast<CFBDDiagramScene *>(viewOf(window)->scene());
}

inline QString statusOf(const CFBDMainWindow *window)
{
    return window->findChild<QLabel *>(QStringLiteral("statusMessageLabel"))->text();
}

inline QString headingOf(const CFBDMainWindow *window)
{
    return window->findChild<QLabel *>(QStringLiteral("diagramNameLabel"))->text();
}

// What every window suite keeps: a diagram folder of its own, the answers,
// and a shown window on a fixture with its editor, made anew for each test.
class WindowSuite : public QObject
{
protected:
    // From initTestCase: the folder the windows store their diagrams in.
    void useOwnFolder()
    {
        QVERIFY(m_root.isValid());
        m_folder = m_root.filePath(QStringLiteral("diagrams"));
        qputenv("FBD_DIAGRAM_DIR", QFile::encodeName(m_folder));
    }
    // From init: a fresh copy of the fixture, open in a shown window that
    // answers every question with answer.
    void openWindow(const char *fixture, CFBDQuestions::Answer answer, bool editPermission = true)
    {
        QDir(m_folder).removeRecursively();
        QVERIFY(copyFixtures(m_folder, {fixture}));
        m_answers = Answers();
        m_answers.answer = answer;
        m_window = showWindow(&m_answers);
        m_editor = m_window->findChild<CFBDDiagramEditor *>(QStringLiteral("diagramEditor"));
        m_window->slotInit(QStringLiteral("Plant"), QLatin1String(fixture));
        if (editPermission)
            m_window->slotSetEditPermission(true);
        QCoreApplication::processEvents();
    }
    // From cleanup.
    void closeWindow()
    {
        delete m_window;
        m_window = nullptr;
        QDir(m_folder).removeRecursively();
    }

    QWidget *viewport() const { return viewOf(m_window)->viewport(); }
    QPoint viewPos(const QPointF &scenePos) const
    {
        return viewOf(m_window)->mapFromScene(scenePos);
    }
    // The diagram of the fixture's file in the folder, as saved.
    CFBDDiagram saved(const char *fixture) const
    {
        CFBDDiagram diagram;
        QString error;
        const QString path
                = m_folder + QLatin1Char('/') + QLatin1String(fixture) + QStringLiteral(".xml");
        if (!CFBDDiagramStore::loadFile(path, &diagram, &error))
            qWarning("%s", qPrintable(error));
        return diagram;
    }
    QAction *action(const char *name) const
    {
        return m_window->findChild<QAction *>(QLatin1String(name));
    }
    // A right click at the scene point: the canvas's context menu.
    QMenu *rightClick(const QPointF &at)
    {
        const QPoint pos = viewPos(at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport()->mapToGlobal(pos));
        QApplication::sendEvent(viewport(), &event);
        return m_window->findChild<QMenu *>(QStringLiteral("canvasContextMenu"));
    }
    // Clicks the menu's enabled entry of that object name with the mouse;
    // false (and the menu closed) when it has none.
    static bool chooseInMenu(QMenu *menu, const QString &name)
    {
        if (!menu || !QTest::qWaitForWindowExposed(menu))
            return false;
        for (QAction *entry : menu->actions()) {
            if (entry->objectName() == name && entry->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(entry).center());
                return true;
            }
        }
        menu->close();
        return false;
    }
    // Right-clicks the scene point and clicks the entry of the canvas's
    // context menu with the mouse; false when the menu has no such entry
    // enabled.
    bool chooseAt(const QPointF &at, const QString &name)
    {
        return chooseInMenu(rightClick(at), name);
    }

    QTemporaryDir m_root;
    QString m_folder;
    Answers m_answers;
    CFBDMainWindow *m_window = nullptr;
    CFBDDiagramEditor *m_editor = nullptr;
};

#endif // WINDOWFIXTURE_H
