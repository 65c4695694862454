// FbdEditorWidget and the plug-in object's createWidget(), with a recording
// double in place of the editor window.

#include "cfbdeditorpluginwidget.h"
#include "cfbdmainwindow.h"
#include "fbdeditorwidget.h"
#include "mainwindowrecorder.h"
#include "testutil.h"

#include <QtCore/QPointer>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <vector>

namespace {

// Counts every message Qt or our code logs while it lives.
class MessageCounter
{
public:
    // The count is cleared before the handler goes in, so a counter starts from zero whatever an
    // earlier one left behind.
    MessageCounter() { s_count = 0, m_previous = qInstallMessageHandler(&MessageCounter::handle); }
    // Puts back the handler that was active before. Until then messages are counted and not
    // printed, because handle() does not forward them.
    ~MessageCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &) { ++s_count; }
    // Static because a message handler is a plain function and gets no object to count in. Two
    // counters alive together would therefore share this number, and the later one would reset it.
    static int s_count;
    QtMessageHandler m_previous;
};
int MessageCounter::s_count = 0;

// Invokes a slot by its signature through the meta-object, with the
// variants' contents as arguments, the way a host that only has a QObject does.
bool invokeBySignature(QObject *object, const QByteArray &signature, const QVariantList &args)
{
    const QMetaObject *mo = object->metaObject();
    // The signature must be in Qt's normalized form, such as "slotInit(QString,QString)" without
    // spaces or const references, or the lookup gives -1 and the function returns false.
    const int index = mo->indexOfMethod(signature.constData());
    if (index < 0)
        return false;
    // Two places are enough for the longest command, slotInit() with two names. A place that is
    // not filled keeps a null type name, which tells invoke() where the arguments end. For
    // "slotInit()" both stay that way.
    QGenericArgument a[2];
    for (int i = 0; i < args.size() && i < 2; ++i)
        a[i] = QGenericArgument(args.at(i).typeName(), args.at(i).constData());
    // The arguments are bare pointers into args, so the call has to be direct: the slot has
    // finished before args can go away. True means that the slot was called, not that it had an
    // effect; editModeDropsEveryCommand() relies on that difference.
    return mo->method(index).invoke(object, Qt::DirectConnection, a[0], a[1]);
}

// Leaves out the layout, which is a child object but not a widget, and widgets nested deeper
// inside a child.
QList<QWidget *> directChildWidgets(const QWidget *w)
{
    return w->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// The tests build a widget, drive it, and then read what the recording double stored in
// MainWindowRecorder's static members. Since that record belongs to no single widget, it also
// survives the widget, which is how the destruction tests can look at it afterwards.
class tst_FbdEditorWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void editModeShowsOnlyThePicture_data();
    void editModeShowsOnlyThePicture();
    void editModeWithoutThePictureStillBuilds();
    void runModeEmbedsTheEditorWindow_data();
    void runModeEmbedsTheEditorWindow();

    void commandsReachTheEditor_data();
    void commandsReachTheEditor();
    void directCallsReachTheEditor();
    void hugeNamesArePassedOnWithoutACopy();
    void editModeDropsEveryCommand_data();
    void editModeDropsEveryCommand();

    void destroyingRunWidgetDeletesWindowOnceBeforeLayout();
    void destroyingEditWidgetDeletesItsParts();

    void metaObjectListsExactlyTheCommands();
    void castsByClass();

    void createWidgetPassesModeAndParent_data();
    void createWidgetPassesModeAndParent();
    void failingEditorLeavesOutputsAndLeaksNothing_data();
    void failingEditorLeavesOutputsAndLeaksNothing();
};

void tst_FbdEditorWidget::init()
{
    // Qt Test runs init() before every test function and every data row. Without the reset, calls
    // and constructions from the previous row would be added to the sizes compared in the next
    // one.
    MainWindowRecorder::reset();
}

void tst_FbdEditorWidget::editModeShowsOnlyThePicture_data()
{
    // This table also serves runModeEmbedsTheEditorWindow(), so a change of its columns affects
    // both tests.
    QTest::addColumn<bool>("withParent");
    QTest::newRow("parent") << true;
    QTest::newRow("no parent") << false;
}

