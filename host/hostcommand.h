#ifndef HOSTCOMMAND_H
#define HOSTCOMMAND_H

#include <QtCore/qstring.h>

QT_BEGIN_NAMESPACE
class QObject;
QT_END_NAMESPACE

// One command for the embedded widget. The host reaches the widget's slots by
// name through its meta-object only; it never knows the widget's class.
class HostCommand
{
public:
    enum Kind { HideMenu, Init, SetEditPermission };

    static HostCommand hideMenu(bool bHide);
    // Trailing empty names are left out: both empty calls slotInit(), an empty
    // diagram name alone calls slotInit(QString).
    static HostCommand init(const QString &businessType, const QString &defaultDiagram);
    static HostCommand setEditPermission(bool bEnable);

    Kind kind() const { return m_kind; }
    bool flag() const { return m_flag; }
    QString businessType() const { return m_businessType; }
    QString defaultDiagram() const { return m_defaultDiagram; }

    // The slot this command invokes, as the meta-object spells it, e.g.
    // "slotInit(QString)".
    QString signature() const;
    // Invokes the slot on target at once; false when target is null or has no
    // such slot.
    bool invokeOn(QObject *target) const;

private:
    explicit HostCommand(Kind kind) : m_kind(kind) { }

    Kind m_kind;
    bool m_flag = false;
    QString m_businessType;
    QString m_defaultDiagram;
};

#endif // HOSTCOMMAND_H
