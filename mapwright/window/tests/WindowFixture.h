#pragma once

#include "session/MapSession.h"
#include "window/CommandPanel.h"
#include "window/TForm1.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include <gtest/gtest.h>

// Failure messages show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace mapwright::test {

// The texts of a list's entries, in order.
inline QStringList itemTexts(const QAbstractItemView* list) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// A list's entry by its text; invalid when there is none.
inline QModelIndex entry(const QAbstractItemView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    const QModelIndexList hits = model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return hits.value(0);
}

// Opens a tab of the tool tabs as the map maker does: a click on its caption.
// Its page's controls exist from then on.
inline void openTab(QWidget& window, const QString& caption) {
    auto* tabs = window.findChild<QTabWidget*>("PageControlObjects");
    ASSERT_NE(tabs, nullptr);
    QTabBar* bar = tabs->tabBar();
    for (int index = 0; index < bar->count(); ++index)
        if (bar->tabText(index) == caption) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
            ASSERT_EQ(tabs->currentIndex(), index) << caption.toStdString();
            return;
        }
    FAIL() << "no tab " << caption.toStdString();
}

// Opens every tool tab once, as a map maker looking through the window, and
// goes back to the tab in front before, so every control exists.
inline void openEveryTab(QWidget& window) {
    auto* tabs = window.findChild<QTabWidget*>("PageControlObjects");
    ASSERT_NE(tabs, nullptr);
    const QString front = tabs->tabText(tabs->currentIndex());
    for (int index = 0; index < tabs->count(); ++index)
        openTab(window, tabs->tabText(index));
    openTab(window, front);
}

// A program folder in a fresh temporary folder, with its scripts folder and
// drive D: mapped; the window is opened by open() once the files are in place.
struct WindowFixture : ::testing::Test {
    platform::test::TempFolder folder;
    platform::test::RecordingReporter reporter;
    std::unique_ptr<TForm1> form;

    WindowFixture() { std::filesystem::create_directories(folder.path() / "scripts"); }

    // The level file "Open .level" gets next; nothing stands for Cancel.
    std::optional<std::string> levelToOpen;

    // The window as the map maker first sees it: only the tab in front made.
    void open() {
        form = std::make_unique<TForm1>(&reporter);
        form->commandPanel->chooseLevelFile = [this] { return levelToOpen; };
        form->show();
    }

    void openTab(const QString& caption) { test::openTab(*form, caption); }

    template <class T> T* control(const char* name) {
        T* found = form->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    MapSession& state() { return form->state(); }

    // Moves the pointer over the map picture to `at`. The pointer first goes
    // elsewhere: a move to where a test before left it would send no event.
    void pointAtMap(QPoint at) {
        QWidget* osa = control<QWidget>("Osa");
        QCursor::setPos(osa->mapToGlobal(at + QPoint(1, 1)));
        QCursor::setPos(osa->mapToGlobal(at));
        QTest::mouseMove(osa, at);
    }

    // A double click as the system delivers it: a click, then the second press
    // as a double click, then its release.
    static void doubleClick(QWidget* widget, QPoint at) {
        QTest::mouseClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseDClick(widget, Qt::LeftButton, {}, at);
        QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
    }

    // A click on the map picture at `at`, as the mouse makes it.
    void clickMap(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        pointAtMap(at);
        QWidget* osa = control<QWidget>("Osa");
        QTest::mousePress(osa, button, {}, at);
        QTest::mouseRelease(osa, button, {}, at);
    }
};

} // namespace mapwright::test
