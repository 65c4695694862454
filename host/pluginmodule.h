#ifndef PLUGINMODULE_H
#define PLUGINMODULE_H

#include "cpluginwidgetinterface.h"

#include <QtCore/qlist.h>
#include <QtCore/qpluginloader.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

// One widget module, loaded from exactly one file, and what the host made of
// it. unload() takes it all down in the only safe order: the widgets, then the
// plug-in object, then the library.
class PluginModule
{
public:
    // filePath must be absolute: the module is never searched for.
    explicit PluginModule(const QString &filePath);
    ~PluginModule();

    QString filePath() const { return m_filePath; }

    // Checks the file and its metadata without running any code of it; needs
    // no application object. Returns false with a one-line message on a
    // missing file, a file that is no plug-in or a plug-in of another kind.
    bool inspect(QString *errorMessage);
    // Inspects the file if that is not done yet, and only then takes the
    // plug-in object and casts it. Returns false with a one-line message on any
    // refusal.
    bool load(QString *errorMessage);

    // Asks the plug-in object for a new widget. The widget belongs to parent
    // (or to the caller when parent is null); the module still deletes it in
    // unload() if it is alive then. Exceptions from the module pass through.
    bool createWidget(QWidget *parent, bool editMode, QWidget *&widget, QObject *&object,
                      QString *errorMessage);

    // Deletes the widgets still alive, then the plug-in object, then unloads
    // the library. Safe to call more than once.
    void unload();

private:
    Q_DISABLE_COPY(PluginModule)

    QString m_filePath;
    QPluginLoader m_loader;
    bool m_inspected = false;
    QPointer<QObject> m_pluginObject;
    CPluginWidgetInterface *m_pInterface = nullptr;
    QList<QPointer<QWidget>> m_widgets;
};

#endif // PLUGINMODULE_H
