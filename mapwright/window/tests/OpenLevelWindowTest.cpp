// Opening the sample's level in the real window: Ctrl+O replaces the
// document, options, kept script and marks, and Generate Level writes the
// same level again; a level that cannot be read changes nothing.
#include "archive/tests/BigWriter.h"
#include "document/tests/LuaSyntax.h"
#include "toolkit/QtText.h"
#include "window/ObjectLayer.h"
#include "window/tests/WindowFixture.h"

#include "platform/TextFile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>

#include <filesystem>

namespace mapwright {

using namespace toolkit;
namespace {

struct OpenLevelWindow : test::WindowFixture {
    OpenLevelWindow() {
        std::filesystem::copy(SAMPLE_WORKSPACE, folder.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy(SAMPLE_LEVEL, folder.path() / "SampleMap.level");
        folder.write("Bad.level", "function DetermChunk()\r\nos.execute(\"touch hacked\")\r\nend\r\n");
    }
};

TEST_F(OpenLevelWindow, CtrlOOpensTheSamplesLevelWithItsMarksAndGeneratesItAgain) {
    open();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // A row and its mark from before.
    state().document.append("ringADD", "addPebble(\"from before\",{0,0,0},0,0,0)");
    paintDisc(state().canvas.picture, {500, 100}, 5, colourInt(255, 0, 0));
    state().canvas.addMark({520, 60}, 5, colourInt(0, 255, 0));
    const Pixel markBefore = pixelFromColour(colourInt(0, 255, 0));
    ASSERT_EQ(state().canvas.picture.pixel(520, 60), markBefore);
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    const std::string path = (folder.path() / "SampleMap.level").string();
    const std::string descriptionBefore = state().options.lookup("Description");
    ASSERT_NE(descriptionBefore, "Sample twin ring");

    levelToOpen = path;
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(reporter.messages, std::vector<std::string>{});

    const LevelDocument& document = state().document;
    ASSERT_EQ(document.size(), 17u);
    EXPECT_EQ(document.text(0),
              "Player0=player[0]={id=0,name=\"Vaygr\",resources=1500,raceID=2,startPos=0,}");
    EXPECT_EQ(document.text(1), "Player0point=addPoint(\"StartPos0\",{-20000,0,-20000},{0,0,0})");
    EXPECT_EQ(document.key(16), "asteroidADD");
    EXPECT_EQ(state().options.lookup("Description"), "Sample twin ring");
    EXPECT_EQ(state().derived.levelFileName, "SampleMap");
    EXPECT_EQ(state().derived.levelSizeNumber, 50000);
    EXPECT_TRUE(control<QCheckBox>("CheckBoxHeaderScript")->isChecked());

    // The pebble ring loop is kept as a script named after the level, ticked alone; the
    // "Scripts" tab, opened only now, shows it so.
    openTab("Scripts");
    auto* scripts = control<QAbstractItemView>("CheckListBoxScripts");
    const QModelIndex kept = test::entry(scripts, "SampleMap.txt");
    ASSERT_TRUE(kept.isValid());
    for (int i = 0; i < scripts->model()->rowCount(); ++i)
        EXPECT_EQ(scripts->model()->index(i, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked,
                  i == kept.row())
            << i;

    // Marks in the colours of their kinds: start points blue, the dust cloud
    // silver, the pebble white; the mark placed before is gone with its row.
    const MapRaster& picture = state().canvas.picture;
    EXPECT_EQ(picture.pixel(180, 180), pixelFromColour(colourInt(0, 0, 255)));
    EXPECT_EQ(picture.pixel(420, 420), pixelFromColour(colourInt(0, 0, 255)));
    EXPECT_EQ(picture.pixel(246, 354), pixelFromColour(colourInt(192, 192, 192)));
    EXPECT_EQ(picture.pixel(354, 246), pixelFromColour(colourInt(255, 255, 255)));
    EXPECT_NE(picture.pixel(500, 100), pixelFromColour(colourInt(255, 0, 0)));

    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    const std::string generated = memoText(control<QPlainTextEdit>("MemoLevel"));
    EXPECT_EQ(platform::splitLines(generated), platform::readLines(path));
    EXPECT_TRUE(test::luaAccepts(generated));

    // Opening is one step: Ctrl+Z brings back the rows and options from before
    // and takes the level's marks away, Ctrl+Y opens it again.
    QTest::keyClick(form.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(document.size(), 1u);
    EXPECT_EQ(document.text(0), "ringADD=addPebble(\"from before\",{0,0,0},0,0,0)");
    EXPECT_EQ(state().options.lookup("Description"), descriptionBefore);
    EXPECT_NE(state().canvas.picture.pixel(180, 180), pixelFromColour(colourInt(0, 0, 255)));
    EXPECT_EQ(state().canvas.picture.pixel(520, 60), markBefore); // the marks the opening dropped come back
    // The level's kept code goes with it: its script unticked, so neither the
    // generated level nor the map has its loop of pebbles.
    EXPECT_EQ(state().scripts.tickedNames(), std::vector<std::string>{});
    EXPECT_EQ(scripts->model()->index(kept.row(), 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(form->objectLayer->placed().objects().size(), 1u);
    QTest::mouseClick(control<QPushButton>("ButtonGenerate"), Qt::LeftButton);
    EXPECT_EQ(memoText(control<QPlainTextEdit>("MemoLevel")).find("for angle"), std::string::npos);
    QTest::keyClick(form.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(state().scripts.tickedNames(), std::vector<std::string>{"SampleMap.txt"});
    EXPECT_EQ(document.size(), 17u);
    EXPECT_EQ(state().options.lookup("Description"), "Sample twin ring");
    EXPECT_EQ(state().canvas.picture.pixel(180, 180), pixelFromColour(colourInt(0, 0, 255)));
    EXPECT_NE(state().canvas.picture.pixel(520, 60), markBefore);

    // A level that cannot be read is reported with its line and changes nothing.
    levelToOpen = (folder.path() / "Bad.level").string();
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("Bad.level:2: attempt to index a nil value (global 'os')"),
              std::string::npos)
        << reporter.messages[0];
    EXPECT_EQ(document.size(), 17u);
    EXPECT_EQ(state().options.lookup("Description"), "Sample twin ring");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scripts" / "hacked"));

    // Cancelling the choice does nothing at all.
    levelToOpen.reset();
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    EXPECT_EQ(reporter.messages.size(), 1u);
    EXPECT_EQ(document.size(), 17u);
}

// A level inside a mod archive: "Open .level" on the archive offers its
// levels, and the one chosen gives the rows, options and kept script the same
// level gives loose. The session remembers where it came from.
TEST_F(OpenLevelWindow, OpensALevelInsideAnArchiveAsTheSameLevelLoose) {
    archive::test::BigWriter writer;
    writer.add("ReadMe.txt", "no level");
    writer.add("LevelData\\Multiplayer\\SampleMap.level", platform::readFile((folder.path() / "SampleMap.level").string()),
               archive::Compression::ZlibSmall);
    writer.save(folder.path() / "Mods.big");
    archive::test::BigWriter empty;
    empty.add("ReadMe.txt", "no level");
    empty.save(folder.path() / "Empty.big");
    open();
    std::vector<std::string> offered;
    std::optional<std::string> answer;
    form->commandPanel->chooseArchiveLevel = [&](const std::string&, const std::vector<std::string>& levels) {
        offered = levels;
        return answer;
    };
    const auto rows = [&] {
        std::vector<std::string> all;
        for (std::size_t i = 0; i < state().document.size(); ++i)
            all.push_back(std::string(state().document.key(i)) + "=" + std::string(state().document.text(i)));
        return all;
    };

    levelToOpen = (folder.path() / "SampleMap.level").string();
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages, std::vector<std::string>{});
    EXPECT_FALSE(state().levelSource.inArchive());
    const std::vector<std::string> looseRows = rows();
    const std::vector<std::string> looseOptions = state().options.rows();
    const std::string keptLoose = platform::readFile((folder.path() / "scripts" / "SampleMap.txt").string());
    std::filesystem::remove(folder.path() / "scripts" / "SampleMap.txt");
    state().document.clear();

    // Cancelled in the list of levels: nothing changes.
    const std::string archivePath = (folder.path() / "Mods.big").string();
    levelToOpen = archivePath;
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    EXPECT_EQ(offered, std::vector<std::string>{"LevelData\\Multiplayer\\SampleMap.level"});
    EXPECT_EQ(state().document.size(), 0u);

    answer = offered[0];
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages, std::vector<std::string>{});
    EXPECT_EQ(rows(), looseRows);
    EXPECT_EQ(state().options.rows(), looseOptions);
    EXPECT_EQ(platform::readFile((folder.path() / "scripts" / "SampleMap.txt").string()), keptLoose);
    EXPECT_EQ(state().levelSource.file, archivePath);
    EXPECT_EQ(state().levelSource.entry, "LevelData\\Multiplayer\\SampleMap.level");

    // An archive without levels, and a file that is no archive, are reported.
    levelToOpen = (folder.path() / "Empty.big").string();
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    folder.write("Fake.big", "not an archive at all, only some text that is long enough to be read as one");
    levelToOpen = (folder.path() / "Fake.big").string();
    QTest::mouseClick(control<QPushButton>("ButtonOpenLevel"), Qt::LeftButton);
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_NE(reporter.messages[0].find("Empty.big holds no .level file"), std::string::npos) << reporter.messages[0];
    EXPECT_NE(reporter.messages[1].find("Fake.big: is not a .big archive"), std::string::npos) << reporter.messages[1];
    EXPECT_EQ(rows(), looseRows);
}

// A large level is read on a worker thread behind a window-modal "Opening"
// box: the window has not changed when Ctrl+O returns, the level replaces the
// document when read, as one undo step; a cancelled level and one that cannot
// be read change nothing.
TEST_F(OpenLevelWindow, ALargeLevelIsReadBehindAnOpeningBoxThatCancels) {
    open();
    form->commandPanel->readInBackgroundFrom = 0;
    const LevelDocument& document = state().document;
    const std::size_t before = document.size();
    const std::size_t steps = state().history.count();
    const auto openBehindBox = [&](const std::string& name) {
        levelToOpen = (folder.path() / name).string();
        // The box that went gave the window back.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_EQ(document.size(), before);
        auto* box = form->findChild<QProgressDialog*>("ProgressOpening");
        EXPECT_TRUE(box && box->isVisible() && box->windowModality() == Qt::WindowModal);
        return box;
    };
    const auto readToItsEnd = [&] {
        QTRY_VERIFY_WITH_TIMEOUT(!form->commandPanel->reading(), 30000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };

    QProgressDialog* box = openBehindBox("SampleMap.level");
    ASSERT_TRUE(box);
    QTest::mouseClick(box->findChild<QPushButton*>(), Qt::LeftButton);
    readToItsEnd();
    EXPECT_EQ(document.size(), before);
    EXPECT_EQ(state().history.count(), steps);
    EXPECT_TRUE(memoText(control<QPlainTextEdit>("MemoLog")).find("SampleMap.level cancelled: nothing changed") !=
                std::string::npos);

    openBehindBox("Bad.level");
    readToItsEnd();
    ASSERT_EQ(reporter.messages.size(), 1u);
    EXPECT_NE(reporter.messages[0].find("Bad.level:2"), std::string::npos) << reporter.messages[0];
    EXPECT_EQ(document.size(), before);
    EXPECT_EQ(state().history.count(), steps);

    openBehindBox("SampleMap.level");
    readToItsEnd();
    EXPECT_EQ(form->findChild<QProgressDialog*>("ProgressOpening"), nullptr);
    EXPECT_EQ(document.size(), 17u);
    EXPECT_EQ(state().options.lookup("Description"), "Sample twin ring");
    EXPECT_EQ(state().history.count(), steps + 1);
    EXPECT_EQ(reporter.messages.size(), 1u);
}

} // namespace
} // namespace mapwright
