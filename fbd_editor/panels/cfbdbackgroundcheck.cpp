#include "panels/cfbdbackgroundcheck.h"

#include "rules/cfbddiagramcheck.h"

#include <QtCore/qthread.h>

#include <algorithm>
#include <memory>

CFBDBackgroundCheck::CFBDBackgroundCheck(QObject *parent) : QObject(parent) { }

CFBDBackgroundCheck::~CFBDBackgroundCheck()
{
    for (QThread *thread : m_threads) {
        thread->wait();
        delete thread;
    }
}

void CFBDBackgroundCheck::start(const CFBDDiagram &diagram)
{
    const quint64 ticket = ++m_started;
    m_wanted = ticket;
    auto problems = std::make_shared<QVector<CFBDProblem>>();
    QThread *thread = QThread::create(
            [snapshot = diagram, problems] { *problems = CFBDDiagramCheck::check(snapshot); });
    m_threads.push_back(thread);
    // Delivered on this object's thread, after the worker is done with the
    // copy and the findings.
    connect(thread, &QThread::finished, this, [this, thread, ticket, problems] {
        m_threads.erase(std::remove(m_threads.begin(), m_threads.end(), thread), m_threads.end());
        thread->deleteLater();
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
}
