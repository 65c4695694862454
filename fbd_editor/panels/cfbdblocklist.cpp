#include "panels/cfbdblocklist.h"

#include "canvas/cfbddiagramscene.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qmimedata.h>

namespace {

const int typeNameRole = Qt::UserRole + 1;

QString describe(const CFBDBlockType &type)
{
    QStringList inputs, outputs;
    for (const CFBDPin &pin : type.inputs)
        inputs.append(pin.name.isEmpty()
                              ? CFBDPinType::name(pin.type)
                              : pin.name + QLatin1Char(' ') + CFBDPinType::name(pin.type));
    for (const CFBDPin &pin : type.outputs)
        outputs.append(pin.name.isEmpty()
                               ? CFBDPinType::name(pin.type)
                               : pin.name + QLatin1Char(' ') + CFBDPinType::name(pin.type));
    return CFBDBlockList::tr("%1\nin: %2\nout: %3")
            .arg(type.typeName, inputs.join(QStringLiteral(", ")),
                 outputs.join(QStringLiteral(", ")));
}

} // namespace

CFBDBlockList::CFBDBlockList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("blockList"));
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
}

void CFBDBlockList::showCategory(const QString &category)
{
    clear();
    const QVector<const CFBDBlockType *> types = CFBDBlockLibrary::blocks(category);
    for (const CFBDBlockType *type : types) {
        QString text = type->typeName;
        if (type->kind == CFBDBlockType::Variable)
            text = type->elementKind == CFBDElement::InVariable ? tr("Input variable")
                                                                : tr("Output variable");
        auto *item = new QListWidgetItem(text, this);
        item->setData(typeNameRole, type->typeName);
        item->setToolTip(describe(*type));
    }
    if (!category.isEmpty())
        return;
    for (const CFBDBlockType &type : qAsConst(m_projectTypes)) {
        auto *item = new QListWidgetItem(tr("%1 (project)").arg(type.typeName), this);
        item->setData(typeNameRole, type.typeName);
        item->setToolTip(describe(type));
    }
}

QString CFBDBlockList::typeNameOf(const QListWidgetItem *item)
{
    return item ? item->data(typeNameRole).toString() : QString();
}

QStringList CFBDBlockList::mimeTypes() const
{
    return {CFBDDiagramScene::blockMimeType()};
}

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
QMimeData *CFBDBlockList::mimeData(const QList<QListWidgetItem *> &items) const
#else
QMimeData *CFBDBlockList::mimeData(const QList<QListWidgetItem *> items) const
#endif
{
    if (items.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(CFBDDiagramScene::blockMimeType(), typeNameOf(items.first()).toUtf8());
    return data;
}
