// The window's actions apart from the window: one action for each id, each
// found by its own name and shortcuts, and which of them work under the
// permission, an open diagram and a run.

#include "window/cfbdactionset.h"

#include <QtCore/qmetaobject.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qwidget.h>

#include <functional>

class TestActionSet : public QObject
{
    Q_OBJECT

private slots:
    void everyIdHasOneActionWithItsOwnNameAndKeys();
    void enabledStatesFollowPermissionDiagramAndRun_data();
    void enabledStatesFollowPermissionDiagramAndRun();
    void pauseAndStepSayWhatTheyWillDo();
};

void TestActionSet::everyIdHasOneActionWithItsOwnNameAndKeys()
{
    QWidget window;
    CFBDActionSet set(&window);
    const QMetaEnum ids = QMetaEnum::fromType<CFBDActionSet::Id>();
    QHash<QString, QString> nameOwners;
    QHash<QString, QString> keyOwners;
    for (int id = 0; id < CFBDActionSet::IdCount; ++id) {
        const QString idName = QLatin1String(ids.valueToKey(id));
        QAction *action = set.action(CFBDActionSet::Id(id));
        QVERIFY2(action, qPrintable(idName + QLatin1String(" has no action")));
        QVERIFY2(set.all().count(action) == 1,
                 qPrintable(idName + QLatin1String(" is not once in all()")));
        const QString name = action->objectName();
        QVERIFY2(name.startsWith(QLatin1String("action")),
                 qPrintable(idName + QLatin1String(" is found by no name")));
        QVERIFY2(!nameOwners.contains(name),
                 qPrintable(name + QLatin1String(" names both ") + nameOwners.value(name)
                            + QLatin1String(" and ") + idName));
        nameOwners.insert(name, idName);
        // Shortcuts work inside the editor only, and also with the menu bar
        // hidden: on the window itself.
        QVERIFY2(window.actions().contains(action),
                 qPrintable(name + QLatin1String(" is not on the window")));
        QVERIFY2(action->shortcutContext() == Qt::WidgetWithChildrenShortcut,
                 qPrintable(name + QLatin1String(" reaches beyond the editor")));
        for (const QKeySequence &keys : action->shortcuts()) {
            const QString text = keys.toString(QKeySequence::PortableText);
            QVERIFY2(!keyOwners.contains(text),
                     qPrintable(text + QLatin1String(" is the key of both ") + keyOwners.value(text)
                                + QLatin1String(" and ") + name));
            keyOwners.insert(text, name);
        }
    }
    QCOMPARE(set.all().size(), int(CFBDActionSet::IdCount));
    // The keys users and tests press.
    QCOMPARE(keyOwners.value(QStringLiteral("Ctrl+S")), QStringLiteral("actionSave"));
    QCOMPARE(keyOwners.value(QStringLiteral("Shift+F5")), QStringLiteral("actionStop"));
    QCOMPARE(keyOwners.value(QStringLiteral("F9")), QStringLiteral("actionToggleBreakpoint"));
}

void TestActionSet::enabledStatesFollowPermissionDiagramAndRun_data()
{
    QTest::addColumn<bool>("permitted");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("state");
    // Save and Undo (with a step to undo) change the diagram; Export draws
    // it; Run starts it; Stop is a run control; Copy and Toggle Breakpoint
    // are looking, always allowed.
    QTest::addColumn<bool>("save");
    QTest::addColumn<bool>("undo");
    QTest::addColumn<bool>("exportIt");
    QTest::addColumn<bool>("run");
    QTest::addColumn<bool>("stop");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("breakpoint");

    const int stopped = CFBDActionSet::Stopped;
    const int running = CFBDActionSet::Running;
    const int paused = CFBDActionSet::Paused;
    // clang-format off
    //                                                      perm   open   state    save   undo   export run    stop   copy  break
    QTest::newRow("nothing open, no permission")          << false << false << stopped << false << false << false << false << false << true << true;
    QTest::newRow("nothing open, permitted")              << true  << false << stopped << true  << true  << false << false << false << true << true;
    QTest::newRow("open, no permission")                  << false << true  << stopped << false << false << true  << true  << false << true << true;
    QTest::newRow("open, permitted")                      << true  << true  << stopped << true  << true  << true  << true  << false << true << true;
    QTest::newRow("open, no permission, running")         << false << true  << running << false << false << true  << false << true  << true << true;
    QTest::newRow("open, permitted, running")             << true  << true  << running << false << false << true  << false << true  << true << true;
    QTest::newRow("open, no permission, paused")          << false << true  << paused  << false << false << true  << false << true  << true << true;
    QTest::newRow("open, permitted, paused")              << true  << true  << paused  << false << false << true  << false << true  << true << true;
    // Not reached from the window (it runs only an open diagram), but the
    // rules hold apart.
    QTest::newRow("nothing open, permitted, running")     << true  << false << running << false << false << false << false << true  << true << true;
    QTest::newRow("nothing open, no permission, paused")  << false << false << paused  << false << false << false << false << true  << true << true;
    // clang-format on
}

