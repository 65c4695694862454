#include "panels/cfbdpropertytree.h"

#include "commands/cfbdnewelement.h"
#include "document/cfbddiagram.h"
#include "document/cfbdvariable.h"
#include "panels/cfbdnamedelegate.h"
#include "rules/cfbdblockdescription.h"
#include "rules/cfbdblocklibrary.h"

#include <QtWidgets/qheaderview.h>

namespace {

// Where a pin row's pin is kept: its side and index.
const int pinSideRole = Qt::UserRole + 1;
const int pinIndexRole = Qt::UserRole + 2;

} // namespace

CFBDPropertyTree::CFBDPropertyTree(QWidget *parent)
    : QTreeWidget(parent), m_delegate(new CFBDNameDelegate(this))
{
    setItemDelegate(m_delegate);
    setObjectName(QStringLiteral("propertyTree"));
    setColumnCount(1);
    setHeaderLabels({tr("Property")});
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::SelectedClicked);
    setGrey(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        const QTreeWidgetItem *item = itemAt(at);
        if (!item || m_id < 0 || !item->data(0, pinIndexRole).isValid())
            return;
        CFBDPinRef pin;
        pin.elementId = m_id;
        pin.output = item->data(0, pinSideRole).toBool();
        pin.index = item->data(0, pinIndexRole).toInt();
        emit pinMenuWanted(pin, viewport()->mapToGlobal(at));
    });
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item) {
        if (!m_filling && item == m_nameItem)
            emit nameEdited(m_id, item->text(0));
    });
}

void CFBDPropertyTree::setGrey(bool grey)
{
    // Grey while nothing is selected, as the panel has nothing to edit: a
    // light grey on a light host, a shade lighter than the ground on a dark
    // one, where the light grey would glare and hide its text.
    // The palette handed down to the tree, not its own shaded copy.
    const QPalette given = parentWidget() ? parentWidget()->palette() : QPalette();
    const QColor &base = given.color(QPalette::Base);
    const QColor idle = base.lightness() > 127 ? QColor(0xe2, 0xe3, 0xe5) : base.lighter(140);
    QPalette shade = palette();
    shade.setColor(QPalette::Base, grey ? idle : base);
    setPalette(shade);
}

QTreeWidgetItem *CFBDPropertyTree::addRow(const QString &heading, const QStringList &values)
{
    auto *top = new QTreeWidgetItem(this, {heading});
    QFont bold = top->font(0);
    bold.setBold(true);
    top->setFont(0, bold);
    top->setFlags(Qt::ItemIsEnabled);
    QTreeWidgetItem *last = nullptr;
    for (const QString &value : values) {
        last = new QTreeWidgetItem(top, {value});
        last->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    top->setExpanded(true);
    return last;
}

void CFBDPropertyTree::showNothing()
{
    m_filling = true;
    m_nameItem = nullptr;
    m_id = -1;
    clear();
    setGrey(true);
    m_filling = false;
}

void CFBDPropertyTree::showElement(const CFBDElement &element, bool editable)
{
    m_filling = true;
    clear();
    setGrey(false);
    m_id = element.localId;
    const bool block = element.kind == CFBDElement::Block;
    m_variableShown = !block;
    m_delegate->setCompletions({});
    const CFBDBlockType *type = block ? CFBDBlockLibrary::find(element.typeName) : nullptr;
    QString kind;
    if (block)
        kind = type ? tr("%1 (%2)").arg(element.typeName, CFBDBlockLibrary::categoryName(*type))
                    : tr("%1 (not in the library)").arg(element.typeName);
    else
        kind = CFBDNewElement::title(element.kind);
    addRow(tr("Type"), {kind});
    const QString does = type ? CFBDBlockDescription::of(type->typeName) : QString();
    if (!does.isEmpty())
        addRow(tr("Description"), {does})->setToolTip(0, does);
    m_nameItem = addRow(block ? tr("Instance name") : CFBDNewElement::nameTitle(element.kind),
                        {element.name});
    // A comment's lines are edited on the canvas, not in one line here.
    if (editable && element.kind != CFBDElement::Comment)
        m_nameItem->setFlags(m_nameItem->flags() | Qt::ItemIsEditable);
    addRow(tr("Position"), {tr("x %1, y %2").arg(element.position.x()).arg(element.position.y())});
    if (element.kind != CFBDElement::Comment)
        addRow(tr("Execution order"),
               {element.executionOrderId > 0 ? QString::number(element.executionOrderId)
                                             : tr("by data flow")});
    for (int side = 0; side < 2; ++side) {
        const QVector<CFBDPin> &pins = side ? element.outputs : element.inputs;
        if (pins.isEmpty())
            continue;
        QStringList lines;
        for (const CFBDPin &pin : pins)
            lines.append(pinLine(pin));
        const QTreeWidgetItem *top = addRow(side ? tr("Outputs") : tr("Inputs"), lines)->parent();
        for (int i = 0; i < top->childCount(); ++i) {
            top->child(i)->setData(0, pinSideRole, side == 1);
            top->child(i)->setData(0, pinIndexRole, i);
        }
    }
    m_filling = false;
}

QString CFBDPropertyTree::pinLine(const CFBDPin &pin)
{
    QString line = pin.name.isEmpty() ? CFBDPinType::name(pin.type)
                                      : tr("%1 : %2").arg(pin.name, CFBDPinType::name(pin.type));
    if (pin.negated)
        line += tr(" (negated)");
    if (pin.edge == CFBDPin::Rising)
        line += tr(" (rising edge)");
    else if (pin.edge == CFBDPin::Falling)
        line += tr(" (falling edge)");
    if (pin.storage == CFBDPin::Set)
        line += tr(" (set)");
    else if (pin.storage == CFBDPin::Reset)
        line += tr(" (reset)");
    return line;
}

void CFBDPropertyTree::showWire(const CFBDDiagram &diagram, const CFBDWire &wire)
{
    m_filling = true;
    clear();
    setGrey(false);
    m_nameItem = nullptr;
    m_id = -1;
    auto end = [&](qint64 id, bool output, int index) {
        const CFBDElement *element = diagram.element(id);
        if (!element)
            return QString();
        const QVector<CFBDPin> &pins = output ? element->outputs : element->inputs;
        const QString owner = element->name.isEmpty() ? tr("%1 %2").arg(element->typeName).arg(id)
                                                      : element->name;
        const QString pin = index < pins.size() ? pins.at(index).name : QString();
        const QString type
                = index < pins.size() ? CFBDPinType::name(pins.at(index).type) : QString();
        return pin.isEmpty() ? tr("%1 : %2").arg(owner, type)
                             : tr("%1.%2 : %3").arg(owner, pin, type);
    };
    addRow(tr("Type"), {tr("Wire")});
    addRow(tr("From"), {end(wire.fromId, true, wire.fromPin)});
    addRow(tr("To"), {end(wire.toId, false, wire.toPin)});
    m_filling = false;
}

void CFBDPropertyTree::editName()
{
    if (m_nameItem && (m_nameItem->flags() & Qt::ItemIsEditable)) {
        setCurrentItem(m_nameItem);
        editItem(m_nameItem);
    }
}

void CFBDPropertyTree::setCompletions(const QVector<CFBDVariable> &variables)
{
    QStringList names;
    if (m_variableShown) {
        for (const CFBDVariable &variable : variables)
            names.append(variable.name);
    }
    m_delegate->setCompletions(names);
}
