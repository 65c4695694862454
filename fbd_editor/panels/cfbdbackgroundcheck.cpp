#include "panels/cfbdbackgroundcheck.h"

#include "rules/cfbddiagramcheck.h"

#include <QtCore/qthread.h>

#include <algorithm>
#include <memory>

CFBDBackgroundCheck::CFBDBackgroundCheck(QObject *parent) : QObject(parent) { }

CFBDBackgroundCheck::~CFBDBackgroundCheck()
{
    forget();
    for (QThread *thread : m_threads) {
        thread->wait();
        delete thread;
    }
}

void CFBDBackgroundCheck::start(const CFBDDiagram &diagram)
{
    forget();
    const quint64 ticket = ++m_started;
    m_wanted = ticket;
    m_stop = std::make_shared<std::atomic<bool>>(false);
    auto problems = std::make_shared<QVector<CFBDProblem>>();
    // The copy goes on the worker as soon as the check is done: while it
    // lives, an edit of the document copies what it changes.
    auto snapshot = std::make_shared<const CFBDDiagram>(diagram);
    QThread *thread = QThread::create([snapshot, problems, stop = m_stop]() mutable {
        *problems = CFBDDiagramCheck::check(*snapshot, *stop);
        snapshot.reset();
    });
    m_threads.push_back(thread);
    // Delivered on this object's thread, after the worker is done with the
    // copy and the findings.
    connect(thread, &QThread::finished, this, [this, thread, ticket, problems] {
        m_threads.erase(std::remove(m_threads.begin(), m_threads.end(), thread), m_threads.end());
        thread->wait();
        delete thread;
        if (ticket != m_wanted)
            return;
        m_wanted = 0;
        emit found(*problems);
    });
    thread->start(QThread::LowPriority);
}

void CFBDBackgroundCheck::forget()
{
    m_wanted = 0;
    // What it would find is not wanted: it stops at its next step.
    if (m_stop)
        m_stop->store(true, std::memory_order_relaxed);
}