void tst_FbdEditorWidget::editModeShowsOnlyThePicture()
{
    QFETCH(bool, withParent);
    QWidget host;
    FbdEditorWidget *widget = new FbdEditorWidget(true, withParent ? &host : nullptr);
    // Without a parent nothing else would delete the widget, also when a failed check returns
    // early. With a parent, host deletes it and owner stays null.
    QScopedPointer<FbdEditorWidget> owner(withParent ? nullptr : widget);

    QVERIFY2(MainWindowRecorder::constructedWith.isEmpty(), "edit mode must not build an editor");
    // Taken before the widget is shown, so the list holds what the constructor made.
    const QList<QWidget *> children = directChildWidgets(widget);
    QCOMPARE(children.size(), 1);
    QLabel *label = qobject_cast<QLabel *>(children.first());
    QVERIFY2(label, "the only child must be the picture label");
    // The pixmap keeps its own pixel size. Stretching happens when the label paints, so it is
    // checked separately through hasScaledContents().
    QCOMPARE(labelPixmap(label).size(), QSize(1348, 844));
    QVERIFY2(label->hasScaledContents(), "the picture is stretched over the whole widget");

    QGridLayout *grid = qobject_cast<QGridLayout *>(widget->layout());
    QVERIFY2(grid, "the widget's layout must be a grid");
    QCOMPARE(grid->count(), 1);
    QCOMPARE(grid->itemAt(0)->widget(), static_cast<QWidget *>(label));
    // A default QMargins is zero on all four sides. Any other margin would keep the label from
    // filling widget->rect() in the last check.
    QCOMPARE(grid->contentsMargins(), QMargins());

    // Stretched edge to edge, whatever the widget's shape.
    QWidget *top = withParent ? static_cast<QWidget *>(&host) : widget;
    // A tall shape, while the picture is wide (1348 by 844). A label that kept the picture's size
    // or proportions would not match the widget's rectangle.
    top->resize(300, 700);
    top->show();
    // The host is given no layout here, so resizing it does not resize the widget inside. Without
    // a parent, top is the widget itself and this repeats the size it already has.
    widget->resize(300, 700);
    // The layout places the label as part of showing the window, so the geometry is compared after
    // the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QCOMPARE(label->geometry(), widget->rect());
}

void tst_FbdEditorWidget::editModeWithoutThePictureStillBuilds()
{
    // Unregisters the compiled-in resource, so the constructor cannot find its picture. It is
    // registered again straight after construction and before the first check, because a failing
    // check returns at once and would leave later tests without the picture.
    Q_CLEANUP_RESOURCE(fbdeditorwidget);
    QScopedPointer<FbdEditorWidget> widget(new FbdEditorWidget(true));
    Q_INIT_RESOURCE(fbdeditorwidget);

    QLabel *label = widget->findChild<QLabel *>();
    QVERIFY(label);
    QVERIFY2(labelPixmap(label).isNull(), "a picture that does not load leaves the label empty");
    // The label is still in the layout, so a missing picture changes what is shown and not how the
    // widget is built.
    QCOMPARE(widget->layout()->count(), 1);
}

void tst_FbdEditorWidget::runModeEmbedsTheEditorWindow_data()
{
    editModeShowsOnlyThePicture_data();
}

