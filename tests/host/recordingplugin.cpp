// A plug-in of our interface whose widget prints, one line each on stdout,
// the widget it was asked for, every slot invoked on it and the teardown.
// The three slotInit forms are separate slots here, so that the line says
// which one the host chose. With RECORDING_PLUGIN_BARE set, the widget has no
// command slots at all.

#include "cpluginwidgetinterface.h"

#include <QtCore/QObject>
#include <QtCore/QtPlugin>
#include <QtWidgets/QWidget>

#include <cstdio>

namespace {

void record(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

QString quoted(const QString &text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString onOff(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Runs when the library is unmapped, or at exit if it never is.
struct UnloadRecorder
{
    ~UnloadRecorder() { record(QStringLiteral("module unloaded")); }
} unloadRecorder;

} // namespace

class BareWidget : public QWidget
{
    Q_OBJECT

public:
    explicit BareWidget(QWidget *parent) : QWidget(parent) { }
    ~BareWidget() override { record(QStringLiteral("widget destroyed")); }
};

class RecordingWidget : public BareWidget
{
    Q_OBJECT

public:
    using BareWidget::BareWidget;

public slots:
    void slotHideMenu(bool bHide) { record(QStringLiteral("slotHideMenu(%1)").arg(onOff(bHide))); }
    void slotInit(QString sBussinessTypeName, QString sDefaultDiagramName)
    {
        record(QStringLiteral("slotInit(QString,QString) %1 %2")
                       .arg(quoted(sBussinessTypeName), quoted(sDefaultDiagramName)));
    }
    void slotInit(QString sBussinessTypeName)
    {
        record(QStringLiteral("slotInit(QString) %1").arg(quoted(sBussinessTypeName)));
    }
    void slotInit() { record(QStringLiteral("slotInit()")); }
    void slotSetEditPermission(bool bEnable)
    {
        record(QStringLiteral("slotSetEditPermission(%1)").arg(onOff(bEnable)));
    }
};

class RecordingPlugin : public QObject, public CPluginWidgetInterface
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "zqv.PluginWidgetInterface/1.0")
    Q_INTERFACES(CPluginWidgetInterface)

public:
    ~RecordingPlugin() override { record(QStringLiteral("plugin object destroyed")); }

    bool createWidget(QWidget *pParent, bool bEditMode, QWidget *&pWidget, QObject *&pObject,
                      QVector<qint64>) override
    {
        record(QStringLiteral("createWidget(edit %1, parent %2)")
                       .arg(onOff(bEditMode), onOff(pParent != nullptr)));
        QWidget *widget = qEnvironmentVariableIsSet("RECORDING_PLUGIN_BARE")
                ? new BareWidget(pParent)
                : new RecordingWidget(pParent);
        pWidget = widget;
        pObject = widget;
        return true;
    }
    void notifyPlugin() override { }
};

#include "recordingplugin.moc"
