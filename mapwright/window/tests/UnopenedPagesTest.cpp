// What the map maker does outside a tab page before ever opening that page:
// nothing reaches for the page's controls, the page stays unmade, and opening
// it later shows what happened meanwhile.
#include "window/tests/WindowFixture.h"

#include "document/tests/LuaSyntax.h"
#include "toolkit/QtText.h"
#include "window/LazyPage.h"

#include "platform/TextFile.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <filesystem>
#include <functional>

namespace mapwright {

using namespace toolkit;
namespace {

struct UnopenedPages : test::WindowFixture {
    void click(const char* button) { QTest::mouseClick(control<QAbstractButton>(button), Qt::LeftButton); }
    // The tab pages made so far, by their captions.
    QStringList madePages() const {
        QStringList made;
        for (const LazyPage* page : form->findChildren<LazyPage*>())
            if (page->isBuilt())
                made << page->accessibleName();
        made.sort();
        return made;
    }
};

// "Save script" with the "Scripts" tab never shown does what it does with the
// tab shown and no script chosen: nothing.
TEST_F(UnopenedPages, SaveScriptWithNoScriptChosenSavesNothing) {
    for (const bool tabShown : {false, true}) {
        SCOPED_TRACE(tabShown ? "tab shown" : "tab never shown");
        folder.write("scripts/fog.txt", "fogSetActive(1)\r\n");
        std::filesystem::current_path(folder.path()); // start-up enters "scripts" again
        open();
        if (tabShown)
            openTab("Scripts");
        control<QPlainTextEdit>("MemoScript")->setPlainText("lost");

        click("ButtonSaveScript");

        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_EQ(folder.read("scripts/fog.txt"), "fogSetActive(1)\r\n");
        EXPECT_EQ(madePages(), tabShown ? QStringList{"Scripts"} : QStringList{});
    }
}

// Every button the window shows at start, with the sample's scripts, object
// sets and templates listed and no tab page opened: each click, and a click
// on the map with whatever tool it chose, reaches no page's controls. A button
// that turns the tool tabs makes the page it shows, and only that one.
TEST_F(UnopenedPages, EveryButtonOutsideTheToolTabsWorksBeforeAnyPageWasMade) {
    std::filesystem::copy(SAMPLE_WORKSPACE, folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    open();
    auto* tabs = control<QTabWidget>("PageControlObjects");
    const QWidget* front = tabs->currentWidget();
    QStringList clicked;
    for (QAbstractButton* button : form->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(form.get()) || !button->isEnabled() || tabs->isAncestorOf(button))
            continue;
        const QString name = button->objectName().isEmpty() ? button->text() : button->objectName();
        SCOPED_TRACE(name.toStdString());
        QTest::mouseClick(button, Qt::LeftButton);
        clickMap({300, 200});
        clicked << name;
        QStringList expected;
        if (tabs->currentWidget() != front)
            expected << tabs->currentWidget()->accessibleName();
        EXPECT_EQ(madePages(), expected);
    }
    for (const char* button : {"ButtonSaveScript", "ButtonGenerate", "ButtonOpenLevel", "ButtonUndo",
                               "ToolButtonPlayerStart", "ToolButtonObject", "ToolButtonlocal"})
        EXPECT_TRUE(clicked.contains(button)) << button;
}

// The handlers outside the pages that read what a page shows read the session.
TEST_F(UnopenedPages, GeneratingPlacingAndTakingBackLeaveEveryPageUnmade) {
    folder.write("scripts/fog.txt", "-- fog\r\n");
    open();
    const std::vector<std::pair<const char*, std::function<void()>>> events{
        {"a click with the template tool",
         [&] {
             click("ToolButtonObject");
             clickMap({450, 120});
             EXPECT_EQ(state().document.rows(),
                       std::vector<std::string>{"asteroidADD=asteroidAdd(25000,-30000,0,"});
         }},
        {"Generate Level",
         [&] {
             click("ButtonGenerate");
             const std::string script = fromQt(control<QPlainTextEdit>("MemoLevel")->toPlainText());
             EXPECT_EQ(script.find("-- fog"), std::string::npos) << "fog.txt is not ticked";
             EXPECT_TRUE(control<QPushButton>("Export_Level")->isEnabled());
         }},
        {"Undo",
         [&] {
             click("ButtonUndo");
             EXPECT_TRUE(state().document.empty());
         }},
        {"Redo",
         [&] {
             click("ButtonRedo");
             EXPECT_EQ(state().document.size(), 1u);
         }},
    };
    for (const auto& [name, event] : events) {
        SCOPED_TRACE(name);
        event();
        EXPECT_TRUE(reporter.messages.empty());
        EXPECT_EQ(madePages(), QStringList{});
    }
}

// An opened level keeps its other code as a script, ticked; the generation
// reads the tick although the "Scripts" tab was never shown, and the tab
// shows it ticked when it is opened.
TEST_F(UnopenedPages, AnOpenedLevelsScriptIsGeneratedAndShownTickedLater) {
    std::filesystem::copy(SAMPLE_WORKSPACE, folder.path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(SAMPLE_LEVEL, folder.path() / "SampleMap.level");
    open();
    levelToOpen = (folder.path() / "SampleMap.level").string();
    click("ButtonOpenLevel");
    click("ButtonGenerate");

    ASSERT_TRUE(reporter.messages.empty()) << reporter.messages.front();
    const std::string generated = memoText(control<QPlainTextEdit>("MemoLevel"));
    EXPECT_EQ(platform::splitLines(generated), platform::readLines(*levelToOpen));
    EXPECT_EQ(madePages(), QStringList{});

    openTab("Scripts");
    auto* scripts = control<QAbstractItemView>("CheckListBoxScripts");
    const QModelIndex kept = test::entry(scripts, "SampleMap.txt");
    ASSERT_TRUE(kept.isValid());
    EXPECT_EQ(kept.data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// The "Scripts" tab builds and saves a template with the "asteroidADD" tab
// never shown; that tab shows the template and lists its file when opened.
TEST_F(UnopenedPages, TheScriptsTabSavesATemplateForTheAsteroidTab) {
    std::filesystem::create_directories(folder.path() / "scripts" / "asteroidADD");
    open();
    openTab("Scripts");
    click("ChasteroidADD");
    auto* types = control<QAbstractItemView>("Lscripttype");
    const QModelIndex carrier = test::entry(types, "hgn_carrier");
    types->scrollTo(carrier);
    QTest::mouseClick(types->viewport(), Qt::LeftButton, {}, types->visualRect(carrier).center());
    click("Baddscript");
    click("Bsavescript");

    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(folder.read("scripts/asteroidADD/hgn_carrier.ini"), "\"Box\", hgn_carrier, 0, 0, 0, 0, 0)\r\n");
    EXPECT_EQ(madePages(), QStringList{"Scripts"});

    openTab("asteroidADD");
    EXPECT_EQ(control<QLineEdit>("Lasteroidobjects")->text(), "hgn_carrier");
    EXPECT_EQ(control<QLineEdit>("Easteroidsaveas")->text(), "hgn_carrier");
    EXPECT_EQ(control<QPlainTextEdit>("Memoasteroid")->toPlainText(), "\"Box\", hgn_carrier, 0, 0, 0, 0, 0)");
    EXPECT_EQ(test::itemTexts(control<QAbstractItemView>("ListBoxObjects")), QStringList{"hgn_carrier.ini"});
}

// A placement with the local tool changes the ID label and the preview; the
// "local" tab, opened afterwards, shows the label as it is now.
TEST_F(UnopenedPages, TheLocalTabShowsTheLabelAPlacementWrote) {
    open();
    click("ToolButtonlocal");
    clickMap({450, 120});
    ASSERT_EQ(state().localObjects.idLabel(), "local, object ID = 1");
    EXPECT_EQ(madePages(), QStringList{});

    openTab("local");
    EXPECT_EQ(control<QLabel>("LlocalID")->text(), "local, object ID = 1");
}

} // namespace
} // namespace mapwright
