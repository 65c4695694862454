#include "panels/cfbdprojectmodel.h"

#include "document/cfbddiagrammodel.h"

#include <QtGui/qfont.h>

#include <algorithm>

namespace {

QString pouTypeText(const QString &pouType)
{
    if (pouType == QLatin1String("functionBlock"))
        return CFBDProjectModel::tr("function block");
    if (pouType == QLatin1String("function"))
        return CFBDProjectModel::tr("function");
    return pouType == QLatin1String("program") ? CFBDProjectModel::tr("program") : pouType;
}

bool samePous(const QVector<CFBDProject::Pou> &a, const QVector<CFBDProject::Pou> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto &x, const auto &y) {
        return x.name == y.name && x.pouType == y.pouType && x.languages == y.languages;
    });
}

bool sameBodies(const QVector<CFBDProject::Body> &a, const QVector<CFBDProject::Body> &b)
{
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const auto &x, const auto &y) {
        return x.pou == y.pou && x.owner == y.owner && x.ownerName == y.ownerName
                && x.language == y.language;
    });
}

} // namespace

CFBDProjectModel::CFBDProjectModel(const CFBDDiagramModel *document, QObject *parent)
    : QAbstractItemModel(parent), m_document(document)
{
    connect(document, &CFBDDiagramModel::modelReset, this, &CFBDProjectModel::follow);
    // The tree follows every change, not only another diagram.
    connect(document, &CFBDDiagramModel::changeEnded, this, &CFBDProjectModel::follow);
    follow();
}

void CFBDProjectModel::follow()
{
    const CFBDDiagram &diagram = m_document->diagram();
    const CFBDProject next = CFBDProject::of(diagram);
    Shape shape {next.pous(), next.bodies(), next.dataTypes()};
    int current = next.isNull() ? -1 : diagram.body;
    // A diagram not yet saved as a project file is already the one POU it
    // will be saved as.
    const bool lone = next.isNull() && !diagram.name.isEmpty();
    if (lone) {
        const QString name = diagram.pouName.isEmpty() ? diagram.name : diagram.pouName;
        const QString type
                = diagram.pouType.isEmpty() ? QStringLiteral("program") : diagram.pouType;
        shape.pous = {{name, type, {QStringLiteral("FBD")}}};
        CFBDProject::Body body;
        body.pou = 0;
        body.language = QStringLiteral("FBD");
        shape.bodies = {body};
        current = 0;
    }
    const bool shown = !next.isNull() || lone;
    if (!sameShape(shape, shown)) {
        beginResetModel();
        m_project = next;
        m_pous = shape.pous;
        m_bodies = shape.bodies;
        m_dataTypes = shape.dataTypes;
        m_shown = shown;
        m_current = current;
        build();
        endResetModel();
        emit currentBodyChanged(current);
        return;
    }
    m_project = next;
    const int was = m_current;
    if (was == current)
        return;
    m_current = current;
    // The rows that lose their bold and those that gain it.
    for (int body : {was, current}) {
        const QModelIndex row = indexOfBody(body);
        if (!row.isValid())
            continue;
        emit dataChanged(row, row.siblingAtColumn(LanguageColumn), {Qt::FontRole});
        const QModelIndex pou = row.parent();
        emit dataChanged(pou, pou, {Qt::FontRole});
    }
    emit currentBodyChanged(current);
}

bool CFBDProjectModel::sameShape(const Shape &other, bool shown) const
{
    if (!m_shown || !shown)
        return m_shown == shown;
    return samePous(m_pous, other.pous) && sameBodies(m_bodies, other.bodies)
            && m_dataTypes == other.dataTypes;
}

void CFBDProjectModel::build()
{
    m_nodes.clear();
    m_top.clear();
    m_bodyNode.fill(-1, m_bodies.size());
    m_pouBody.fill(-1, m_pous.size());
    if (!m_shown)
        return;
    auto add = [this](Node::Kind kind, int parent, int item) {
        const int node = m_nodes.size();
        m_nodes.append({kind, parent, 0, item, {}});
        // Taken after the append, which may move the nodes.
        QVector<int> &siblings = parent < 0 ? m_top : m_nodes[parent].children;
        m_nodes[node].row = siblings.size();
        siblings.append(node);
        return node;
    };
    const int pous = add(Node::PouGroup, -1, -1);
    QVector<int> pouNode(m_pous.size());
    for (int p = 0; p < m_pous.size(); ++p)
        pouNode[p] = add(Node::Pou, pous, p);
    for (int b = 0; b < m_bodies.size(); ++b) {
        const CFBDProject::Body &body = m_bodies.at(b);
        if (body.pou < 0 || body.pou >= m_pous.size())
            continue;
        m_bodyNode[b] = add(Node::Body, pouNode.at(body.pou), b);
        // The POU's row opens its own body.
        if (body.owner == CFBDProject::Body::PouBody && m_pouBody.at(body.pou) < 0)
            m_pouBody[body.pou] = b;
    }
    if (!m_dataTypes.isEmpty()) {
        const int types = add(Node::TypeGroup, -1, -1);
        for (int t = 0; t < m_dataTypes.size(); ++t)
            add(Node::DataType, types, t);
    }
}

