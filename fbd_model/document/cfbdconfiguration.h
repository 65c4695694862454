#ifndef CFBDCONFIGURATION_H
#define CFBDCONFIGURATION_H

#include "document/cfbdvariable.h"

#include <QtCore/qvector.h>

// A configuration of a project, as the file declares it: what runs, when,
// and the globals the programs share. Its resources are folded into it
// (their globals, tasks and program instances in file order), since a
// simulator runs the whole configuration on one clock.
struct CFBDConfiguration
{
    struct Task
    {
        QString name;
        // As the file gives it (T#20ms); empty for a task without one.
        QString interval;
        // 0 runs first within a scan.
        int priority = 0;
        // The BOOL variable whose rising edge starts the task; empty for a
        // periodic one.
        QString single;
    };

    // A program instance: with no task, it runs in every scan, after the
    // others.
    struct Program
    {
        QString name;
        QString typeName;
        QString task;
    };

    QString name;
    // Already in the form a run takes (CFBDRunDeclarations).
    QVector<CFBDVariable> globals;
    QVector<Task> tasks;
    QVector<Program> programs;
};

#endif // CFBDCONFIGURATION_H
