#include "panels/cfbdprojectpanel.h"

#include "document/cfbdproject.h"

#include <QtWidgets/qboxlayout.h>
#include <QtWidgets/qheaderview.h>
#include <QtWidgets/qtreewidget.h>

namespace {

QString pouTypeText(const QString &pouType)
{
    if (pouType == QLatin1String("functionBlock"))
        return CFBDProjectPanel::tr("function block");
    if (pouType == QLatin1String("function"))
        return CFBDProjectPanel::tr("function");
    return pouType == QLatin1String("program") ? CFBDProjectPanel::tr("program") : pouType;
}

} // namespace

CFBDProjectPanel::CFBDProjectPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("projectPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("projectTree"));
    m_tree->setColumnCount(3);
    m_tree->setHeaderLabels({tr("Name"), tr("Type"), tr("Language")});
    // Every column as wide as its longest entry, names never elided; a
    // narrow dock scrolls sideways.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(true);
    m_tree->setIndentation(12);
    m_tree->setRootIsDecorated(true);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QVariant body = item->data(0, BodyRole);
        if (body.isValid())
            emit bodyActivated(body.toInt());
    });
}

QTreeWidgetItem *CFBDProjectPanel::itemOfBody(int body) const
{
    QTreeWidgetItemIterator it(m_tree);
    for (; *it; ++it) {
        const QVariant data = (*it)->data(0, BodyRole);
        if (data.isValid() && data.toInt() == body && (*it)->childCount() == 0)
            return *it;
    }
    return nullptr;
}

void CFBDProjectPanel::showProject(const CFBDProject &project, int currentBody)
{
    m_tree->clear();
    if (project.isNull())
        return;
    const QVector<CFBDProject::Pou> pous = project.pous();
    const QVector<CFBDProject::Body> bodies = project.bodies();
    auto *pouGroup = new QTreeWidgetItem(m_tree, {tr("POUs")});
    QFont bold = m_tree->font();
    bold.setBold(true);
    for (int p = 0; p < pous.size(); ++p) {
        const CFBDProject::Pou &pou = pous.at(p);
        auto *pouItem = new QTreeWidgetItem(
                pouGroup,
                {pou.name, pouTypeText(pou.pouType), pou.languages.join(QStringLiteral(", "))});
        for (int b = 0; b < bodies.size(); ++b) {
            const CFBDProject::Body &body = bodies.at(b);
            if (body.pou != p)
                continue;
            QString owner = tr("body");
            QString name = pou.name;
            if (body.owner == CFBDProject::Body::ActionBody) {
                owner = tr("action");
                name = body.ownerName;
            } else if (body.owner == CFBDProject::Body::TransitionBody) {
                owner = tr("transition");
                name = body.ownerName;
            }
            auto *bodyItem = new QTreeWidgetItem(pouItem, {name, owner, body.language});
            bodyItem->setData(0, BodyRole, b);
            QString tip;
            if (project.isFbd(b))
                tip = tr("Double-click to edit %1").arg(project.bodyTitle(b));
            else if (project.isKeptOnly(b))
                tip = tr("%1: kept as it is, not edited here").arg(body.language);
            else
                tip = tr("Double-click to read (read-only)");
            bodyItem->setToolTip(0, tip);
            if (b == currentBody) {
                for (int c = 0; c < 3; ++c)
                    bodyItem->setFont(c, bold);
                pouItem->setFont(0, bold);
            }
            // The POU's row opens its own body.
            if (body.owner == CFBDProject::Body::PouBody && !pouItem->data(0, BodyRole).isValid())
                pouItem->setData(0, BodyRole, b);
        }
    }
    const QStringList types = project.dataTypes();
    if (!types.isEmpty()) {
        auto *typeGroup = new QTreeWidgetItem(m_tree, {tr("Data types")});
        for (const QString &type : types)
            new QTreeWidgetItem(typeGroup, {type, tr("data type")});
    }
    m_tree->expandAll();
    if (QTreeWidgetItem *current = itemOfBody(currentBody))
        m_tree->setCurrentItem(current);
}