QModelIndex CFBDProjectModel::indexOfNode(int node, int column) const
{
    if (node < 0 || node >= m_nodes.size())
        return QModelIndex();
    return createIndex(m_nodes.at(node).row, column, quintptr(node));
}

QModelIndex CFBDProjectModel::indexOfBody(int body) const
{
    return indexOfNode(m_bodyNode.value(body, -1));
}

QModelIndex CFBDProjectModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    const QVector<int> &rows
            = parent.isValid() ? m_nodes.at(int(parent.internalId())).children : m_top;
    return indexOfNode(rows.at(row), column);
}

QModelIndex CFBDProjectModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return QModelIndex();
    return indexOfNode(m_nodes.at(int(child.internalId())).parent);
}

int CFBDProjectModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_top.size();
    return parent.column() == 0 ? m_nodes.at(int(parent.internalId())).children.size() : 0;
}

int CFBDProjectModel::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

QVariant CFBDProjectModel::text(const Node &node, int column) const
{
    switch (node.kind) {
    case Node::PouGroup:
        return column == NameColumn ? tr("POUs") : QVariant();
    case Node::TypeGroup:
        return column == NameColumn ? tr("Data types") : QVariant();
    case Node::DataType:
        if (column == NameColumn)
            return m_dataTypes.at(node.item);
        return column == TypeColumn ? tr("data type") : QVariant();
    case Node::Pou: {
        const CFBDProject::Pou &pou = m_pous.at(node.item);
        if (column == NameColumn)
            return pou.name;
        return column == TypeColumn ? pouTypeText(pou.pouType)
                                    : pou.languages.join(QStringLiteral(", "));
    }
    case Node::Body:
        break;
    }
    const CFBDProject::Body &body = m_bodies.at(node.item);
    if (column == LanguageColumn)
        return body.language;
    switch (body.owner) {
    case CFBDProject::Body::ActionBody:
        return column == NameColumn ? body.ownerName : tr("action");
    case CFBDProject::Body::TransitionBody:
        return column == NameColumn ? body.ownerName : tr("transition");
    case CFBDProject::Body::PouBody:
        break;
    }
    return column == NameColumn ? m_pous.at(body.pou).name : tr("body");
}

QVariant CFBDProjectModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const Node &node = m_nodes.at(int(index.internalId()));
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return text(node, index.column());
    case BodyRole:
        // The diagram not yet saved as a project has no body to go to.
        if (m_project.isNull())
            return QVariant();
        if (node.kind == Node::Body)
            return node.item;
        if (node.kind == Node::Pou && m_pouBody.at(node.item) >= 0)
            return m_pouBody.at(node.item);
        return QVariant();
    case Qt::ToolTipRole:
        if (node.kind != Node::Body || index.column() != NameColumn)
            return QVariant();
        if (m_project.isNull())
            return tr("The open diagram, not yet saved as a project file");
        if (m_project.isFbd(node.item))
            return tr("Double-click to edit %1").arg(m_project.bodyTitle(node.item));
        if (m_project.isKeptOnly(node.item))
            return tr("%1: kept as it is, not edited here").arg(m_bodies.at(node.item).language);
        return tr("Double-click to read (read-only)");
    case Qt::FontRole: {
        const bool current = m_current >= 0
                && ((node.kind == Node::Body && node.item == m_current)
                    || (node.kind == Node::Pou && index.column() == NameColumn
                        && m_bodies.value(m_current).pou == node.item));
        if (!current)
            return QVariant();
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    }
    return QVariant();
}

QVariant CFBDProjectModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QStringList headings = {tr("Name"), tr("Type"), tr("Language")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= headings.size())
        return QVariant();
    return headings.at(section);
}

Qt::ItemFlags CFBDProjectModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Node &node = m_nodes.at(int(index.internalId()));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (node.kind == Node::Body || node.kind == Node::DataType)
        flags |= Qt::ItemNeverHasChildren;
    if (isRenamable(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CFBDProjectModel::isRenamable(const QModelIndex &index) const
{
    // A diagram not yet saved as a project has no POU to rename but its own.
    return index.isValid() && index.column() == NameColumn && !m_project.isNull()
            && m_nodes.at(int(index.internalId())).kind == Node::Pou;
}

bool CFBDProjectModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !isRenamable(index))
        return false;
    const QString from = m_pous.at(m_nodes.at(int(index.internalId())).item).name;
    const QString to = value.toString().trimmed();
    if (to != from)
        emit pouRenameAsked(from, to);
    return false;
}
