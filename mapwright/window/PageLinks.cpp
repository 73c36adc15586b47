/*
 * Leads the user to a place in the grid or the memo by turning the tab control to that page and
 * selecting rows or a line there; both functions return false before changing a widget when the
 * target is gone.
 */
#include "window/PageLinks.h"

#include <QItemSelection>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>

namespace mapwright {

bool showRows(QTabWidget& pages, QTableView& grid, const std::vector<std::size_t>& rows) {
    QAbstractItemModel* model = grid.model();
    QItemSelection selection;
    for (const std::size_t row : rows)
        if (row < static_cast<std::size_t>(model->rowCount()))
            selection.select(model->index(static_cast<int>(row), 0),
                             model->index(static_cast<int>(row), model->columnCount() - 1));
    if (selection.isEmpty())
        return false;
    pages.setCurrentWidget(&grid);
    grid.setCurrentIndex(selection.first().topLeft());
    // setCurrentIndex() may change the selection to suit the current cell, so the full set of rows
    // is selected after it; in the other order rows could be lost.
    grid.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    grid.scrollTo(selection.first().topLeft());
    return true;
}

bool showLevelLine(QTabWidget& pages, QPlainTextEdit& memoLevel, std::size_t line) {
    if (line == 0)
        return false;
    const QTextBlock block = memoLevel.document()->findBlockByNumber(static_cast<int>(line) - 1);
    if (!block.isValid())
        return false;
    pages.setCurrentWidget(&memoLevel);
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    memoLevel.setTextCursor(cursor);
    memoLevel.centerCursor();
    return true;
}

} // namespace mapwright
