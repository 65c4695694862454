#include "panels/cfbdlibrarymodel.h"

#include "canvas/cfbddiagramscene.h"
#include "commands/cfbdnewelement.h"
#include "document/cfbddiagrammodel.h"
#include "document/cfbdproject.h"
#include "rules/cfbdblockdescription.h"
#include "rules/cfbdblocklibrary.h"

#include <QtCore/qhash.h>
#include <QtCore/qmimedata.h>

#include <algorithm>

namespace {

QString pinList(const QVector<CFBDPin> &pins)
{
    QStringList names;
    for (const CFBDPin &pin : pins)
        names.append(pin.name.isEmpty()
                             ? CFBDPinType::name(pin.type)
                             : pin.name + QLatin1Char(' ') + CFBDPinType::name(pin.type));
    return names.join(QStringLiteral(", "));
}

QString describe(const CFBDBlockType &type)
{
    QString text = CFBDLibraryModel::tr("%1\nin: %2\nout: %3")
                           .arg(type.typeName, pinList(type.inputs), pinList(type.outputs));
    // What the block does, on the line under its name.
    const QString does = CFBDBlockDescription::of(type.typeName);
    const int nameEnd = text.indexOf(QLatin1Char('\n'));
    if (!does.isEmpty())
        text.insert(nameEnd < 0 ? text.size() : nameEnd, QLatin1Char('\n') + does);
    return text;
}

bool sameTypes(const QVector<CFBDBlockType> &a, const QVector<CFBDBlockType> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto &x, const auto &y) {
        return x.typeName == y.typeName && x.kind == y.kind && x.inputs == y.inputs
                && x.outputs == y.outputs;
    });
}

// The internal id of a top row; a type's row carries its category's row + 1.
const quintptr topRow = 0;

// The library's categories and their blocks, as every window's library
// shows them: sorted once for each language the categories are named in,
// not again for each window. A category's name is worked out once for each
// name the table stores, not once for each block.
struct Grouping
{
    QStringList categories;
    QVector<const CFBDBlockType *> all;
    QVector<QVector<const CFBDBlockType *>> blocks;
};

const Grouping &libraryGrouping()
{
    static Grouping grouping;
    const QStringList categories = CFBDBlockLibrary::categories();
    if (!grouping.blocks.isEmpty() && grouping.categories == categories)
        return grouping;
    grouping.categories = categories;
    grouping.all = CFBDBlockLibrary::blocks();
    grouping.blocks = QVector<QVector<const CFBDBlockType *>>(categories.size());
    QHash<QString, int> byStoredName;
    for (const CFBDBlockType *type : qAsConst(grouping.all)) {
        auto found = byStoredName.constFind(type->category);
        if (found == byStoredName.cend())
            found = byStoredName.insert(
                    type->category, int(categories.indexOf(CFBDBlockLibrary::categoryName(*type))));
        if (found.value() >= 0)
            grouping.blocks[found.value()].append(type);
    }
    return grouping;
}

} // namespace

CFBDLibraryModel::CFBDLibraryModel(const CFBDDiagramModel *document, QObject *parent)
    : QAbstractItemModel(parent), m_document(document)
{
    const Grouping &grouping = libraryGrouping();
    m_categories = QStringList(tr("All Blocks")) + grouping.categories;
    m_blocks.append(grouping.all);
    m_blocks.append(grouping.blocks);
    // Last: every kind of element that is not a block.
    m_categories.append(tr("Elements"));
    QVector<const CFBDBlockType *> elements;
    for (const CFBDBlockType &type : CFBDNewElement::types())
        elements.append(&type);
    m_blocks.append(elements);
    m_projectTypes = CFBDProject::of(document->diagram()).blockTypes();
    connect(document, &CFBDDiagramModel::modelReset, this, &CFBDLibraryModel::followProject);
    // An interface change or a POU rename swaps the project in a step of
    // its own, with no reset: the library offers the pins from then on.
    connect(document, &CFBDDiagramModel::changeEnded, this, &CFBDLibraryModel::followProject);
}

void CFBDLibraryModel::followProject()
{
    const QVector<CFBDBlockType> next = CFBDProject::of(m_document->diagram()).blockTypes();
    if (sameTypes(m_projectTypes, next))
        return;
    const QModelIndex all = createIndex(0, 0, topRow);
    const int first = m_blocks.first().size();
    if (!m_projectTypes.isEmpty()) {
        beginRemoveRows(all, first, first + m_projectTypes.size() - 1);
        m_projectTypes.clear();
        endRemoveRows();
    }
    if (!next.isEmpty()) {
        beginInsertRows(all, first, first + next.size() - 1);
        m_projectTypes = next;
        endInsertRows();
    }
}

QMimeData *CFBDLibraryModel::mimeDataFor(const QString &typeName)
{
    auto *data = new QMimeData;
    data->setData(CFBDDiagramScene::blockMimeType(), typeName.toUtf8());
    return data;
}

const CFBDBlockType *CFBDLibraryModel::typeAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.internalId() == topRow)
        return nullptr;
    const int category = int(index.internalId()) - 1;
    const QVector<const CFBDBlockType *> &blocks = m_blocks.at(category);
    if (index.row() < blocks.size())
        return blocks.at(index.row());
    return &m_projectTypes.at(index.row() - blocks.size());
}

QModelIndex CFBDLibraryModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : topRow);
}

QModelIndex CFBDLibraryModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == topRow)
        return QModelIndex();
    return createIndex(int(child.internalId()) - 1, 0, topRow);
}

int CFBDLibraryModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_categories.size();
    if (parent.internalId() != topRow || parent.column() != 0)
        return 0;
    return m_blocks.at(parent.row()).size() + (parent.row() == 0 ? m_projectTypes.size() : 0);
}

int CFBDLibraryModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CFBDLibraryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const CFBDBlockType *type = typeAt(index);
    if (!type)
        return role == Qt::DisplayRole ? m_categories.at(index.row()) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        if (index.row() >= m_blocks.at(index.parent().row()).size())
            return tr("%1 (project)").arg(type->typeName);
        if (type->kind == CFBDBlockType::Variable)
            return CFBDNewElement::title(type->elementKind);
        return type->typeName;
    case Qt::ToolTipRole:
        if (type->kind == CFBDBlockType::Variable)
            return CFBDNewElement::description(type->elementKind);
        return describe(*type);
    case TypeNameRole:
        return type->typeName;
    }
    return QVariant();
}

Qt::ItemFlags CFBDLibraryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (!typeAt(index))
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled
            | Qt::ItemNeverHasChildren;
}

QStringList CFBDLibraryModel::mimeTypes() const
{
    return {CFBDDiagramScene::blockMimeType()};
}

QMimeData *CFBDLibraryModel::mimeData(const QModelIndexList &indexes) const
{
    for (const QModelIndex &index : indexes) {
        if (const CFBDBlockType *type = typeAt(index))
            return mimeDataFor(type->typeName);
    }
    return nullptr;
}
