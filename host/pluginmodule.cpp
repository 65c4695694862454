#include "pluginmodule.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qjsonvalue.h>
#include <QtWidgets/qwidget.h>

PluginModule::PluginModule(const QString &filePath) : m_filePath(filePath)
{
    // Unloading really unmaps the library, so nothing of it may outlive
    // unload(); the order there makes sure nothing does.
    m_loader.setLoadHints(QLibrary::LoadHints());
}

PluginModule::~PluginModule()
{
    unload();
}

bool PluginModule::inspect(QString *errorMessage)
{
    const QString shown = QDir::toNativeSeparators(m_filePath);
    const QFileInfo info(m_filePath);
    // Given anything but an existing file, the loader would go looking for
    // "lib<name>.so" variants beside it; the host loads this file or nothing.
    if (!QDir::isAbsolutePath(m_filePath) || !info.exists()) {
        *errorMessage = QStringLiteral("cannot load %1: no such file").arg(shown);
        return false;
    }
    if (!info.isFile()) {
        *errorMessage = QStringLiteral("cannot load %1: not a file").arg(shown);
        return false;
    }

    m_loader.setFileName(info.canonicalFilePath());
    // Read from the file; no code of it runs and no object of it exists yet.
    const QJsonObject metaData = m_loader.metaData();
    if (metaData.isEmpty()) {
        *errorMessage = QStringLiteral("cannot load %1: %2").arg(shown, m_loader.errorString());
        return false;
    }
    const QString iid = metaData.value(QLatin1String("IID")).toString();
    if (iid != QLatin1String(CPluginWidgetInterface_iid)) {
        *errorMessage = QStringLiteral("refusing %1: its plug-in IID is '%2', not '%3'")
                                .arg(shown, iid, QLatin1String(CPluginWidgetInterface_iid));
        return false;
    }
    m_inspected = true;
    return true;
}

bool PluginModule::load(QString *errorMessage)
{
    if (!m_inspected && !inspect(errorMessage))
        return false;
    const QString shown = QDir::toNativeSeparators(m_filePath);
    QObject *object = m_loader.instance();
    if (!object) {
        *errorMessage = QStringLiteral("cannot load %1: %2").arg(shown, m_loader.errorString());
        m_loader.unload();
        return false;
    }
    m_pluginObject = object;
    m_pInterface = qobject_cast<CPluginWidgetInterface *>(object);
    if (!m_pInterface) {
        *errorMessage = QStringLiteral("refusing %1: its plug-in object (%2) does not implement "
                                       "CPluginWidgetInterface")
                                .arg(shown, QLatin1String(object->metaObject()->className()));
        unload();
        return false;
    }
    return true;
}

bool PluginModule::createWidget(QWidget *parent, bool editMode, QWidget *&widget, QObject *&object,
                                QString *errorMessage)
{
    if (!m_pInterface || !m_pluginObject) {
        *errorMessage
                = QStringLiteral("%1 is not loaded").arg(QDir::toNativeSeparators(m_filePath));
        return false;
    }
    QWidget *newWidget = nullptr;
    QObject *newObject = nullptr;
    if (!m_pInterface->createWidget(parent, editMode, newWidget, newObject, {}) || !newWidget
        || !newObject) {
        *errorMessage
                = QStringLiteral("%1 made no widget").arg(QDir::toNativeSeparators(m_filePath));
        return false;
    }
    m_widgets.append(newWidget);
    widget = newWidget;
    object = newObject;
    return true;
}

void PluginModule::unload()
{
    for (const QPointer<QWidget> &widget : qAsConst(m_widgets))
        delete widget.data();
    m_widgets.clear();

    if (m_pluginObject) {
        // The interface's destructor is virtual; this deletes the whole object.
        if (m_pInterface)
            delete m_pInterface;
        else
            delete m_pluginObject.data();
    }
    m_pInterface = nullptr;
    m_pluginObject = nullptr;

    // Anything the module's objects left for deferred deletion goes before
    // the library does.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (m_loader.isLoaded())
        m_loader.unload();
}
