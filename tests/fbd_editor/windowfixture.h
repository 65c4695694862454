#ifndef WINDOWFIXTURE_H
#define WINDOWFIXTURE_H

// What the window suites share: a diagram folder of their own, a shown and
// active editor window, and answers to its questions without a dialog.

#include "cfbddiagramscene.h"
#include "cfbddiagramview.h"
#include "cfbdmainwindow.h"
#include "cfbdquestions.h"

#include <QtCore/qdir.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qaction.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qlabel.h>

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

#endif // WINDOWFIXTURE_H