void tst_FbdEditorWidget::runModeEmbedsTheEditorWindow()
{
    QFETCH(bool, withParent);
    QWidget host;
    QWidget *parent = withParent ? &host : nullptr;
    FbdEditorWidget *widget = new FbdEditorWidget(false, parent);
    QScopedPointer<FbdEditorWidget> owner(withParent ? nullptr : widget);

    // The recorded value is the parent handed to the editor's constructor, which is the widget's
    // own parent and not the widget. Without a parent the expected list holds one null pointer,
    // which differs from an empty list: exactly one editor must have been built.
    QCOMPARE(MainWindowRecorder::constructedWith, QList<QWidget *> {parent});
    CFBDMainWindow *window = widget->findChild<CFBDMainWindow *>();
    QVERIFY(window);
    // Although it was constructed with the outer parent, the window must have been moved into the
    // widget by the time the constructor returns.
    QCOMPARE(window->parentWidget(), static_cast<QWidget *>(widget));
    // Having a parent is not enough: a widget with the window flag set counts as a window even
    // inside another widget, so this is checked apart from parentWidget().
    QVERIFY2(!window->isWindow(), "the editor is embedded, never a window of its own");
    QVERIFY2(!widget->findChild<QLabel *>(), "run mode has no picture label");

    QGridLayout *grid = qobject_cast<QGridLayout *>(widget->layout());
    QVERIFY(grid);
    QCOMPARE(grid->count(), 1);
    QCOMPARE(grid->itemAt(0)->widget(), static_cast<QWidget *>(window));
    QCOMPARE(grid->contentsMargins(), QMargins());

    QWidget *top = withParent ? parent : widget;
    top->resize(640, 480);
    top->show();
    widget->resize(640, 480);
    QVERIFY(QTest::qWaitForWindowExposed(top));
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), widget->rect());
    // Repeated after showing, since the earlier isWindow() check saw the state before anything was
    // on screen. A negative index means that the window is not in the list.
    QVERIFY2(QApplication::topLevelWidgets().indexOf(window) < 0,
             "the editor window must never become a top-level window");
}

void tst_FbdEditorWidget::commandsReachTheEditor_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QVariantList>("args");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("expectedName");
    // What the editor must receive, which can be more than args: for "slotInit(QString)" one name
    // goes in and two come out, the second being the default.
    QTest::addColumn<QVariantList>("expectedArgs");

    const QString hide = QStringLiteral("slotHideMenu");
    const QString init = QStringLiteral("slotInit");
    const QString permit = QStringLiteral("slotSetEditPermission");
    // Empty but not null, unlike QString(). The rows with default names expect this form, and
    // commandsReachTheEditor() tells the two apart.
    const QString empty = QLatin1String("");
    const QString type = QStringLiteral("Boiler control");
    const QString diagram = QStringLiteral("Main loop");

    QTest::newRow("hide menu") << QByteArray("slotHideMenu(bool)") << QVariantList {true} << 1
                               << hide << QVariantList {true};
    QTest::newRow("show menu") << QByteArray("slotHideMenu(bool)") << QVariantList {false} << 1
                               << hide << QVariantList {false};
    QTest::newRow("grant") << QByteArray("slotSetEditPermission(bool)") << QVariantList {true} << 1
                           << permit << QVariantList {true};
    QTest::newRow("withdraw") << QByteArray("slotSetEditPermission(bool)") << QVariantList {false}
                              << 1 << permit << QVariantList {false};
    QTest::newRow("init, both names")
            << QByteArray("slotInit(QString,QString)") << QVariantList {type, diagram} << 1 << init
            << QVariantList {type, diagram};
    QTest::newRow("init, type only") << QByteArray("slotInit(QString)") << QVariantList {type} << 1
                                     << init << QVariantList {type, empty};
    QTest::newRow("init, no names") << QByteArray("slotInit()") << QVariantList {} << 1 << init
                                    << QVariantList {empty, empty};
    // Null names must arrive as null and not be turned into the empty default. The next row checks
    // the opposite case.
    QTest::newRow("init, null names")
            << QByteArray("slotInit(QString,QString)") << QVariantList {QString(), QString()} << 1
            << init << QVariantList {QString(), QString()};
    QTest::newRow("init, empty names")
            << QByteArray("slotInit(QString,QString)") << QVariantList {empty, empty} << 1 << init
            << QVariantList {empty, empty};
    // The same command given twice must arrive twice, even though the second call changes nothing
    // from the caller's point of view.
    QTest::newRow("hide menu twice") << QByteArray("slotHideMenu(bool)") << QVariantList {true} << 2
                                     << hide << QVariantList {true};
    QTest::newRow("init twice") << QByteArray("slotInit(QString,QString)")
                                << QVariantList {type, diagram} << 2 << init
                                << QVariantList {type, diagram};
}

