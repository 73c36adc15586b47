#pragma once

#include <cstddef>
#include <vector>

class QPlainTextEdit;
class QTabWidget;
class QTableView;

namespace mapwright {

// Turns the bottom pages to the `Objects` grid with these rows selected, the
// first in view. Rows the grid no longer has (edited since) are left out;
// false when none is left.
bool showRows(QTabWidget& pages, QTableView& grid, const std::vector<std::size_t>& rows);

// Turns the bottom pages to "Generated .level" with its line (counted from 1)
// selected and in view; false when the memo has no such line.
bool showLevelLine(QTabWidget& pages, QPlainTextEdit& memoLevel, std::size_t line);

} // namespace mapwright
