#ifndef CFBDLIBRARYPANEL_H
#define CFBDLIBRARYPANEL_H

#include "document/cfbdblocktype.h"
#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDBlockList;
class QComboBox;
class QLineEdit;

// The block library page: a category box, a search field that filters as
// you type, and the list. A block is placed by dragging it out, by a
// double-click or by Enter; the panel only asks, the window places.
class FBD_EDITOR_EXPORT CFBDLibraryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDLibraryPanel(QWidget *parent = nullptr);

    // Empty while there is no diagram to place into.
    void setAvailable(bool available);
    // The open project's own functions and function blocks, under All Blocks.
    void setProjectTypes(const QVector<CFBDBlockType> &types);
    CFBDBlockList *list() const { return m_list; }

signals:
    void placeRequested(const QString &typeName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refill();
    void filter();

    QComboBox *m_category;
    QLineEdit *m_search;
    CFBDBlockList *m_list;
    bool m_available = false;
};

#endif // CFBDLIBRARYPANEL_H
