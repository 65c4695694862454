#include "panels/cfbdvariablemodel.h"

#include "commands/cfbddiagrameditor.h"
#include "document/cfbddiagrammodel.h"
#include "rules/cfbddeclarationrules.h"

#include <QtCore/qset.h>

#include <algorithm>

CFBDVariableModel::CFBDVariableModel(CFBDDiagramEditor *editor, QObject *parent)
    : CFBDRowsModel<CFBDVariable>(parent), m_editor(editor), m_editable(editor->isReadWrite())
{
    const CFBDDiagramModel *document = editor->model();
    resetRows(document->diagram().variables);
    connect(document, &CFBDDiagramModel::modelReset, this,
            [this, document] { resetRows(document->diagram().variables); });
    connect(document, &CFBDDiagramModel::variablesChanged, this,
            [this, document] { follow(document->diagram().variables); });
    connect(editor, &CFBDDiagramEditor::readWriteChanged, this, [this](bool editable) {
        m_editable = editable;
        // The flags changed; views repaint and ask again.
        if (!rows().isEmpty())
            emit dataChanged(index(0, 0), index(rows().size() - 1, ColumnCount - 1));
        emit editableChanged(editable);
    });
    connect(this, &CFBDVariableModel::refused, editor, &CFBDDiagramEditor::refused);
}

QStringList CFBDVariableModel::typeChoices() const
{
    return CFBDDeclarationRules::typeChoices(m_editor->model()->diagram());
}

QString CFBDVariableModel::sectionName(CFBDVariable::Section section)
{
    switch (section) {
    case CFBDVariable::Input:
        return tr("Input");
    case CFBDVariable::Output:
        return tr("Output");
    case CFBDVariable::InOut:
        return tr("In/out");
    case CFBDVariable::Local:
        return tr("Local");
    case CFBDVariable::External:
        return tr("External");
    case CFBDVariable::Temp:
        return tr("Temporary");
    case CFBDVariable::Global:
        return tr("Global");
    }
    return QString();
}

QVector<CFBDVariable::Section> CFBDVariableModel::sections(const QString &pouType)
{
    QVector<CFBDVariable::Section> offered {CFBDVariable::Input,    CFBDVariable::Output,
                                            CFBDVariable::InOut,    CFBDVariable::Local,
                                            CFBDVariable::External, CFBDVariable::Temp};
    if (pouType.isEmpty() || pouType.compare(QLatin1String("program"), Qt::CaseInsensitive) == 0)
        offered.append(CFBDVariable::Global);
    return offered;
}

QVector<CFBDVariable::Section> CFBDVariableModel::offeredSections() const
{
    return sections(m_editor->model()->diagram().pouType);
}

int CFBDVariableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CFBDVariableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const CFBDVariable &variable = rows().at(index.row());
    if (index.column() == RetainColumn || index.column() == ConstantColumn) {
        if (role != Qt::CheckStateRole)
            return QVariant();
        const bool on = index.column() == RetainColumn ? variable.retain : variable.constant;
        return on ? Qt::Checked : Qt::Unchecked;
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    switch (index.column()) {
    case SectionColumn:
        return sectionName(variable.section);
    case NameColumn:
        return variable.name;
    case TypeColumn:
        return variable.type;
    case LocationColumn:
        return variable.location;
    case InitialColumn:
        return variable.initialValue;
    case CommentColumn:
        return variable.comment;
    }
    return QVariant();
}

QVariant CFBDVariableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QStringList headings = {tr("Section"),       tr("Name"),   tr("Type"),     tr("Location"),
                                  tr("Initial value"), tr("RETAIN"), tr("CONSTANT"), tr("Comment")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= headings.size())
        return QVariant();
    return headings.at(section);
}

