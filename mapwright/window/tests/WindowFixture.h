#pragma once

#include "session/MapSession.h"
#include "window/CommandPanel.h"
#include "window/LazyPage.h"
#include "window/TForm1.h"

#include "platform/tests/RecordingReporter.h"
#include "platform/tests/TempFolder.h"

#include <QApplication>
#include <QCursor>
#include <QListWidget>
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

// The texts of a list's items, in order.
inline QStringList itemTexts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Makes the controls of every tab page the window has not shown yet, so a test
// can reach any control by its name, as the user reaches it by opening its tab.
inline void buildEveryPage(QWidget& window) {
    for (LazyPage* page : window.findChildren<LazyPage*>())
        page->ensureBuilt();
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

    void open() {
        form = std::make_unique<TForm1>(&reporter);
        buildEveryPage(*form);
        form->commandPanel->chooseLevelFile = [this] { return levelToOpen; };
        form->show();
    }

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