void tst_FbdEditorWidget::commandsReachTheEditor()
{
    QFETCH(QByteArray, signature);
    QFETCH(QVariantList, args);
    QFETCH(int, times);
    QFETCH(QString, expectedName);
    QFETCH(QVariantList, expectedArgs);

    FbdEditorWidget widget(false);
    CFBDMainWindow *window = widget.findChild<CFBDMainWindow *>();
    for (int i = 0; i < times; ++i)
        QVERIFY2(invokeBySignature(&widget, signature, args), signature.constData());

    // An exact count, so a command that the widget sent on its own during construction would fail
    // here as well.
    QCOMPARE(MainWindowRecorder::calls.size(), times);
    // qAsConst() keeps the loop from detaching, and so copying, the shared list.
    for (const MainWindowRecorder::Call &call : qAsConst(MainWindowRecorder::calls)) {
        QCOMPARE(call.window, window);
        QCOMPARE(call.name, expectedName);
        QCOMPARE(call.args, expectedArgs);
        // QString's == does not tell a null string from an empty one.
        for (int i = 0; i < expectedArgs.size(); ++i) {
            // Restricted to strings because the bool rows have no null form to compare. In "init,
            // type only", for example, the second name must be empty and not null.
            if (expectedArgs.at(i).userType() == QMetaType::QString)
                QCOMPARE(call.args.at(i).toString().isNull(),
                         expectedArgs.at(i).toString().isNull());
        }
    }
}

void tst_FbdEditorWidget::directCallsReachTheEditor()
{
    // Calls the slots as ordinary C++ functions. Here the compiler fills in the default names,
    // while the signature route uses the shortened entries of the meta-object, so both ways need a
    // test.
    FbdEditorWidget widget(false);
    widget.slotHideMenu(false);
    widget.slotInit(QStringLiteral("type"), QStringLiteral("diagram"));
    widget.slotInit();
    widget.slotSetEditPermission(true);

    QCOMPARE(MainWindowRecorder::calls.size(), 4);
    QCOMPARE(MainWindowRecorder::calls.at(0).args, QVariantList {false});
    QCOMPARE(MainWindowRecorder::calls.at(1).args,
             (QVariantList {QStringLiteral("type"), QStringLiteral("diagram")}));
    // Entry 2 is the slotInit() without arguments. The entries follow the order of the four calls
    // above.
    const QVariantList defaults = MainWindowRecorder::calls.at(2).args;
    QVERIFY2(defaults.at(0).toString().isEmpty() && !defaults.at(0).toString().isNull()
                     && defaults.at(1).toString().isEmpty() && !defaults.at(1).toString().isNull(),
             "the default names are empty, not null");
    QCOMPARE(MainWindowRecorder::calls.at(3).name, QStringLiteral("slotSetEditPermission"));
}

void tst_FbdEditorWidget::hugeNamesArePassedOnWithoutACopy()
{
    // 64 MiB each, in buffers of the test's own. Strings over raw data share
    // those buffers however often they are passed on; only a deep copy
    // (a detach, a conversion, a string rebuilt from the characters) moves
    // the characters elsewhere. So the editor must see the very buffers.
    const int length = 32 * 1024 * 1024;
    // The buffers are declared before the strings and the widget, so they are destroyed after
    // them. At two bytes for a QChar, 32 * 1024 * 1024 characters give the 64 MiB.
    const std::vector<QChar> typeChars(size_t(length), QLatin1Char('t'));
    const std::vector<QChar> diagramChars(size_t(length), QLatin1Char('d'));
    // fromRawData() takes no copy and no ownership: the string is valid just as long as the vector
    // lives and is not resized.
    const QString type = QString::fromRawData(typeChars.data(), length);
    const QString diagram = QString::fromRawData(diagramChars.data(), length);
    FbdEditorWidget widget(false);
    // The names go in once through the meta-object and once directly, which makes the two recorded
    // calls expected below. A copy on either route would show.
    QVERIFY(QMetaObject::invokeMethod(&widget, "slotInit", Q_ARG(QString, type),
                                      Q_ARG(QString, diagram)));
    widget.slotInit(type, diagram);

    QCOMPARE(MainWindowRecorder::calls.size(), 2);
    for (const MainWindowRecorder::Call &call : qAsConst(MainWindowRecorder::calls)) {
        const QString gotType = call.args.at(0).toString();
        const QString gotDiagram = call.args.at(1).toString();
        QCOMPARE(gotType.size(), length);
        QCOMPARE(gotDiagram.size(), length);
        // Compares addresses, not text, since a copy would have equal text. constData() does not
        // detach, so the check itself cannot move the characters.
        QVERIFY2(gotType.constData() == typeChars.data(), "the business type name was copied");
        QVERIFY2(gotDiagram.constData() == diagramChars.data(), "the diagram name was copied");
    }
    // Passing a string on must not make the caller's own string change buffers either.
    QVERIFY2(type.constData() == typeChars.data() && diagram.constData() == diagramChars.data(),
             "the caller's strings were detached");
    // The recorded strings point into the buffers, which go at the end.
    MainWindowRecorder::reset();
}