Qt::ItemFlags CFBDVariableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const CFBDVariable::Section section = rows().at(index.row()).section;
    if (index.column() == RetainColumn || index.column() == ConstantColumn) {
        const bool takes = index.column() == RetainColumn
                ? CFBDDeclarationRules::mayRetain(section)
                : CFBDDeclarationRules::mayBeConstant(section);
        if (isEditable() && takes)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    if (isEditable())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CFBDVariableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const bool checkBox = index.column() == RetainColumn || index.column() == ConstantColumn;
    if (!index.isValid() || role != (checkBox ? Qt::CheckStateRole : Qt::EditRole))
        return false;
    QVector<CFBDVariable> edited = rows();
    if (!edit(&edited[index.row()], index.column(), value))
        return false;
    return offer(edited);
}

bool CFBDVariableModel::edit(CFBDVariable *variable, int column, const QVariant &value)
{
    const CFBDDiagram &diagram = m_editor->model()->diagram();
    const QString text = value.toString().trimmed();
    QString why;
    switch (column) {
    case SectionColumn: {
        // Typed as the panel shows it ("Input", "In/out", ...), in any case.
        const QVector<CFBDVariable::Section> all = sections(diagram.pouType);
        const auto known = std::find_if(all.cbegin(), all.cend(), [&text](auto section) {
            return sectionName(section).compare(text, Qt::CaseInsensitive) == 0;
        });
        if (known == all.cend())
            return false;
        variable->section = *known;
        // What the new section does not take goes.
        variable->retain = variable->retain && CFBDDeclarationRules::mayRetain(*known);
        variable->constant = variable->constant && CFBDDeclarationRules::mayBeConstant(*known);
        break;
    }
    case NameColumn:
        variable->name = text;
        break;
    case TypeColumn: {
        QString spelled;
        why = CFBDDeclarationRules::checkType(text, diagram, &spelled);
        variable->type = spelled;
        // A value or an address the new type does not fit is refused
        // with the type.
        if (why.isEmpty())
            why = CFBDDeclarationRules::checkLocationFits(*variable);
        if (why.isEmpty())
            why = CFBDDeclarationRules::checkInitialValue(*variable, diagram);
        break;
    }
    case LocationColumn:
        why = CFBDDeclarationRules::checkLocation(text, &variable->location);
        if (why.isEmpty())
            why = CFBDDeclarationRules::checkLocationFits(*variable);
        break;
    case InitialColumn:
        variable->initialValue = text;
        why = CFBDDeclarationRules::checkInitialValue(*variable, diagram);
        break;
    case RetainColumn:
        variable->retain = value.toInt() == Qt::Checked;
        break;
    case ConstantColumn:
        variable->constant = value.toInt() == Qt::Checked;
        break;
    case CommentColumn:
        variable->comment = value.toString();
        break;
    }
    if (why.isEmpty() && (column == RetainColumn || column == ConstantColumn))
        why = CFBDDeclarationRules::check(*variable, diagram);
    if (why.isEmpty())
        return true;
    emit refused(tr("Not changed: %1").arg(why));
    return false;
}

bool CFBDVariableModel::addVariable(CFBDVariable::Section section)
{
    QSet<QString> taken;
    for (const CFBDVariable &variable : rows())
        taken.insert(variable.name.toUpper());
    CFBDVariable variable;
    for (int n = 1;; ++n) {
        variable.name = QStringLiteral("Var%1").arg(n);
        if (!taken.contains(variable.name.toUpper()))
            break;
    }
    variable.section = section;
    variable.type = QStringLiteral("BOOL");
    QVector<CFBDVariable> edited = rows();
    edited.append(variable);
    return offer(edited);
}

bool CFBDVariableModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rows().size())
        return false;
    QVector<CFBDVariable> edited = rows();
    edited.remove(row, count);
    return offer(edited);
}

bool CFBDVariableModel::offer(const QVector<CFBDVariable> &edited)
{
    // A cell closed without a change is no edit and no undo step.
    if (edited == rows())
        return true;
    // The rows change when the document says so, through follow().
    return m_editor->setVariables(edited);
}
