/*
 * Shows the level check's findings as a list and leads from a finding to its place in the grid or
 * the memo. Results pass through showProblems(), which keeps the problems, the memo revision they
 * belong to and one list row per problem, in the same order. Clicks use that order to find the
 * problem again, and the export warning uses the revision to decide whether the kept result still
 * holds.
 */
#include "window/ProblemsTab.h"

#include "window/PageLinks.h"

#include "levelfile/LevelCheck.h"
#include "session/MapSession.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/QtText.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace mapwright {

using namespace toolkit;

ProblemsTab::ProblemsTab(MapSession& state, QTabWidget& pages, QTableView& objects, QPlainTextEdit& memoLevel)
    : QWidget(&pages), state_(state), pages_(pages), objects_(objects), memoLevel_(memoLevel) {
    setObjectName("TabSheetProblems");
    ListBoxProblems = new QListWidget(this);
    ListBoxProblems->setObjectName("ListBoxProblems");
    ListBoxProblems->setAccessibleName("Problems");
    ListBoxProblems->setUniformItemSizes(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListBoxProblems);
    connect(ListBoxClicks::attach(ListBoxProblems), &ListBoxClicks::clicked, this,
            &ProblemsTab::ListBoxProblemsClick);
    // No count until a level has been checked.
    pages_.addTab(this, "Problems");
}

void ProblemsTab::checkGenerated(const LevelScriptWriter& writer) {
    showProblems(check_.check(state_.document, state_.options, state_.derived, writer));
}

void ProblemsTab::showProblems(std::vector<Problem> problems) {
    problems_ = std::move(problems);
    // Taken now, so the memo must already hold the checked text when this runs; text set
    // afterwards would make the result count as outdated.
    checkedRevision_ = memoLevel_.document()->revision();
    ListBoxProblems->clear();
    const QIcon error = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (const auto& problem : problems_) {
        const bool isError = problem.severity == Problem::Severity::Error;
        ListBoxProblems->addItem(new QListWidgetItem(
            isError ? error : warning, (isError ? "Error: " : "Warning: ") + toQt(problem.message)));
    }
    // The tab is looked up by its widget, so its position may change; a check that finds nothing
    // shows "Problems (0)".
    pages_.setTabText(pages_.indexOf(this), QString("Problems (%1)").arg(problems_.size()));
}

std::size_t ProblemsTab::errorCount(const std::vector<Problem>& problems) const {
    return static_cast<std::size_t>(
        std::count_if(problems.begin(), problems.end(),
                      [](const Problem& problem) { return problem.severity == Problem::Severity::Error; }));
}

void ProblemsTab::warnAfterExport(QLabel& status) {
    // The kept result counts only while the memo's revision is unchanged. If it was 12 at the
    // check and is 13 now, the text is checked afresh, while the list goes on showing the older
    // result. Before a first check the stored -1 matches no revision.
    const std::size_t errors = memoLevel_.document()->revision() == checkedRevision_
                                   ? errorCount(problems_)
                                   : errorCount(LevelCheck::checkText(memoText(&memoLevel_)));
    if (errors == 0)
        return;
    const std::string count = std::to_string(errors) + (errors == 1 ? " error" : " errors");
    state_.log.add("Warning: the exported level has " + count +
                   "; the game will not load it (see the Problems tab)");
    status.setText(toQt("Exported with " + count));
}

void ProblemsTab::ListBoxProblemsClick() {
    const int at = ListBoxProblems->currentRow();
    if (at < 0 || static_cast<std::size_t>(at) >= problems_.size())
        return;
    const Problem& problem = problems_[static_cast<std::size_t>(at)];
    // The memo line is the fallback for a problem that names no rows or whose rows have left the
    // grid; a line of 0 then shows nothing.
    if (!showRows(pages_, objects_, problem.rows))
        showLevelLine(pages_, memoLevel_, problem.line);
}

} // namespace mapwright