// One row for each of the five signatures that metaObjectListsExactlyTheCommands() expects, the
// shortened forms of slotInit included.
void tst_FbdEditorWidget::editModeDropsEveryCommand_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QVariantList>("args");

    QTest::newRow("hide menu") << QByteArray("slotHideMenu(bool)") << QVariantList {true};
    QTest::newRow("init, both") << QByteArray("slotInit(QString,QString)")
                                << QVariantList {QStringLiteral("t"), QStringLiteral("d")};
    QTest::newRow("init, one") << QByteArray("slotInit(QString)")
                               << QVariantList {QStringLiteral("t")};
    QTest::newRow("init, none") << QByteArray("slotInit()") << QVariantList {};
    QTest::newRow("permission") << QByteArray("slotSetEditPermission(bool)") << QVariantList {true};
}

void tst_FbdEditorWidget::editModeDropsEveryCommand()
{
    QFETCH(QByteArray, signature);
    QFETCH(QVariantList, args);

    FbdEditorWidget widget(true);
    const QList<QWidget *> childrenBefore = directChildWidgets(&widget);
    // Created after the widget, so messages logged during construction are not counted, just those
    // caused by the commands.
    MessageCounter messages;
    // The call must succeed: in edit mode the slots still exist and can be invoked, they just have
    // no effect.
    QVERIFY(invokeBySignature(&widget, signature, args));
    // The bool commands come again with false, so that both values are tried across the two ways
    // of calling.
    widget.slotHideMenu(false);
    widget.slotInit(QStringLiteral("t"), QStringLiteral("d"));
    widget.slotInit();
    widget.slotSetEditPermission(false);

    QCOMPARE(messages.count(), 0);
    QVERIFY(MainWindowRecorder::constructedWith.isEmpty());
    QVERIFY(MainWindowRecorder::calls.isEmpty());
    // Compares the pointers, so a child that was replaced by a similar one is noticed too.
    QCOMPARE(directChildWidgets(&widget), childrenBefore);
}

void tst_FbdEditorWidget::destroyingRunWidgetDeletesWindowOnceBeforeLayout()
{
    FbdEditorWidget *widget = new FbdEditorWidget(false);
    // After the delete this pointer is used for its address alone, to identify the recorded
    // deletion. It must not be dereferenced there.
    CFBDMainWindow *window = widget->findChild<CFBDMainWindow *>();
    QPointer<QLayout> layout = widget->layout();
    delete widget;

    QCOMPARE(MainWindowRecorder::deletions.size(), 1);
    // Together with the size of 1 this shows that the window was deleted once, not by both the
    // widget and its list of children.
    QCOMPARE(MainWindowRecorder::deletions.first().window, window);
    // QWidget's destructor deletes the layout before the child widgets. A window left for it to
    // clean up would find its container without a layout, so the window has to go before that
    // destructor runs.
    QVERIFY2(MainWindowRecorder::deletions.first().containerHadLayout,
             "the window must go before the layout");
    QVERIFY(layout.isNull());
}

