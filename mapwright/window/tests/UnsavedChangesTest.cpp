// The "*" in the title while the document differs from what was last exported,
// saved as a set or opened, and the question when such a window closes.
#include "window/tests/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>

namespace mapwright {
namespace {

const QString kTitle = "Morvane Map Generator 1.0.2";
const std::string kLevels = "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels";

struct UnsavedChanges : test::WindowFixture {
    UnsavedChanges() { folder.mapDrive('d', "drive_d"); }
    void withGameFolder() { std::filesystem::create_directories(folder.path() / kLevels); }

    void placeAsteroid(QPoint at) {
        control<QToolButton>("ToolButtonObject")->setChecked(true);
        clickMap(at);
    }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    QString title() const { return form->windowTitle(); }

    // Closes the window with the given answer to the question; true when it closed.
    bool closeAnswering(QMessageBox::StandardButton answer) {
        asked = 0;
        form->askExportBeforeClosing = [this, answer] {
            ++asked;
            return answer;
        };
        return form->close();
    }
    int asked = 0;
};

TEST_F(UnsavedChanges, TheTitleFollowsTheDocumentToTheLastExportAndBack) {
    withGameFolder();
    open();
    EXPECT_EQ(title(), kTitle);

    placeAsteroid({450, 120});
    EXPECT_EQ(title(), "*" + kTitle);

    click("ButtonGenerate");
    click("Export_Level");
    ASSERT_TRUE(reporter.messages.empty());
    EXPECT_EQ(title(), kTitle);

    // Back from the export and again to it.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(title(), "*" + kTitle);
    press(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(title(), kTitle);

    // A script generated before the last change shows an older document:
    // exporting it leaves the change unsaved.
    click("ButtonGenerate");
    placeAsteroid({300, 300});
    click("Export_Level");
    EXPECT_EQ(title(), "*" + kTitle);
}

TEST_F(UnsavedChanges, SavingASetAndOpeningALevelAreSavePointsToo) {
    open();
    placeAsteroid({450, 120});
    control<QLineEdit>("EditSaveObjects")->setText("ring");
    click("ButtonSaveObjets");
    ASSERT_TRUE(reporter.messages.empty());
    EXPECT_EQ(title(), kTitle);

    placeAsteroid({300, 300});
    EXPECT_EQ(title(), "*" + kTitle);
    folder.write("Small.level", "function DetermChunk()\r\naddPoint(\"StartPos0\",{0,0,0},{0,0,0})\r\nend\r\n");
    levelToOpen = (folder.path() / "Small.level").string();
    click("ButtonOpenLevel");
    ASSERT_TRUE(reporter.messages.empty());
    EXPECT_EQ(title(), kTitle);

    // A level that cannot be read changes nothing and saves nothing.
    placeAsteroid({300, 300});
    levelToOpen = (folder.path() / "Missing.level").string();
    click("ButtonOpenLevel");
    EXPECT_FALSE(reporter.messages.empty());
    EXPECT_EQ(title(), "*" + kTitle);
}

TEST_F(UnsavedChanges, ClosingWithChangesAsksWhetherToExportFirst) {
    open();
    // Nothing changed: no question.
    EXPECT_TRUE(closeAnswering(QMessageBox::Cancel));
    EXPECT_EQ(asked, 0);

    form->show();
    placeAsteroid({450, 120});
    EXPECT_FALSE(closeAnswering(QMessageBox::Cancel));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(form->isVisible());

    // Yes, but the game folder is missing: the failure is shown and the window stays.
    EXPECT_FALSE(closeAnswering(QMessageBox::Yes));
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_TRUE(form->isVisible());

    withGameFolder();
    EXPECT_TRUE(closeAnswering(QMessageBox::Yes));
    EXPECT_NE(folder.read(kLevels + "/TempMap.level").find("asteroidAdd("), std::string::npos);

    form->show();
    placeAsteroid({300, 300});
    EXPECT_TRUE(closeAnswering(QMessageBox::No));
    EXPECT_EQ(asked, 1);
}

} // namespace
} // namespace mapwright
