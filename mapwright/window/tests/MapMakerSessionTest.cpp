// One map maker's whole session in the real window, driven by mouse and keys:
// options, players, a brushed dust cloud field, a frozen local squadron, a
// template, a star ring saved as a script and ticked, then the level generated
// and exported. The exported file must be valid Lua with every statement in
// its place.
#include "document/tests/LuaSyntax.h"
#include "window/tests/WindowFixture.h"

#include "platform/TextFile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <filesystem>

namespace mapwright {
namespace {

struct MapMakerSession : test::WindowFixture {
    MapMakerSession() {
        // The ready-made sample workspace, and a game folder on drive D:.
        std::filesystem::copy(SAMPLE_WORKSPACE, folder.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        const auto drive = folder.mapDrive('D', "drive_d");
        std::filesystem::create_directories(drive / "homeworld2/Data/leveldata/multiplayer/morvanelevels");
    }

    QPoint entryAt(QAbstractItemView* list, const QString& text) {
        const QModelIndexList hits =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        EXPECT_EQ(hits.size(), 1) << text.toStdString();
        if (hits.isEmpty())
            return {};
        list->scrollTo(hits.first());
        return list->visualRect(hits.first()).center();
    }
    void clickEntry(const char* listName, const QString& text) {
        auto* list = control<QAbstractItemView>(listName);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entryAt(list, text));
    }
    void click(const char* name) {
        QTest::mouseClick(control<QWidget>(name), Qt::LeftButton, {}, QPoint(4, 6));
    }
    void typeInto(const char* name, const QString& text) {
        auto* edit = control<QLineEdit>(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
};

TEST_F(MapMakerSession, FromEmptyMapToExportedLevel) {
    open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    // Options: a new description, applied with Enter in the grid.
    openTab("Options");
    auto* options = control<QTableView>("ValueListEditorOption");
    const QModelIndexList description = options->model()->match(
        options->model()->index(0, 0), Qt::DisplayRole, "Description", 1, Qt::MatchExactly);
    ASSERT_EQ(description.size(), 1);
    const QModelIndex value = description.first().siblingAtColumn(1);
    QTest::mouseDClick(options->viewport(), Qt::LeftButton, {}, options->visualRect(value).center());
    auto* editor = options->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Twin rings");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_NE(folder.read("scripts/option.ini").find("Description=Twin rings"), std::string::npos);

    // Two players, each clicked on the map.
    openTab("Players");
    clickEntry("ListBoxStartLocation", "Player0");
    clickMap({150, 300});
    clickEntry("ListBoxStartLocation", "Player1");
    clickMap({450, 300});

    // A dust cloud field brushed across the map: three ticks of one stroke.
    openTab("ringADD");
    QTest::mousePress(control<QRadioButton>("RadioButtonDustCloud"), Qt::LeftButton, {}, QPoint(4, 8));
    clickEntry("ListBoxResource", "morvane_dust_thin");
    click("CheckBoxBrush");
    pointAtMap({300, 150});
    QTest::mousePress(control<QWidget>("Osa"), Qt::LeftButton, {}, {300, 150});
    for (int tick = 0; tick < 3; ++tick)
        form->TimerBrushTimer();
    QTest::mouseRelease(control<QWidget>("Osa"), Qt::LeftButton, {}, {300, 150});
    click("CheckBoxBrush");

    // A local squadron placed with its ID frozen: the companion only.
    openTab("local");
    clickEntry("ListBoxlocal", "hgn_scout");
    QTest::mouseClick(control<QCheckBox>("CheckBoxlocalFreez"), Qt::LeftButton, {}, QPoint(5, 8));
    ASSERT_TRUE(control<QCheckBox>("CheckBoxlocalFreez")->isChecked());
    clickMap({300, 450});

    // A template from the library.
    openTab("asteroidADD");
    clickEntry("ListBoxObjects", "grey_rock.ini");
    clickMap({200, 200});

    // A ring of five stars, saved as a script and ticked into the level.
    openTab("starfield");
    // The double click writes the local definition the star lines refer to.
    auto* stars = control<QAbstractItemView>("ListBoxStars");
    doubleClick(stars->viewport(), entryAt(stars, "morvane_star_yellow"));
    typeInto("EditGen", "5");
    typeInto("EditStarFile", "ring_stars");
    click("Button12");
    click("Button14");
    ASSERT_TRUE(std::filesystem::exists(folder.path() / "scripts/ring_stars.txt"));
    openTab("Scripts");
    clickEntry("CheckListBoxScripts", "ring_stars.txt");
    QTest::keyClick(control<QWidget>("CheckListBoxScripts"), Qt::Key_Space);
    auto* scripts = control<QAbstractItemView>("CheckListBoxScripts");
    ASSERT_EQ(scripts->currentIndex().data(Qt::CheckStateRole).toInt(), Qt::Checked);

    click("ButtonGenerate");
    click("Export_Level");
    EXPECT_TRUE(reporter.messages.empty()) << (reporter.messages.empty() ? "" : reporter.messages.front());

    const auto exported =
        folder.path() / "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels/TempMap.level";
    ASSERT_TRUE(std::filesystem::exists(exported));
    std::string level = platform::readFile(exported.string());
    EXPECT_TRUE(test::luaAccepts(level)) << level;

    // Every statement in its place, in the order the level is written.
    const std::vector<std::string> order{
        "levelDesc=\"Twin rings\"",
        "maxPlayers=2",
        "player[0]={",
        "player[1]={",
        "function DetermChunk()",
        "addPoint(\"StartPos0\"",
        "addPoint(\"StartPos1\"",
        "setWorldBoundsInner(",
        "setWorldBoundsOuter(",
        "local morvane_star_yellowStar={",
        "\"Box\",morvane_star_yellowStar",
        "addDustCloud(\"polySurface1\",\"morvane_dust_thin\"",
        "asteroidAdd(",
        "asteroid_3_grey_nosalvage",
        "end",
        "function NonDetermChunk()",
        "loadBackground(",
    };
    std::size_t at = 0;
    for (const std::string& piece : order) {
        const std::size_t found = level.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "\"" << piece << "\" missing or out of order in:\n" << level;
        at = found + piece.size();
    }
    std::size_t clouds = 0;
    for (std::size_t p = level.find("addDustCloud("); p != std::string::npos;
         p = level.find("addDustCloud(", p + 1))
        ++clouds;
    EXPECT_EQ(clouds, 3u) << "one dust cloud per brush tick";
    EXPECT_EQ(level.find("local hgn_scout"), std::string::npos) << "a frozen ID writes no local statement";
}

// A fair four-player map: one click with four-fold symmetry places all four
// start points; a stray template click is taken back with Ctrl+Z before export.
TEST_F(MapMakerSession, FourPlayersByFourFoldSymmetryAndAStrayClickUndone) {
    open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    auto* symmetry = control<QComboBox>("ComboBoxSymmetry");
    symmetry->setFocus();
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(symmetry, Qt::Key_Down);
    ASSERT_EQ(symmetry->currentText(), "4-fold");

    openTab("Players");
    clickEntry("ListBoxStartLocation", "Player0");
    clickMap({450, 150});
    openTab("asteroidADD");
    clickEntry("ListBoxObjects", "grey_rock.ini");
    clickMap({200, 220});
    ASSERT_EQ(state().document.size(), 12u) << "four players with their points, four rocks";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(state().document.size(), 8u);

    click("ButtonGenerate");
    click("Export_Level");
    EXPECT_TRUE(reporter.messages.empty()) << (reporter.messages.empty() ? "" : reporter.messages.front());
    const std::string level = platform::readFile(
        (folder.path() / "drive_d/homeworld2/Data/leveldata/multiplayer/morvanelevels/TempMap.level").string());
    EXPECT_TRUE(test::luaAccepts(level)) << level;
    const std::vector<std::string> order{
        "maxPlayers=4",
        "player[0]={id=0,",
        "player[1]={id=1,",
        "player[2]={id=2,",
        "player[3]={id=3,",
        "addPoint(\"StartPos0\",{25000,0,-25000}",
        "addPoint(\"StartPos1\",{25000,0,25000}",
        "addPoint(\"StartPos2\",{-25000,0,25000}",
        "addPoint(\"StartPos3\",{-25000,0,-25000}",
    };
    std::size_t at = 0;
    for (const std::string& piece : order) {
        const std::size_t found = level.find(piece, at);
        ASSERT_NE(found, std::string::npos) << "\"" << piece << "\" missing or out of order in:\n" << level;
        at = found + piece.size();
    }
    EXPECT_EQ(level.find("asteroidAdd("), std::string::npos) << "the stray click was taken back";
}

} // namespace
} // namespace mapwright
