// The contract between a host application and a module that contributes one
// embeddable widget to it.
//
// Host and module are built separately against this one header, so the
// declaration below is a binary contract: the order of the virtual
// operations, the order and types of their arguments and the way each
// argument is passed must never change. A change to any of them needs a new
// interface identifier.
//
// How a host uses a module:
//   1. Load it with QPluginLoader and check that metaData()["IID"] equals
//      CPluginWidgetInterface_iid before any object of it is created.
//   2. Take QPluginLoader::instance() and cast it with
//      qobject_cast<CPluginWidgetInterface *>(). The object belongs to the
//      host: the module never deletes it. Deleting it through this interface
//      is fine (the destructor is virtual); the next instance() call then
//      makes a new one.
//   3. On the GUI thread, call createWidget().
//
// Under Qt 6 the module's entry points and metadata are Qt 6's own; the
// interface itself is the same.
//
// This header needs nothing but QtCore.

#ifndef CPLUGINWIDGETINTERFACE_H
#define CPLUGINWIDGETINTERFACE_H

#include <QtCore/qglobal.h>
#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

QT_BEGIN_NAMESPACE
class QWidget;
QT_END_NAMESPACE

class CPluginWidgetInterface
{
public:
    virtual ~CPluginWidgetInterface() { }

    // Creates a new widget for the host widget pParent and returns true once it
    // exists and has been stored in both outputs.
    //
    // pParent    The host widget the new widget is made for. It becomes the new
    //            widget's Qt parent and then owns it. May be null: the caller
    //            then owns the widget through the outputs.
    // bEditMode  true: edit mode, the widget shows a still picture of the
    //            editor and no editor is created. false: run mode, the widget
    //            embeds the live editor and relays the host's commands to it.
    //            The mode is fixed for the widget's lifetime.
    // pWidget    Receives the new widget.
    // pObject    Receives the same new widget. Both are written only once the
    //            widget exists; if creation throws (std::bad_alloc, or an
    //            exception from the editor), the exception reaches the caller
    //            and both keep what they held.
    // vecParams  Further parameters from the host, 8-byte plain values. This
    //            module reads none of them; the caller's list is never changed.
    //
    // Every call makes a new widget. The module keeps no reference to it and
    // never deletes it, and deleting the plug-in object leaves it alone.
    //
    // A run-mode widget offers these commands through its meta-object, to be
    // invoked by name (QMetaObject::invokeMethod) or connected to:
    //   slotHideMenu(bool bHide)                   hide (true) or show the editor's menu
    //   slotInit(QString sBussinessTypeName = "", QString sDefaultDiagramName = "")
    //                                              initialise the editor
    //   slotSetEditPermission(bool bEnable)        grant (true) or withdraw edit permission
    // An edit-mode widget accepts the same commands and ignores them.
    virtual bool createWidget(QWidget *pParent, bool bEditMode, QWidget *&pWidget,
                              QObject *&pObject, QVector<qint64> vecParams)
            = 0;

    // Has no effect in this module.
    virtual void notifyPlugin() = 0;
};

#define CPluginWidgetInterface_iid "zqv.PluginWidgetInterface/1.0"

QT_BEGIN_NAMESPACE
Q_DECLARE_INTERFACE(CPluginWidgetInterface, CPluginWidgetInterface_iid)
QT_END_NAMESPACE

#endif // CPLUGINWIDGETINTERFACE_H
