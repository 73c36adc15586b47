#pragma once

#include "levelfile/LevelCheck.h"
#include "levelfile/Problem.h"

#include <QWidget>

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace mapwright {

struct MapSession;
class LevelScriptWriter;

// The "Problems" tab of the bottom page control: what the level check found in
// the last generated level, one line each. A click on a line selects its rows
// in the "Objects" grid, or shows its line in the "Generated .level" memo.
class ProblemsTab : public QWidget {
    Q_OBJECT
public:
    // Adds itself as the last page of `pages`.
    ProblemsTab(MapSession& state, QTabWidget& pages, QTableView& objects, QPlainTextEdit& memoLevel);

    // Checks a level just generated into the memo and shows what it found.
    void checkGenerated(const LevelScriptWriter& writer);
    void showProblems(std::vector<Problem> problems);
    // After an export: the errors of what was written, told in the log and
    // on `status`. A memo edited since the generation is checked as it stands.
    void warnAfterExport(QLabel& status);

    void ListBoxProblemsClick();

    const std::vector<Problem>& problems() const { return problems_; }

    QListWidget* ListBoxProblems;

private:
    std::size_t errorCount(const std::vector<Problem>& problems) const;

    MapSession& state_;
    QTabWidget& pages_;
    QTableView& objects_;
    QPlainTextEdit& memoLevel_;
    // Remembers the rows it read, so checking again after an edit is quick.
    LevelCheck check_;
    std::vector<Problem> problems_;
    // The memo's revision the problems belong to.
    int checkedRevision_ = -1;
};

} // namespace mapwright