void tst_FbdEditorWidget::destroyingEditWidgetDeletesItsParts()
{
    QWidget host;
    FbdEditorWidget *widget = new FbdEditorWidget(true, &host);
    QPointer<QLabel> label = widget->findChild<QLabel *>();
    QPointer<QLayout> layout = widget->layout();
    QPointer<FbdEditorWidget> guard = widget;
    // Both pointers must be set before the delete. Otherwise the null checks after it would pass
    // without proving anything.
    QVERIFY(label && layout);

    delete widget;
    QVERIFY(label.isNull() && layout.isNull());
    QVERIFY(MainWindowRecorder::deletions.isEmpty());
    QVERIFY2(host.children().isEmpty(), "nothing of the widget may stay behind in its parent");
}

void tst_FbdEditorWidget::metaObjectListsExactlyTheCommands()
{
    const QMetaObject &mo = FbdEditorWidget::staticMetaObject;
    QCOMPARE(mo.className(), "FbdEditorWidget");
    QCOMPARE(mo.superClass(), &QWidget::staticMetaObject);
    // The class's own methods start right after those of QWidget, which is why the loop below can
    // index them from methodOffset().
    QCOMPARE(mo.methodOffset(), QWidget::staticMetaObject.methodCount());

    struct Entry
    {
        const char *signature;
        QList<QByteArray> names;
        // True for the shortened forms that moc adds for default arguments. The two defaults of
        // slotInit() give it two such entries beside the full one.
        bool cloned;
    };
    // The order counts, since entry i is compared with method methodOffset() + i. Spellings are
    // compared exactly, so renaming a parameter or reordering the slots in the class fails this
    // test.
    const QList<Entry> expected {
            {"slotHideMenu(bool)", {"bHide"}, false},
            {"slotInit(QString,QString)", {"sBussinessTypeName", "sDefaultDiagramName"}, false},
            {"slotInit(QString)", {"sBussinessTypeName"}, true},
            {"slotInit()", {}, true},
            {"slotSetEditPermission(bool)", {"bEnable"}, false},
    };
    // With equal counts, a slot, signal or invokable method added to the class fails here before
    // the entries are compared: three slots plus two shortened forms make five.
    QCOMPARE(mo.methodCount() - mo.methodOffset(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QMetaMethod m = mo.method(mo.methodOffset() + i);
        QCOMPARE(m.methodSignature(), QByteArray(expected.at(i).signature));
        QCOMPARE(m.parameterNames(), expected.at(i).names);
        QCOMPARE(m.methodType(), QMetaMethod::Slot);
        QCOMPARE(m.access(), QMetaMethod::Public);
        QCOMPARE(m.returnType(), int(QMetaType::Void));
        QCOMPARE(bool(m.attributes() & QMetaMethod::Cloned), expected.at(i).cloned);
    }

    // A count equal to its offset means that the class adds nothing of that kind to what it
    // inherits.
    QCOMPARE(mo.propertyCount(), mo.propertyOffset());
    QCOMPARE(mo.enumeratorCount(), mo.enumeratorOffset());
    QCOMPARE(mo.classInfoCount(), mo.classInfoOffset());
    QCOMPARE(mo.constructorCount(), 0);
}

void tst_FbdEditorWidget::castsByClass()
{
    for (bool editMode : {true, false}) {
        FbdEditorWidget widget(editMode);
        QObject *object = &widget;
        QCOMPARE(object->metaObject()->className(), "FbdEditorWidget");
        QCOMPARE(qobject_cast<FbdEditorWidget *>(object), &widget);
        // Asks by class name given as text, the lookup that a caller without the class's header
        // can use.
        QCOMPARE(object->qt_metacast("FbdEditorWidget"), static_cast<void *>(&widget));
        QVERIFY(qobject_cast<QWidget *>(object));
        // This cast asks for the identifier declared with the interface, while the qt_metacast()
        // below asks for the class name. Both have to say no, because the interface belongs to the
        // plug-in object and not to the widget.
        QVERIFY2(!qobject_cast<CPluginWidgetInterface *>(object),
                 "the widget implements no plug-in interface");
        QVERIFY(!object->qt_metacast("CPluginWidgetInterface"));
    }
}

void tst_FbdEditorWidget::createWidgetPassesModeAndParent_data()
{
    QTest::addColumn<bool>("editMode");
    QTest::addColumn<bool>("withParent");
    QTest::newRow("edit, parent") << true << true;
    QTest::newRow("edit, no parent") << true << false;
    QTest::newRow("run, parent") << false << true;
    QTest::newRow("run, no parent") << false << false;
}

void tst_FbdEditorWidget::createWidgetPassesModeAndParent()
{
    QFETCH(bool, editMode);
    QFETCH(bool, withParent);
    QWidget host;
    QWidget *parent = withParent ? &host : nullptr;
    CFbdEditorPluginWidget plugin;

    QWidget *widget = nullptr;
    QObject *object = nullptr;
    QVERIFY(plugin.createWidget(parent, editMode, widget, object, {7, 8}));
    // Covers the rows without a parent, where the caller owns the new widget. With a parent, host
    // deletes it.
    QScopedPointer<QWidget> owner(withParent ? nullptr : widget);
    QVERIFY(qobject_cast<FbdEditorWidget *>(widget));
    // Both outputs must refer to one object: the caller gets the widget as a QWidget to place and
    // as a QObject to send commands to.
    QCOMPARE(object, static_cast<QObject *>(widget));
    QCOMPARE(widget->parentWidget(), parent);
    // In run mode the caller's parent must reach the editor's constructor, even if it is null. In
    // edit mode the list stays empty.
    QCOMPARE(MainWindowRecorder::constructedWith,
             editMode ? QList<QWidget *>() : QList<QWidget *> {parent});
    QVERIFY2(plugin.children().isEmpty(), "the plug-in object keeps nothing of what it makes");
}

void tst_FbdEditorWidget::failingEditorLeavesOutputsAndLeaksNothing_data()
{
    QTest::addColumn<bool>("withParent");
    QTest::newRow("parent") << true;
    QTest::newRow("no parent") << false;
}

void tst_FbdEditorWidget::failingEditorLeavesOutputsAndLeaksNothing()
{
    QFETCH(bool, withParent);
    QWidget host;
    QWidget *parent = withParent ? &host : nullptr;
    CFbdEditorPluginWidget plugin;
    QWidget sentinel;
    // Counted after host and sentinel exist, so a higher number later can come just from what the
    // call left behind.
    const int widgetsBefore = QApplication::allWidgets().size();

    // Both outputs start at a real object instead of null, so that setting them to null on failure
    // would be noticed too.
    QWidget *widget = &sentinel;
    QObject *object = &sentinel;
    // Makes the double's constructor throw, which interrupts the widget while it is half built.
    // Run mode is used because edit mode builds no editor.
    MainWindowRecorder::throwOnConstruction = true;
    QVERIFY_EXCEPTION_THROWN(plugin.createWidget(parent, false, widget, object, {}),
                             EditorConstructionError);
    // Has to be switched off before the second createWidget() below, which is expected to succeed.
    MainWindowRecorder::throwOnConstruction = false;

    QCOMPARE(widget, &sentinel);
    QCOMPARE(object, static_cast<QObject *>(&sentinel));
    // Finds a leftover widget without a parent, which the check of the host's children would miss.
    QCOMPARE(QApplication::allWidgets().size(), widgetsBefore);
    QVERIFY2(host.children().isEmpty(), "a failed call must leave nothing in the parent");

    // The failure is not remembered.
    QVERIFY(plugin.createWidget(parent, false, widget, object, {}));
    // Also shows that the outputs, untouched by the failed call, are written by the successful
    // one: sentinel is a plain QWidget and would fail this cast.
    QVERIFY(qobject_cast<FbdEditorWidget *>(widget));
    // With a parent the widget is left to host, which deletes it at the end of the test.
    if (!withParent)
        delete widget;
}

QTEST_MAIN(tst_FbdEditorWidget)
#include "tst_fbdeditorwidget.moc"
