#ifndef CFBDACCESSIBLEELEMENT_H
#define CFBDACCESSIBLEELEMENT_H

#include "fbd_editor_global.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>
#include <QtGui/qaccessible.h>

class CFBDBlockItem;
class CFBDDiagramScene;
class CFBDDiagramView;
class CFBDKeyboardFocus;

// One element of the diagram for a screen reader: its kind, type and name;
// its pins and what they are wired to (and the problems a check found); its
// place on screen; whether it is selected and has the keyboard focus. Press
// opens it as a double-click does, SetFocus gives it the keyboard focus,
// and Select makes it the selection. It keeps only the element's local id
// and looks the element up each time, so it never outlives what it names;
// CFBDAccessibleCanvas makes and drops it.
class FBD_EDITOR_EXPORT CFBDAccessibleElement : public QAccessibleInterface,
                                                public QAccessibleActionInterface
{
    Q_DECLARE_TR_FUNCTIONS(CFBDAccessibleElement)

public:
    CFBDAccessibleElement(CFBDDiagramView *view, qint64 id);

    static QString selectAction();

    qint64 localId() const { return m_id; }

    bool isValid() const override;
    QObject *object() const override { return nullptr; }
    QWindow *window() const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    QString localizedActionName(const QString &name) const override;
    QString localizedActionDescription(const QString &name) const override;
    void doAction(const QString &name) override;
    QStringList keyBindingsForAction(const QString &name) const override;

private:
    CFBDDiagramScene *scene() const;
    CFBDKeyboardFocus *keyboard() const;
    CFBDBlockItem *item() const;

    QPointer<CFBDDiagramView> m_view;
    qint64 m_id;
};

#endif // CFBDACCESSIBLEELEMENT_H
