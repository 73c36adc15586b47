#pragma once

// The clicks of a Windows list box, as every list of both programs gives
// them, driven by real events. Each program's test says which entry its list's
// click handler last acted on, so the same cases check every list.
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace toolkit::test {

inline QPoint entryCentre(const QAbstractItemView* view, int row) {
    return view->visualRect(view->model()->index(row, 0)).center();
}

// The one selected entry, or -1.
inline int selectedRow(const QAbstractItemView* view) {
    const QModelIndexList selected = view->selectionModel()->selectedIndexes();
    return selected.size() == 1 ? selected.first().row() : -1;
}

// A press on one entry, the pointer moved with the button held, the release on another.
inline void drag(QAbstractItemView* view, int from, int to) {
    QWidget* area = view->viewport();
    QTest::mousePress(area, Qt::LeftButton, {}, entryCentre(view, from));
    const QPoint end = entryCentre(view, to);
    QMouseEvent move(QEvent::MouseMove, end, area->mapToGlobal(end), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
    QTest::mouseRelease(area, Qt::LeftButton, {}, end);
}

struct ListBoxClickCase {
    const char* name;
    std::function<void(QAbstractItemView*)> act;
    // The entry chosen and clicked afterwards; 0 when the act chose nothing.
    int chosen;
};

// Each case starts from a left click on the first entry.
inline const ListBoxClickCase listBoxClickCases[] = {
    {"a left click", [](QAbstractItemView* view) {
         QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entryCentre(view, 1));
     }, 1},
    {"a keyboard move", [](QAbstractItemView* view) {
         view->setFocus();
         QTest::keyClick(view, Qt::Key_Down);
     }, 1},
    {"a right press", [](QAbstractItemView* view) {
         QTest::mouseClick(view->viewport(), Qt::RightButton, {}, entryCentre(view, 2));
     }, 0},
    {"a middle press", [](QAbstractItemView* view) {
         QTest::mouseClick(view->viewport(), Qt::MiddleButton, {}, entryCentre(view, 2));
     }, 0},
    {"a drag that ends on an entry", [](QAbstractItemView* view) { drag(view, 0, 2); }, 2},
};

// Runs every case on `view` (three entries at least, shown); `clicked` tells
// the entry the list's click handler last acted on.
inline void expectListBoxClickRules(QAbstractItemView* view, const std::function<int()>& clicked) {
    ASSERT_GE(view->model()->rowCount(), 3);
    for (const ListBoxClickCase& rule : listBoxClickCases) {
        SCOPED_TRACE(rule.name);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entryCentre(view, 0));
        ASSERT_EQ(clicked(), 0);
        rule.act(view);
        EXPECT_EQ(selectedRow(view), rule.chosen);
        EXPECT_EQ(clicked(), rule.chosen);
    }
}

} // namespace toolkit::test
