#ifndef CFBDLIBRARYPANEL_H
#define CFBDLIBRARYPANEL_H

#include "fbd_editor_global.h"

#include <QtWidgets/qwidget.h>

class CFBDBlockList;
class CFBDDiagramModel;
class CFBDLibraryFilter;
class CFBDLibraryModel;
class QComboBox;
class QLineEdit;

// The block library page: a category box, a search field that filters as
// you type, and the list, all on one library model. A block is placed by
// dragging it out, by a double-click or by Enter; the panel only asks, the
// window places.
class FBD_EDITOR_EXPORT CFBDLibraryPanel : public QWidget
{
    Q_OBJECT

public:
    explicit CFBDLibraryPanel(const CFBDDiagramModel *document, QWidget *parent = nullptr);

    // Empty while there is no diagram to place into.
    void setAvailable(bool available);
    CFBDBlockList *list() const { return m_list; }
    CFBDLibraryModel *libraryModel() const { return m_model; }
    CFBDLibraryFilter *filter() const { return m_filter; }

signals:
    void placeRequested(const QString &typeName);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCategory();
    void search(const QString &text);

    CFBDLibraryModel *m_model;
    CFBDLibraryFilter *m_filter;
    QComboBox *m_category;
    QLineEdit *m_search;
    CFBDBlockList *m_list;
    bool m_available = false;
};

#endif // CFBDLIBRARYPANEL_H
