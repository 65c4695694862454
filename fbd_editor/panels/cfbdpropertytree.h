#ifndef CFBDPROPERTYTREE_H
#define CFBDPROPERTYTREE_H

#include "document/cfbdpinref.h"

#include <QtWidgets/qtreewidget.h>

class CFBDDiagram;
class CFBDNameDelegate;
struct CFBDVariable;
struct CFBDElement;
struct CFBDPin;
struct CFBDWire;

// The property panel: what the selected element is, its instance name
// (editable while editing is permitted), position, execution order and
// pins with their qualifiers; a pin's row has the pin's context menu.
// Grey and empty while nothing is selected.
class CFBDPropertyTree : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CFBDPropertyTree(QWidget *parent = nullptr);

    void showNothing();
    void showElement(const CFBDElement &element, bool editable);
    void showWire(const CFBDDiagram &diagram, const CFBDWire &wire);
    qint64 shownId() const { return m_id; }
    // Opens the name row for typing.
    void editName();
    // What a variable's expression may be completed from: the declared names.
    void setCompletions(const QVector<CFBDVariable> &variables);

signals:
    void nameEdited(qint64 id, const QString &name);
    // A right click on a pin's row, at a global point.
    void pinMenuWanted(const CFBDPinRef &pin, const QPoint &at);

private:
    QTreeWidgetItem *addRow(const QString &heading, const QStringList &values);
    // What a pin row says: name, type and qualifiers.
    static QString pinLine(const CFBDPin &pin);
    void setGrey(bool grey);

    QTreeWidgetItem *m_nameItem = nullptr;
    qint64 m_id = -1;
    bool m_variableShown = false;
    CFBDNameDelegate *m_delegate;
    bool m_filling = false;
};

#endif // CFBDPROPERTYTREE_H
