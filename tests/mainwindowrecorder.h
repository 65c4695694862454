#ifndef MAINWINDOWRECORDER_H
#define MAINWINDOWRECORDER_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <stdexcept>

class CFBDMainWindow;
class QWidget;

// What the recording double of the editor window (double/cfbdmainwindow.cpp)
// has been asked to do. One recorder for the whole test binary; reset() it in
// init().
class MainWindowRecorder
{
public:
    struct Call
    {
        CFBDMainWindow *window;
        QString name;
        QVariantList args;
    };

    struct Deletion
    {
        CFBDMainWindow *window;
        // Whether the widget around the window still had its layout then.
        bool containerHadLayout;
    };

    static void reset()
    {
        constructedWith.clear();
        calls.clear();
        deletions.clear();
        throwOnConstruction = false;
    }

    static QList<QWidget *> constructedWith;
    static QList<Call> calls;
    static QList<Deletion> deletions;
    static bool throwOnConstruction;
};

// What the double throws when told to fail.
class EditorConstructionError : public std::runtime_error
{
public:
    EditorConstructionError() : std::runtime_error("editor window failed to build") { }
};

#endif // MAINWINDOWRECORDER_H
