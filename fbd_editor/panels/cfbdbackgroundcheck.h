#ifndef CFBDBACKGROUNDCHECK_H
#define CFBDBACKGROUNDCHECK_H

#include "document/cfbddiagram.h"
#include "fbd_editor_global.h"
#include "rules/cfbdproblem.h"

#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

// Checks a copy of a diagram on a thread of its own, so that opening a large
// diagram shows it before its check is done (about a third of the opening at
// 50,000 blocks). The copy shares the document's storage and never changes,
// so the thread reads nothing the editor writes. Only the last check started
// and not forgotten reports; one forgotten or overtaken by another finishes
// unheard, and stops at its next step. The object waits for its threads when
// it goes.
class FBD_EDITOR_EXPORT CFBDBackgroundCheck : public QObject
{
    Q_OBJECT

public:
    explicit CFBDBackgroundCheck(QObject *parent = nullptr);
    ~CFBDBackgroundCheck() override;
    CFBDBackgroundCheck(const CFBDBackgroundCheck &) = delete;
    CFBDBackgroundCheck &operator=(const CFBDBackgroundCheck &) = delete;

    void start(const CFBDDiagram &diagram);
    // What the running check finds is no longer wanted (the diagram changed).
    void forget();
    // A check is running whose findings will be reported.
    bool isRunning() const { return m_wanted != 0; }

signals:
    void found(const QVector<CFBDProblem> &problems);

private:
    quint64 m_started = 0;
    quint64 m_wanted = 0;
    // Set when the running check is forgotten, which then stops early.
    std::shared_ptr<std::atomic<bool>> m_stop;
    std::vector<QThread *> m_threads;
};

#endif // CFBDBACKGROUNDCHECK_H
