#include "panels/cfbdproblempanel.h"

#include <QtWidgets/qheaderview.h>

namespace {

const int idRole = Qt::UserRole + 1;

} // namespace

CFBDProblemPanel::CFBDProblemPanel(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("problemList"));
    setHeaderLabels({tr("Severity"), tr("Problem"), tr("Element")});
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(1, QHeaderView::Stretch);
    // Single click too: a problem is there to be looked at.
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const qint64 id = item->data(0, idRole).toLongLong();
        if (id >= 0)
            emit elementWanted(id);
    });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const qint64 id = item->data(0, idRole).toLongLong();
        if (id >= 0)
            emit elementWanted(id);
    });
}

void CFBDProblemPanel::showProblems(const QVector<CFBDProblem> &problems)
{
    m_problems = problems;
    clear();
    // Made apart and handed over at once: a check of a large diagram lists
    // thousands, which one insertion each would make slow.
    QList<QTreeWidgetItem *> items;
    items.reserve(problems.size());
    for (const CFBDProblem &problem : problems) {
        auto *item = new QTreeWidgetItem;
        items.append(item);
        const bool error = problem.severity == CFBDProblem::Error;
        item->setText(0, error ? tr("Error") : tr("Warning"));
        item->setForeground(0, error ? QColor(0xb0, 0x20, 0x20) : QColor(0x9a, 0x6a, 0x00));
        item->setText(1, problem.text);
        item->setToolTip(1, problem.text);
        item->setText(2, problem.elementId >= 0 ? QString::number(problem.elementId) : QString());
        item->setData(0, idRole, problem.elementId);
    }
    addTopLevelItems(items);
    resizeColumnToContents(0);
}

QString CFBDProblemPanel::summary() const
{
    int errors = 0;
    for (const CFBDProblem &problem : m_problems)
        errors += problem.severity == CFBDProblem::Error;
    const int warnings = m_problems.size() - errors;
    if (m_problems.isEmpty())
        return tr("Check: no problems");
    return tr("Check: %n error(s)", nullptr, errors) + tr(", %n warning(s)", nullptr, warnings);
}