void TestActionSet::enabledStatesFollowPermissionDiagramAndRun()
{
    QFETCH(bool, permitted);
    QFETCH(bool, open);
    QFETCH(int, state);
    QFETCH(bool, save);
    QFETCH(bool, undo);
    QFETCH(bool, exportIt);
    QFETCH(bool, run);
    QFETCH(bool, stop);
    QFETCH(bool, copy);
    QFETCH(bool, breakpoint);

    // Told in either order, the set comes to the same: no later news
    // overrides a rule another one set.
    const std::function<void(CFBDActionSet &)> tell[] = {
            [&](CFBDActionSet &set) { set.setEditPermission(permitted); },
            [&](CFBDActionSet &set) { set.setDiagramOpen(open); },
            [&](CFBDActionSet &set) { set.setRunState(CFBDActionSet::RunState(state)); },
            [](CFBDActionSet &set) { set.setUndoState(true, QStringLiteral("Move"), false, {}); },
    };
    for (bool forward : {true, false}) {
        QWidget window;
        CFBDActionSet set(&window);
        for (int i = 0; i < 4; ++i)
            tell[forward ? i : 3 - i](set);
        const struct
        {
            CFBDActionSet::Id id;
            bool enabled;
        } expected[] = {{CFBDActionSet::Save, save},
                        {CFBDActionSet::Undo, undo},
                        {CFBDActionSet::Export, exportIt},
                        {CFBDActionSet::Run, run},
                        {CFBDActionSet::Stop, stop},
                        {CFBDActionSet::Copy, copy},
                        {CFBDActionSet::ToggleBreakpoint, breakpoint}};
        for (const auto &each : expected) {
            QAction *action = set.action(each.id);
            QVERIFY2(action->isEnabled() == each.enabled,
                     qPrintable(
                             action->objectName()
                             + (each.enabled ? QLatin1String(" should work")
                                             : QLatin1String(" should be off"))
                             + (forward ? QLatin1String("") : QLatin1String(", told backwards"))));
        }
        QVERIFY2(!set.action(CFBDActionSet::Redo)->isEnabled(), "nothing to redo");
    }
}

void TestActionSet::pauseAndStepSayWhatTheyWillDo()
{
    QWidget window;
    CFBDActionSet set(&window);
    QAction *pause = set.action(CFBDActionSet::Pause);
    QAction *step = set.action(CFBDActionSet::StepScan);
    set.setRunState(CFBDActionSet::Running);
    QCOMPARE(pause->text(), QStringLiteral("&Pause"));
    QCOMPARE(step->text(), QStringLiteral("S&tep Scan"));
    set.setRunState(CFBDActionSet::Paused, true);
    QCOMPARE(pause->text(), QStringLiteral("&Resume"));
    QCOMPARE(step->text(), QStringLiteral("S&tep to End of Scan"));
    QVERIFY2(pause->isEnabled() && step->isEnabled(), "paused, the run goes on by steps");
    set.setRunState(CFBDActionSet::Stopped);
    QCOMPARE(pause->text(), QStringLiteral("&Pause"));
    QVERIFY2(!pause->isEnabled() && !step->isEnabled(), "stopped, there is nothing to step");
}

QTEST_MAIN(TestActionSet)
#include "tst_actionset.moc"
