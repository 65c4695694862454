#include "panels/cfbdproblemmodel.h"

#include "document/cfbddiagrammodel.h"
#include "panels/cfbdbackgroundcheck.h"
#include "rules/cfbddiagramcheck.h"
#include "st/cfbdstparser.h"

#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qwidget.h>

namespace {

// Up to this many elements a check is quick enough to follow each edit at
// once; beyond, edits in quick succession share one check.
const int quickCheckElements = 500;
const int slowCheckDelay = 300;

} // namespace

CFBDProblemModel::CFBDProblemModel(const CFBDDiagramModel *document, QObject *parent)
    : CFBDRowsModel<CFBDProblem>(parent), m_document(document), m_recheck(new QTimer(this)),
      m_background(new CFBDBackgroundCheck(this))
{
    m_recheck->setObjectName(QStringLiteral("problemRecheckTimer"));
    m_recheck->setSingleShot(true);
    connect(m_recheck, &QTimer::timeout, this, &CFBDProblemModel::check);
    connect(m_background, &CFBDBackgroundCheck::found, this,
            [this](const QVector<CFBDProblem> &found) {
                follow(found);
                emit problemsChanged();
            });
    connect(document, &CFBDDiagramModel::modelReset, this, [this] {
        m_recheck->stop();
        m_background->forget();
        if (rows().isEmpty())
            return;
        resetRows({});
        emit problemsChanged();
    });
    connect(document, &CFBDDiagramModel::changeAboutToBegin, this, [this] { ++m_openChanges; });
    connect(document, &CFBDDiagramModel::changeEnded, this, [this] {
        if (m_openChanges > 0 && --m_openChanges == 0)
            dropGone();
        m_background->forget();
        m_recheck->start(m_document->diagram().elements.size() > quickCheckElements ? slowCheckDelay
                                                                                    : 0);
    });
    // No row may point at an element that is gone, not even until the
    // next check. The rows of all the elements one change removes go in one
    // pass when it ends, so that deleting thousands is not thousands of passes.
    connect(document, &CFBDDiagramModel::elementRemoved, this, [this](qint64 id) {
        m_gone.insert(id);
        if (m_openChanges == 0)
            dropGone();
    });
}

void CFBDProblemModel::dropGone()
{
    if (m_gone.isEmpty())
        return;
    QVector<CFBDProblem> kept;
    for (const CFBDProblem &problem : rows()) {
        if (!m_gone.contains(problem.elementId))
            kept.append(problem);
    }
    m_gone.clear();
    if (kept.size() == rows().size())
        return;
    follow(kept);
    emit problemsChanged();
}

void CFBDProblemModel::check()
{
    m_recheck->stop();
    m_background->forget();
    follow(CFBDDiagramCheck::check(m_document->diagram()));
    emit problemsChanged();
}

void CFBDProblemModel::checkOpened()
{
    if (m_document->diagram().elements.size() <= quickCheckElements)
        return check();
    m_recheck->stop();
    m_background->start(m_document->diagram());
}

void CFBDProblemModel::checkWhenIdle()
{
    if (m_recheck->isActive())
        m_recheck->start(0);
}

bool CFBDProblemModel::isCheckPending() const
{
    return m_recheck->isActive() || m_background->isRunning();
}

void CFBDProblemModel::checkText(const QString &stText)
{
    m_recheck->stop();
    m_background->forget();
    CFBDStStatement::List statements;
    CFBDStError error;
    QVector<CFBDProblem> found;
    if (!CFBDStParser::parse(stText, &statements, &error))
        found.append({CFBDProblem::Error, -1, error.text()});
    follow(found);
    emit problemsChanged();
}

void CFBDProblemModel::addProblems(const QVector<CFBDProblem> &more)
{
    QVector<CFBDProblem> next = rows();
    for (const CFBDProblem &problem : more) {
        if (!next.contains(problem))
            next.append(problem);
    }
    follow(next);
    emit problemsChanged();
}

QSet<qint64> CFBDProblemModel::elementsInError() const
{
    QSet<qint64> errors;
    for (const CFBDProblem &problem : rows()) {
        if (problem.severity == CFBDProblem::Error)
            errors.insert(problem.elementId);
    }
    return errors;
}

QString CFBDProblemModel::summary() const
{
    int errors = 0;
    for (const CFBDProblem &problem : rows())
        errors += problem.severity == CFBDProblem::Error;
    const int warnings = rows().size() - errors;
    if (rows().isEmpty())
        return tr("Check: no problems");
    return tr("Check: %n error(s)", nullptr, errors) + tr(", %n warning(s)", nullptr, warnings);
}

const CFBDStyle &CFBDProblemModel::style() const
{
    const auto *view = qobject_cast<const QWidget *>(QObject::parent());
    const QPalette palette = view ? view->palette() : QGuiApplication::palette();
    if (!m_styled || palette.cacheKey() != m_paletteKey) {
        m_style = CFBDStyle::fromPalette(palette);
        m_paletteKey = palette.cacheKey();
        m_styled = true;
    }
    return m_style;
}

int CFBDProblemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CFBDProblemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const CFBDProblem &problem = rows().at(index.row());
    const bool error = problem.severity == CFBDProblem::Error;
    if (role == ElementIdRole)
        return problem.elementId;
    switch (index.column()) {
    case SeverityColumn:
        if (role == Qt::DisplayRole)
            return error ? tr("Error") : tr("Warning");
        if (role == Qt::ForegroundRole)
            return style().colour(error ? CFBDStyle::ErrorText : CFBDStyle::WarningText);
        break;
    case TextColumn:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return problem.text;
        break;
    case ElementColumn:
        if (role == Qt::DisplayRole)
            return problem.elementId >= 0 ? QString::number(problem.elementId) : QString();
        break;
    }
    return QVariant();
}

QVariant CFBDProblemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    const QStringList headings = {tr("Severity"), tr("Problem"), tr("Element")};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section >= headings.size())
        return QVariant();
    return headings.at(section);
}

Qt::ItemFlags CFBDProblemModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
