// The script library, object sets and object templates, driven through the window.
#include "window/tests/WindowFixture.h"

#include "toolkit/QtText.h"
#include "window/MapImage.h"

#include "document/tests/JpegFile.h"
#include "document/tests/LuaSyntax.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace mapwright {

using namespace toolkit;
namespace {

using test::itemTexts;

using Lines = std::vector<std::string>;

// Drives the script library through the controls of the window: a test seeds the scripts folder,
// starts the window with open(), works it with clicks and triggered actions, then compares three
// things: what the controls show, what lies on disk, and the state and messages. Files go in
// before open() where the lists have to show them from the start. The template folder is made in
// the constructor, before a test body runs. Text read from a memo has \n line ends where the same
// text read from a file has \r\n, so the expected strings differ in just that.
struct LibraryWindow : test::WindowFixture {
    // folder belongs to the base class, which is constructed first, so this initializer can
    // already use its path.
    std::filesystem::path templates = folder.path() / "scripts" / "asteroidADD";

    // create_directories makes the missing parent too, so the scripts folder itself exists after
    // this call.
    LibraryWindow() { std::filesystem::create_directories(templates); }

    QAbstractItemView* list(const char* name) { return control<QAbstractItemView>(name); }
    // The click goes to a point in the viewport, so the entry is scrolled into view before its
    // rectangle is asked for. A missing entry fails the test, but ASSERT leaves just this helper:
    // the lines after the call in the test still run.
    void clickItem(const char* name, const QString& text) {
        QAbstractItemView* box = list(name);
        const QModelIndex found = test::entry(box, text);
        ASSERT_TRUE(found.isValid()) << text.toStdString();
        box->scrollTo(found);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(found).center());
    }
    // A real double click begins with an ordinary click, so that one is sent first. The reaction
    // to a single click has therefore already run when the double click arrives.
    void doubleClickItem(const char* name, const QString& text) {
        QAbstractItemView* box = list(name);
        const QModelIndex found = test::entry(box, text);
        ASSERT_TRUE(found.isValid()) << text.toStdString();
        box->scrollTo(found);
        const QPoint at = box->visualRect(found).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    // A row without a check state gives an invalid QVariant, which toInt() turns into 0, the value
    // of Qt::Unchecked.
    Qt::CheckState tick(QAbstractItemView* scripts, int row) {
        return static_cast<Qt::CheckState>(scripts->model()->index(row, 0).data(Qt::CheckStateRole).toInt());
    }
    void click(const char* button) { QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton); }
    // Actions are found by object name anywhere below the form and run directly, without opening
    // the menu or pressing the button that shows them.
    void trigger(const char* action) {
        auto* found = form->findChild<QAction*>(action);
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    // toPlainText() separates lines with \n, whatever line ends the loaded text had.
    QString memo(const char* name) { return control<QPlainTextEdit>(name)->toPlainText(); }
    std::string read(const std::string& name) { return folder.read("scripts/" + name); }
};

// The whole road of a template: built from a type, saved, selected, placed on
// the map and generated into the level script.
TEST_F(LibraryWindow, ATemplateBuiltSavedSelectedAndPlacedEndsUpInTheLevelScript) {
    // The two pictures differ in size so that the label's pixmap tells later which one was loaded.
    ASSERT_TRUE(test::writeJpeg(templates / "empty.jpg", 3, 3, 0, 0, 0));
    ASSERT_TRUE(test::writeJpeg(templates / "hgn_carrier.jpg", 40, 30, 0, 200, 0));
    open();

    openTab("asteroidADD");
    clickItem("Lasteroidlist", "hgn_carrier");
    EXPECT_EQ(control<QLineEdit>("Easteroidsaveas")->text(), "hgn_carrier");
    EXPECT_EQ(control<QLineEdit>("Lasteroidobjects")->text(), "hgn_carrier");
    // Entry 1 is what puts the two random(0, 360) arguments at the end. The test that leaves this
    // box alone gets 0, 0 in their place.
    control<QComboBox>("Easteroidothers")->setCurrentIndex(1);
    click("Button2");
    // The text has a closing parenthesis and no opening one: it is the tail of an asteroidAdd
    // call, whose head with the position is put before it on placement.
    EXPECT_EQ(memo("Memoasteroid"), "\"Box\", hgn_carrier, 0, 0, 0, random(0, 360), random(0, 360))");
    click("Button3");
    EXPECT_EQ(read("asteroidADD/hgn_carrier.ini"),
              "\"Box\", hgn_carrier, 0, 0, 0, random(0, 360), random(0, 360))\r\n");
    // Saving also enters the file in asteroidADD.txt, the index of the folder, and the list shows
    // it without a refresh.
    EXPECT_EQ(read("asteroidADD/asteroidADD.txt"), "hgn_carrier.ini\r\n");
    EXPECT_EQ(itemTexts(list("ListBoxObjects")), QStringList{"hgn_carrier.ini"});

    clickItem("ListBoxObjects", "hgn_carrier.ini");
    EXPECT_EQ(memo("MemoObjects"), "\"Box\", hgn_carrier, 0, 0, 0, random(0, 360), random(0, 360))\n");
    // 40 by 30 is the template's own picture; 3 by 3 would mean the fallback empty.jpg was shown.
    EXPECT_EQ(control<QLabel>("Imageasteroid")->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(control<QToolButton>("ToolButtonObject")->isChecked());
    // Comparing with only() checks that choosing a template switches the other placement tools off
    // as well as its own on.
    EXPECT_EQ(state().tools, PlacementTools::only(&PlacementTools::asteroidAdd));
    EXPECT_EQ(state().markStyle.autoColour, colourInt(128, 128, 128));
    EXPECT_EQ(Lines(state().log.lines().end() - 2, state().log.lines().end()),
              (Lines{"hgn_carrier.ini", "hgn_carrier"}));

    // With the map's middle at pixel 300 and 500/3 units to a pixel, pixel 200 gives -100 * 500 /
    // 3 = -16666.67, which is written as -16666 on both axes.
    clickMap({200, 200});
    ASSERT_EQ(state().document.size(), 1u);
    EXPECT_EQ(state().document.text(0),
              "asteroidADD=asteroidAdd(-16666,-16666,0,\"Box\", hgn_carrier, 0, 0, 0, "
              "random(0, 360), random(0, 360))\r\n");

    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    click("ButtonGenerate");
    // The generated line is the row without its asteroidADD= key. The row's own line end and the
    // one that the script adds leave the blank line before end.
    const std::string script = fromQt(memo("MemoLevel"));
    EXPECT_NE(script.find("\nasteroidAdd(-16666,-16666,0,\"Box\", hgn_carrier, 0, 0, 0, random(0, 360), "
                          "random(0, 360))\n\nend\n"),
              std::string::npos)
        << script;
    EXPECT_TRUE(test::luaAccepts(script));
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LibraryWindow, PreviewsThatCannotBeShownAreReportedAndThePictureStays) {
    folder.write("scripts/asteroidADD/rock.ini", "\"Box\", ba, 0, 0, 0, 0, 0)\n");
    folder.write("scripts/asteroidADD/bad.ini", "\"Box\", io, 0, 0, 0, 0, 0)\n");
    // The bytes start like a JPEG and go on as plain text, so the file opens but cannot be
    // decoded. The length 14 is the 4 marker bytes and the 10 characters after them.
    folder.write("scripts/asteroidADD/bad.jpg", std::string("\xFF\xD8\xFF\xE0 truncated", 14));
    folder.write("scripts/asteroidADD/asteroidADD.txt", "rock.ini\r\nbad.ini\r\n");
    open();
    openTab("asteroidADD");
    // The size must not be empty here, or a label that lost its picture would pass the comparisons
    // below.
    const QSize initial = control<QLabel>("Imageasteroid")->pixmap().size();
    EXPECT_FALSE(initial.isEmpty());

    // No picture and no empty.jpg: the text is taken, the tool stays up.
    clickItem("ListBoxObjects", "rock.ini");
    EXPECT_EQ(reporter.messages, Lines{"Cannot open file ..\\scripts\\asteroidADD\\empty.jpg"});
    EXPECT_EQ(memo("MemoObjects"), "\"Box\", ba, 0, 0, 0, 0, 0)\n");
    EXPECT_FALSE(state().tools.asteroidAdd);
    EXPECT_EQ(control<QLabel>("Imageasteroid")->pixmap().size(), initial);

    clickItem("ListBoxObjects", "bad.ini");
    ASSERT_EQ(reporter.messages.size(), 2u);
    EXPECT_EQ(memo("MemoObjects"), "\"Box\", io, 0, 0, 0, 0, 0)\n");
    // bad.jpg exists, so the message has to be about its content and not about opening it.
    EXPECT_EQ(reporter.messages[1].find("Cannot open file"), std::string::npos) << reporter.messages[1];
    EXPECT_EQ(control<QLabel>("Imageasteroid")->pixmap().size(), initial);

    // A template file that vanished keeps the previous text for the tool.
    std::filesystem::remove(templates / "bad.ini");
    ASSERT_TRUE(test::writeJpeg(templates / "empty.jpg", 5, 5, 0, 0, 0));
    // rock.ini is chosen first so that the memo holds its text. Otherwise the memo would still
    // show bad.ini from the earlier click, and a kept text could not be told from a loaded one.
    clickItem("ListBoxObjects", "rock.ini");
    clickItem("ListBoxObjects", "bad.ini");
    EXPECT_EQ(memo("MemoObjects"), "\"Box\", ba, 0, 0, 0, 0, 0)\n");
}

TEST_F(LibraryWindow, TheScriptsTabBuildsDefinitionsAndSavesThemWithTheirTemplate) {
    open();
    openTab("Scripts");
    doubleClickItem("Lscripttype", "hgn_carrier");
    EXPECT_EQ(memo("Memoscriptsadd"),
              "local hgn_carrier={hgn_carrier={class=\"Squadron\",name=\"hgn_carrier\","
              "type=\"hgn_carrier\",rotation={0,0,0,},player=-1,number=1,},}");
    EXPECT_EQ(control<QLineEdit>("Escriptsaveas")->text(), "hgn_carrier");

    // With this box ticked, a click on a script type also fills the template fields: the object
    // comes from the asteroid list, the file name from the script type.
    control<QCheckBox>("ChasteroidADD")->setChecked(true);
    openTab("asteroidADD");
    clickItem("Lasteroidlist", "meg_tanis");
    openTab("Scripts");
    clickItem("Lscripttype", "hgn_carrier");
    EXPECT_EQ(memo("Memoasteroid"), "\"Box\", meg_tanis, 0, 0, 0, 0, 0)");
    EXPECT_EQ(control<QLineEdit>("Easteroidsaveas")->text(), "hgn_carrier");

    // One press writes both files. The template keeps meg_tanis as its object although its file is
    // named hgn_carrier.ini after the script.
    click("Bsavescript");
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(read("hgn_carrier.txt"),
              "local hgn_carrier={hgn_carrier={class=\"Squadron\",name=\"hgn_carrier\","
              "type=\"hgn_carrier\",rotation={0,0,0,},player=-1,number=1,},}\r\n");
    EXPECT_EQ(read("asteroidADD/hgn_carrier.ini"), "\"Box\", meg_tanis, 0, 0, 0, 0, 0)\r\n");
    EXPECT_EQ(itemTexts(list("CheckListBoxScripts")), QStringList{"hgn_carrier.txt"});
    EXPECT_EQ(itemTexts(list("ListBoxObjects")), QStringList{"hgn_carrier.ini"});

    // A name that leads out of the scripts folder is refused and nothing is written.
    control<QLineEdit>("Escriptsaveas")->setText("..\\escape");
    click("Bsavescript");
    EXPECT_EQ(reporter.messages, Lines{"'..\\escape' cannot be used as a file name"});
    // From the scripts folder, ..\escape.txt would land one level up, so that is where the test
    // looks.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "escape.txt"));

    // A name too long for a file says so; one the code page cannot write is
    // named as typed, never as "?" that would name another file.
    const auto files = [&] {
        return std::distance(std::filesystem::directory_iterator(folder.path() / "scripts"),
                             std::filesystem::directory_iterator());
    };
    // The count covers the direct entries of the scripts folder, with asteroidADD as one of them.
    // It is taken after the first save, so a file made by either refused name below would raise
    // it.
    const auto before = files();
    // With ".txt" the name would have 304 characters, past the limit of 255.
    control<QLineEdit>("Escriptsaveas")->setText(QString(300, 'n'));
    click("Bsavescript");
    EXPECT_EQ(reporter.messages.back(), "'" + std::string(300, 'n') +
                                            "' is too long for a file name: with \".txt\" it may have 255 characters");
    // Windows-1252 has the é, so the message lists just the two symbols it lacks.
    control<QLineEdit>("Escriptsaveas")->setText(QString::fromUtf8("caf\u00e9 \u2713 \u661f"));
    click("Bsavescript");
    EXPECT_EQ(reporter.messages.back(),
              "'caf\u00e9 \u2713 \u661f' cannot be used as a file name: Windows-1252 has no \u2713 \u661f");
    EXPECT_EQ(files(), before);
}

TEST_F(LibraryWindow, TickedScriptsGenerateInListOrderAndRefreshClearsTheMarks) {
    // b.txt is written before a.txt, and row 1 is ticked before row 0. Neither the order of
    // creation nor that of ticking gives the expected script, just the order of the list.
    folder.write("scripts/b.txt", "-- second\r\n");
    folder.write("scripts/a.txt", "-- first\r\n");
    folder.write("scripts/c.txt", "-- not ticked\r\n");
    open();
    openTab("Scripts");
    QAbstractItemView* scripts = list("CheckListBoxScripts");
    ASSERT_EQ(itemTexts(scripts), (QStringList{"a.txt", "b.txt", "c.txt"}));
    scripts->model()->setData(scripts->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    scripts->model()->setData(scripts->model()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    control<QCheckBox>("CheckBoxHeaderScript")->setChecked(false);
    click("ButtonGenerate");
    const std::string script = fromQt(memo("MemoLevel"));
    EXPECT_NE(script.find("-- first\n\n-- second\n\n"), std::string::npos) << script;
    EXPECT_EQ(script.find("not ticked"), std::string::npos);

    trigger("refresh1");
    for (int i = 0; i < scripts->model()->rowCount(); ++i)
        EXPECT_EQ(tick(scripts, i), Qt::Unchecked);
}

TEST_F(LibraryWindow, AClickedScriptShowsInTheEditorIsSavedAndDeleted) {
    folder.write("scripts/fog.txt", "fogSetActive(1)\r\n");
    folder.write("scripts/gone.txt", "x\r\n");
    open();
    openTab("Scripts");
    // Text put in beforehand shows that the click replaces the memo's content and does not add to
    // it.
    control<QPlainTextEdit>("MemoScript")->setPlainText("header text");
    clickItem("CheckListBoxScripts", "fog.txt");
    EXPECT_EQ(memo("MemoScript"), "fogSetActive(1)\n");
    EXPECT_EQ(state().log.lines().back(), "fog.txt");

    control<QPlainTextEdit>("MemoScript")->setPlainText("fogSetActive(0)\nx = 2");
    click("ButtonSaveScript");
    // Each \n is written as \r\n, and the last line gets a line end it did not have in the memo.
    EXPECT_EQ(read("fog.txt"), "fogSetActive(0)\r\nx = 2\r\n");

    std::filesystem::remove(folder.path() / "scripts" / "gone.txt");
    // The list still has the entry though its file is gone. The memo must become empty, or the
    // text of fog.txt would stand there under the wrong name.
    clickItem("CheckListBoxScripts", "gone.txt");
    EXPECT_EQ(memo("MemoScript"), "");
    trigger("delete2");
    EXPECT_EQ(itemTexts(list("CheckListBoxScripts")), (QStringList{"fog.txt", "gone.txt"}))
        << "nothing happened";

    clickItem("CheckListBoxScripts", "fog.txt");
    trigger("delete2");
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scripts" / "fog.txt"));
    EXPECT_EQ(list("CheckListBoxScripts")->model()->rowCount(), 0) << "listed anew: gone.txt vanished before";
    EXPECT_TRUE(reporter.messages.empty());
}

TEST_F(LibraryWindow, ObjectSetsAreSavedPickedMergedAndDeleted) {
    open();
    // The appended text carries its own line end, and saving adds another, which makes the blank
    // line at the end of the file.
    state().document.append("asteroidADD", "asteroidAdd(1,2,3,\"Box\", ba, 0, 0, 0, 0, 0)\r\n");
    click("ButtonSaveObjets");
    EXPECT_EQ(read("temp_file.obx"), "asteroidADD=asteroidAdd(1,2,3,\"Box\", ba, 0, 0, 0, 0, 0)\r\n\r\n");
    EXPECT_EQ(itemTexts(list("ListBoxSaveObject")), QStringList{"temp_file.obx"});

    control<QLineEdit>("EditSaveObjects")->setText("other");
    clickItem("ListBoxSaveObject", "temp_file.obx");
    EXPECT_EQ(control<QLineEdit>("EditSaveObjects")->text(), "temp_file");

    doubleClickItem("ListBoxSaveObject", "temp_file.obx");
    // Loading a set adds to the document and does not replace it. The row already there keeps its
    // \r\n, and the file gives two more: the same row without a line end, and an empty one from
    // the blank line.
    EXPECT_EQ(state().document.rows(),
              (Lines{"asteroidADD=asteroidAdd(1,2,3,\"Box\", ba, 0, 0, 0, 0, 0)\r\n",
                     "asteroidADD=asteroidAdd(1,2,3,\"Box\", ba, 0, 0, 0, 0, 0)", ""}));
    EXPECT_EQ(memo("MemoTemp"), "asteroidADD=asteroidAdd(1,2,3,\"Box\", ba, 0, 0, 0, 0, 0)\n\n");

    // A set that cannot be written: the message, and the list as it was.
    control<QLineEdit>("EditSaveObjects")->setText("a/b");
    click("ButtonSaveObjets");
    EXPECT_EQ(reporter.messages, Lines{"'a/b' cannot be used as a file name"});
    // The file is created behind the window's back, so the list shows it after Refresh and not
    // before.
    folder.write("scripts/new.obx", "");
    EXPECT_EQ(itemTexts(list("ListBoxSaveObject")), QStringList{"temp_file.obx"});

    trigger("Refresh");
    EXPECT_EQ(itemTexts(list("ListBoxSaveObject")), (QStringList{"new.obx", "temp_file.obx"}));
    clickItem("ListBoxSaveObject", "temp_file.obx");
    trigger("smaz");
    EXPECT_EQ(itemTexts(list("ListBoxSaveObject")), QStringList{"new.obx"});
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "scripts" / "temp_file.obx"));
}

} // namespace
} // namespace mapwright
