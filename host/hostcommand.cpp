#include "hostcommand.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qobject.h>

HostCommand HostCommand::hideMenu(bool bHide)
{
    HostCommand command(HideMenu);
    command.m_flag = bHide;
    return command;
}

HostCommand HostCommand::init(const QString &businessType, const QString &defaultDiagram)
{
    HostCommand command(Init);
    command.m_businessType = businessType;
    command.m_defaultDiagram = defaultDiagram;
    return command;
}

HostCommand HostCommand::setEditPermission(bool bEnable)
{
    HostCommand command(SetEditPermission);
    command.m_flag = bEnable;
    return command;
}

QString HostCommand::signature() const
{
    switch (m_kind) {
    case HideMenu:
        return QStringLiteral("slotHideMenu(bool)");
    case Init:
        if (!m_defaultDiagram.isEmpty())
            return QStringLiteral("slotInit(QString,QString)");
        if (!m_businessType.isEmpty())
            return QStringLiteral("slotInit(QString)");
        return QStringLiteral("slotInit()");
    case SetEditPermission:
        return QStringLiteral("slotSetEditPermission(bool)");
    }
    return QString();
}

bool HostCommand::invokeOn(QObject *target) const
{
    if (!target)
        return false;
    // Asked first so that a missing slot is reported once, by the host.
    const QByteArray normalized
            = QMetaObject::normalizedSignature(signature().toLatin1().constData());
    if (target->metaObject()->indexOfMethod(normalized.constData()) < 0)
        return false;
    switch (m_kind) {
    case HideMenu:
        return QMetaObject::invokeMethod(target, "slotHideMenu", Qt::DirectConnection,
                                         Q_ARG(bool, m_flag));
    case Init:
        if (!m_defaultDiagram.isEmpty())
            return QMetaObject::invokeMethod(target, "slotInit", Qt::DirectConnection,
                                             Q_ARG(QString, m_businessType),
                                             Q_ARG(QString, m_defaultDiagram));
        if (!m_businessType.isEmpty())
            return QMetaObject::invokeMethod(target, "slotInit", Qt::DirectConnection,
                                             Q_ARG(QString, m_businessType));
        return QMetaObject::invokeMethod(target, "slotInit", Qt::DirectConnection);
    case SetEditPermission:
        return QMetaObject::invokeMethod(target, "slotSetEditPermission", Qt::DirectConnection,
                                         Q_ARG(bool, m_flag));
    }
    return false;
}
