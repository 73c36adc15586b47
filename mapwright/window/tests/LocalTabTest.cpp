// The "local" tab driven through its controls inside the real main window.
#include "session/MapSession.h"
#include "toolkit/tests/ListBoxClickRules.h"
#include "window/LeftPages.h"
#include "window/LocalTab.h"
#include "window/MapImage.h"
#include "window/MapPanel.h"
#include "window/MapToolBar.h"
#include "window/TForm1.h"
#include "window/tests/WindowFixture.h"

#include "platform/TextFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace mapwright {
namespace {

// Drives the "local" tab inside a shown main window: clicks and keys go to its controls, and the
// results are read from the session state, the document rows, the preview and the labels. A chosen
// type fills a template. Placing it raises the ID counter, then writes a "local" definition and an
// asteroidAdd call that uses the name. Timer methods are called directly, so no test waits for a
// timeout. Tests that load another class write its .dat file before they activate the class box.
class LocalTabTest : public test::WindowFixture {
protected:
    // The form is built anew for each test and owns the tab, so tab is valid as long as form is. A
    // window that is not exposed in time ends SetUp with a fatal failure, and googletest then
    // skips the test body.
    void SetUp() override {
        form = std::make_unique<TForm1>(&reporter);
        tab = form->leftPages->localTab;
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        openTab("local");
    }

    // Clicks the type list entry named `type` with the mouse.
    void clickType(const QString& type) {
        // The search starts at row 0 and stops at the first exact match, so of two equal names the
        // upper one is clicked. An unknown name gives no hit and fails here. Scrolling comes
        // before visualRect because the click needs a point inside the viewport.
        QListView* list = tab->ListBoxlocal;
        const QModelIndexList hits =
            list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, type, 1, Qt::MatchExactly);
        ASSERT_EQ(hits.size(), 1) << type.toStdString();
        list->scrollTo(hits.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
    }

    QString preview() { return control<QPlainTextEdit>("MemolocalPreview")->toPlainText(); }

    // Copies the document as pairs of key and value in row order, so one comparison checks
    // content, number and order of the rows.
    std::vector<std::pair<std::string, std::string>> rows() {
        const LevelDocument& document = form->state().document;
        std::vector<std::pair<std::string, std::string>> all;
        for (std::size_t i = 0; i < document.size(); ++i)
            all.emplace_back(document.key(i), document.value(i));
        return all;
    }

    LocalTab* tab = nullptr;
};

TEST_F(LocalTabTest, ControlsAtStart) {
    EXPECT_EQ(control<QLabel>("LlocalID")->text(), "local, object ID = 0");
    EXPECT_EQ(tab->ListBoxlocal->model()->rowCount(), 419);
    // Row 418 is the last of the 419, and its text is empty.
    EXPECT_EQ(tab->ListBoxlocal->model()->index(418, 0).data().toString(), "");
    EXPECT_EQ(tab->ListBoxlocal->model()->index(0, 0).data().toString(), "asteroid_3_grey_nosalvage");
    EXPECT_EQ(tab->ListBoxlocal->toolTip(), "doubleclick will add item into random group list");
    EXPECT_EQ(control<QComboBox>("ComboBoxlocal")->currentText(), "Squadron");
    EXPECT_EQ(control<QComboBox>("CombolocalPlayer")->count(), 7);
    EXPECT_EQ(control<QComboBox>("CombolocalPlayer")->currentText(), "-1");
    EXPECT_FALSE(control<QPushButton>("ButtonID")->isEnabled());
    EXPECT_EQ(control<QPushButton>("ButtonID")->text(), "step ID by one");
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), "1000");
    EXPECT_EQ(control<QPushButton>("Button21")->text(), "apply");
    EXPECT_EQ(control<QPushButton>("Button22")->text(), "paste \"local\" for selection");
    EXPECT_EQ(control<QPushButton>("Button23")->text(), "paste \"local\" for random list");
    EXPECT_EQ(control<QPushButton>("Button4")->text(), "Load from custom_items.dat");
    EXPECT_EQ(control<QPushButton>("Buttonlocal")->text(), "press OK to show changes");
    EXPECT_EQ(control<QCheckBox>("CheckBoxlocalFreez")->text(), "freez ID and local script");
    EXPECT_EQ(control<QCheckBox>("Chlocalrandomgroup")->text(), "randomize selection");
    EXPECT_EQ(control<QSlider>("TrackBarlocalSize")->value(), 25000);
    EXPECT_EQ(control<QLineEdit>("EditlocalSize")->text(), "25000");
    // The range fields belong to the random boxes, which start cleared, so the fields start
    // disabled but already hold their default bounds.
    for (const char* name : {"ElocalXrf", "ElocalXrt", "ElocalYrf", "ElocalYrt", "ElocalZrf", "ElocalZrt"})
        EXPECT_FALSE(control<QLineEdit>(name)->isEnabled()) << name;
    EXPECT_EQ(control<QLineEdit>("ElocalZrt")->text(), "360");
    auto* timer = control<QTimer>("TimerlocalGroup");
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_FALSE(timer->isActive());
}

TEST_F(LocalTabTest, TypeClickAndPlacementWriteBothRows) {
    MapSession& state = form->state();
    state.derived.levelSizeNumber = 50000;
    control<QLineEdit>("Edit1")->setText("1000");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    // Ticking the random box of an axis swaps its fields: the fixed angle is locked and the range
    // from 0 to 360 opens, which gives random(0,360) in the definition below.
    QTest::mouseClick(tab->ChlocalY, Qt::LeftButton);
    EXPECT_FALSE(tab->EditlocalY->isEnabled());
    EXPECT_TRUE(tab->ElocalYrf->isEnabled());

    clickType("hgn_scout");
    EXPECT_EQ(state.tools, PlacementTools::only(&PlacementTools::local));
    EXPECT_TRUE(form->mapToolBar->ToolButtonlocal->isChecked());
    EXPECT_EQ(state.markStyle.autoColour, colourInt(192, 192, 192));
    EXPECT_EQ(state.markStyle.autoRadius, 10);
    // Choosing a type does not use up an ID: the label still says 1000, and the placement below
    // takes 1001.
    EXPECT_EQ(tab->LlocalID->text(), "local function, object ID = 1000");

    // The local step of one map click at 5000, -2500, 0.
    state.localObjects.placementStep(state.documentSink);
    state.localObjects.place(5000, -2500, 0, PlacementKind::Click, state.documentSink);
    const std::string local = "local hgn_scout1001={hgn_scout1001={class=\"Squadron\",name=\"hgn_scout1001\","
                              "type=\"hgn_scout\",rotation={0,random(0,360),0,},player=-1,number=1,},}";
    // The definition stands before the call that uses its name, as Lua needs: a local is known
    // just to the statements after it.
    EXPECT_EQ(rows(),
              (std::vector<std::pair<std::string, std::string>>{
                  {"local", local},
                  {"asteroidADD", "asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1001, 0, 0, 0, 0, 0)"}}));
    EXPECT_EQ(preview().toStdString(), local);
    EXPECT_EQ(tab->LlocalID->text(), "local, object ID = 1001");

    // Clearing the random box gives the fixed text back.
    QTest::mouseClick(tab->ChlocalY, Qt::LeftButton);
    EXPECT_TRUE(tab->EditlocalY->isEnabled());
    // The fixed field kept its 0 while it was locked, so the axis has a text to go back to.
    EXPECT_EQ(state.localObjects.localTemplate().rotation(LocalTemplate::Y).text(), "0");
}

TEST_F(LocalTabTest, AClickOnTheMapPlacesTheChosenSquadron) {
    MapSession& state = form->state();
    // The level size sets the scale of the map. At 50000 a pixel is 500/3 units from the middle at
    // 300, so 30 pixels right give 5000 and 15 pixels the other way on Y give -2500.
    state.derived.levelSizeNumber = 50000;
    clickType("hgn_scout");

    // Pixel (330, 285) is X 5000, Y -2500 at level size 50000.
    clickMap({330, 285});

    const std::string local = "local hgn_scout1={hgn_scout1={class=\"Squadron\",name=\"hgn_scout1\","
                              "type=\"hgn_scout\",rotation={0,0,0,},player=-1,number=1,},}";
    EXPECT_EQ(rows(), (std::vector<std::pair<std::string, std::string>>{
                          {"local", local},
                          {"asteroidADD", "asteroidAdd(5000,-2500,0,\"Box\",hgn_scout1, 0, 0, 0, 0, 0)"}}));
    // The counter starts at 0 and is raised before the name is built, so the first object has ID
    // 1.
    EXPECT_EQ(state.log.lines().back(), "1");
    EXPECT_EQ(preview().toStdString(), local);
    EXPECT_EQ(tab->LlocalID->text(), "local, object ID = 1");
}

TEST_F(LocalTabTest, ClassChoiceLoadsItsListAndNebulaClickSetsTeal) {
    MapSession& state = form->state();
    state.derived.levelSizeNumber = 50000;
    platform::writeFile("nebula.dat", "neb_red\r\nneb_blue\r\n");
    clickType("ghost");
    // The click on ghost switched the tool on. It is cleared here so that the check after the
    // reload can show whether the reload switched it on again.
    state.tools = {};
    tab->ComboBoxlocal->setCurrentIndex(1);
    // QComboBox emits activated for a choice by the user and not for setCurrentIndex(), so the
    // test sends the signal itself.
    emit tab->ComboBoxlocal->activated(1);
    EXPECT_EQ(tab->ListBoxlocal->model()->rowCount(), 2);
    EXPECT_FALSE(state.localObjects.types().hasSelection());
    EXPECT_TRUE(tab->ListBoxlocal->selectionModel()->selectedRows().isEmpty());
    EXPECT_FALSE(state.tools.local) << "reloading the list is no click";

    clickType("neb_blue");
    EXPECT_TRUE(state.tools.local);
    EXPECT_EQ(state.markStyle.autoColour, colourInt(0, 128, 128));
    // The radii in these tests fit one unit per 250 of object size at level size 50000: the
    // starting size 25000 gives 100. A squadron has the fixed radius 10 instead.
    EXPECT_EQ(state.markStyle.autoRadius, 100);
    // A nebula is written with kind in place of type, and its name has no ID after it.
    EXPECT_TRUE(preview().startsWith("local neb_blue={neb_blue={class=\"Nebula\",kind=\"neb_blue\""));

    // "press OK" shows the squadron form whatever the class.
    QTest::mouseClick(tab->Buttonlocal, Qt::LeftButton);
    EXPECT_TRUE(preview().contains("rotation={0,0,0,},player=-1"));
}

TEST_F(LocalTabTest, SizeEditSliderAndBadNumbers) {
    MapSession& state = form->state();
    state.derived.levelSizeNumber = 50000;
    tab->EditlocalSize->clear();
    // A single digit is not taken over: the size stays 25000 after "5" and changes at the second
    // character, to 50. The emptied field is passed over too, without a message.
    QTest::keyClicks(tab->EditlocalSize, "5");
    EXPECT_EQ(state.localObjects.localTemplate().size(), 25000);
    QTest::keyClicks(tab->EditlocalSize, "0");
    EXPECT_EQ(state.localObjects.localTemplate().size(), 50);
    // 50 / 250 is 0.2, which becomes 0.
    EXPECT_EQ(state.markStyle.autoRadius, 0);
    // The coupling goes one way: typing a size leaves the slider where it is, while moving the
    // slider rewrites the field.
    EXPECT_EQ(tab->TrackBarlocalSize->value(), 25000);

    tab->TrackBarlocalSize->setValue(40000);
    EXPECT_EQ(tab->EditlocalSize->text(), "40000");
    EXPECT_EQ(state.localObjects.localTemplate().size(), 40000);
    // 40000 / 250 = 160.
    EXPECT_EQ(state.markStyle.autoRadius, 160);

    tab->EditlocalSize->setText("4x");
    tab->Edit1->setText("12a");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    // Each bad number is reported once, and the last good values stay in force: size 40000 and
    // counter 0.
    EXPECT_EQ(reporter.messages, (std::vector<std::string>{"'4x' is not a valid integer value",
                                                           "'12a' is not a valid integer value"}));
    EXPECT_EQ(state.localObjects.localTemplate().size(), 40000);
    EXPECT_EQ(state.idCounter.value(), 0);

    // No ID past the counter's end: refused when set, and a click at the end places nothing.
    tab->Edit1->setText("2147483647");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    ASSERT_EQ(reporter.messages.size(), 3u);
    EXPECT_EQ(reporter.messages.back(), "'2147483647' is not a valid object ID: IDs run from 0 to 2147483646");
    EXPECT_EQ(state.idCounter.value(), 0);
    tab->Edit1->setText("2147483646");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    clickType("hgn_carrier");
    // The first release raises the counter from 2147483646 to 2147483647 and places the object
    // under that ID. The second cannot raise it again, so it adds the fourth message and no rows:
    // the document keeps the two rows of the first.
    form->OsaMouseUp(Qt::LeftButton);
    form->OsaMouseUp(Qt::LeftButton);
    EXPECT_EQ(reporter.messages.size(), 4u);
    EXPECT_EQ(state.idCounter.value(), 2147483647);
    ASSERT_EQ(state.document.size(), 2u);
    EXPECT_NE(state.document.text(0).find("hgn_carrier2147483647="), std::string::npos);
}

TEST_F(LocalTabTest, FreezeBoxReactsToThePressBeforeTheTickFlips) {
    MapSession& state = form->state();
    clickType("hgn_scout");
    // The tick, the frozen state and the step button have to agree once the click is over, though
    // the handler runs at the press, when the box still shows its old state.
    QTest::mouseClick(tab->CheckBoxlocalFreez, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(tab->CheckBoxlocalFreez->isChecked());
    EXPECT_TRUE(state.localObjects.frozen());
    EXPECT_TRUE(tab->ButtonID->isEnabled());

    // While the ID is frozen, this button moves it on by hand, here from 0 to 1.
    QTest::mouseClick(tab->ButtonID, Qt::LeftButton);
    EXPECT_EQ(state.idCounter.value(), 1);
    EXPECT_EQ(tab->LlocalID->text(), "local, object ID = 1");

    QTest::mouseClick(tab->CheckBoxlocalFreez, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_FALSE(tab->CheckBoxlocalFreez->isChecked());
    EXPECT_FALSE(tab->ButtonID->isEnabled());
}

TEST_F(LocalTabTest, RandomGroupPasteAndClearWhileRunning) {
    MapSession& state = form->state();
    tab->Edit1->setText("1000");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    // callisto goes in twice: the group keeps duplicates, so it ends with 3 entries.
    for (const char* type : {"callisto", "ghost", "callisto"}) {
        clickType(type);
        QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    }
    EXPECT_EQ(tab->ListBoxlocalRandomGroup->model()->rowCount(), 3);
    const std::size_t logBefore = state.log.lines().size();
    QTest::mouseClick(tab->Button23, Qt::LeftButton);
    ASSERT_EQ(rows().size(), 3u);
    // Pasting writes one definition per entry and no asteroidAdd rows. The names share the ID 1000
    // and differ in the suffix g0, g1, g2, so the two callisto entries do not clash.
    EXPECT_TRUE(rows()[1].second.starts_with("local ghost1000g1={ghost1000g1={"));
    // Earlier clicks logged lines as well, so just those after logBefore are compared: for each
    // entry its type, its suffix and its position.
    const std::vector<std::string> pasteLog(state.log.lines().begin() + static_cast<std::ptrdiff_t>(logBefore),
                                            state.log.lines().end());
    EXPECT_EQ(pasteLog, (std::vector<std::string>{"callisto", "g0", "0", "ghost", "g1", "1", "callisto", "g2", "2"}));

    // The type chosen before the group starts is the one that clearing the group has to bring back
    // at the end.
    clickType("hgn_scout");
    QTest::mouseClick(tab->Chlocalrandomgroup, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(tab->TimerlocalGroup->isActive());
    tab->TimerlocalGroupTimer();
    const std::string picked = state.localObjects.localTemplate().currentType;
    // The draw is random, so either type of the group is accepted; hgn_scout is not in it and
    // would show that nothing was drawn.
    EXPECT_TRUE(picked == "callisto" || picked == "ghost") << picked;

    // Clearing the group has to stop the timer too, or its next tick would draw from an empty
    // list.
    QTest::mouseClick(tab->Button8, Qt::LeftButton);
    EXPECT_FALSE(tab->TimerlocalGroup->isActive());
    EXPECT_FALSE(tab->Chlocalrandomgroup->isChecked());
    EXPECT_EQ(tab->ListBoxlocalRandomGroup->model()->rowCount(), 0);
    EXPECT_EQ(state.localObjects.localTemplate().currentType, "hgn_scout");
}

TEST_F(LocalTabTest, KeyboardSelectionInTheTypeListActsAsAClick) {
    MapSession& state = form->state();
    state.derived.levelSizeNumber = 50000;
    clickType("callisto");
    state.tools = {};
    state.localObjects.refresh();
    tab->ListBoxlocal->setFocus();
    QTest::keyClick(tab->ListBoxlocal, Qt::Key_Down);
    const QString next = tab->ListBoxlocal->currentIndex().data().toString();
    // Guards the checks below: if the key had not moved the selection, callisto would satisfy them
    // from the earlier click.
    ASSERT_NE(next, "callisto");
    EXPECT_EQ(state.localObjects.localTemplate().currentType, next.toStdString());
    EXPECT_TRUE(preview().startsWith("local " + next + "0={"));
    EXPECT_EQ(tab->LlocalID->text(), "local function, object ID = 0");
    EXPECT_TRUE(form->mapToolBar->ToolButtonlocal->isChecked());
    EXPECT_EQ(state.markStyle.autoColour, colourInt(192, 192, 192));
}

TEST_F(LocalTabTest, FreezeBoxPressedAnywhereOrTwiceKeepsStepIdInStep) {
    QCheckBox* box = tab->CheckBoxlocalFreez;
    // The far end of the box, beyond its caption, ticks it like the rest.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 2, box->height() / 2));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(tab->ButtonID->isEnabled());
    // A double click (press, release, double-click press, release) flips it
    // twice; the second press sees it cleared.
    const QPoint at(5, 8);
    QTest::mousePress(box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(tab->ButtonID->isEnabled());
    QTest::mouseDClick(box, Qt::LeftButton, {}, at);
    QTest::mouseRelease(box, Qt::LeftButton, {}, at);
    // The box has now flipped three times: on with the first click, off with the second press, on
    // with the third.
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(tab->ButtonID->isEnabled(), box->isChecked());
    EXPECT_EQ(form->state().localObjects.frozen(), box->isChecked());
}

TEST_F(LocalTabTest, AddingToTheGroupKeepsTheSelectedGroupEntry) {
    for (const char* type : {"a_one", "b_two", "c_three"}) {
        // These names are not in the type list, so the current type is set directly and the button
        // adds whatever it finds there.
        form->state().localObjects.localTemplate().currentType = type;
        QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    }
    QListView* group = tab->ListBoxlocalRandomGroup;
    QTest::mouseClick(group->viewport(), Qt::LeftButton, {}, group->visualRect(group->model()->index(0, 0)).center());
    // The current type is still c_three, so this adds it a second time at the end. The selection
    // must stay on row 0, because the removal below works on the selected entry and has to take
    // a_one.
    QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    ASSERT_EQ(group->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(group->selectionModel()->selectedRows().first().row(), 0);
    // "<<" removes the entry the list shows selected.
    QTest::mouseClick(tab->ButtonlocalDEL, Qt::LeftButton);
    EXPECT_EQ(form->state().localObjects.group().list().entries(),
              (std::vector<std::string>{"b_two", "c_three", "c_three"}));
}

TEST_F(LocalTabTest, TypedClassAndPlayerAreReadAndNeverAddedAsItems) {
    QComboBox* classBox = tab->ComboBoxlocal;
    classBox->lineEdit()->selectAll();
    QTest::keyClicks(classBox->lineEdit(), "Nebula");
    // An editable QComboBox by default adds a typed text to its items on Return. The counts below
    // show that this does not happen here.
    QTest::keyClick(classBox->lineEdit(), Qt::Key_Return);
    QComboBox* player = tab->CombolocalPlayer;
    player->lineEdit()->selectAll();
    QTest::keyClicks(player->lineEdit(), "7");
    QTest::keyClick(player->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(classBox->count(), 2);
    EXPECT_EQ(player->count(), 7);
    // This is a reference, so the check after the next typing reads the new class through it.
    const LocalTemplate& local = form->state().localObjects.localTemplate();
    EXPECT_EQ(local.classSelectorText, "Nebula");
    EXPECT_EQ(local.playerSelectorText, "7");
    classBox->lineEdit()->selectAll();
    // The two entries of the box are Squadron and Nebula, so this is a class the list does not
    // offer. Its text is used all the same.
    QTest::keyClicks(classBox->lineEdit(), "Asteroid");
    QTest::keyClick(classBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(classBox->count(), 2);
    EXPECT_EQ(local.classSelectorText, "Asteroid");
}

// A drag that ends on a type is a click on that type; a right click chooses
// nothing; typing a class name and Return reload nothing.
TEST_F(LocalTabTest, OnlyARealChoiceRunsTheClickHandlers) {
    MapSession& state = form->state();
    platform::writeFile("nebula.dat", "neb_red\r\nneb_blue\r\nneb_green\r\n");
    tab->ComboBoxlocal->setCurrentIndex(1);
    emit tab->ComboBoxlocal->activated(1);
    QListView* list = tab->ListBoxlocal;
    const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
    const QPoint last = list->visualRect(list->model()->index(2, 0)).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, first);
    // The move is built by hand so that it reports the left button as still held, which makes it a
    // drag. The button argument is NoButton because a move is not caused by a button.
    QMouseEvent move(QEvent::MouseMove, last, list->viewport()->mapToGlobal(last), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, last);
    EXPECT_EQ(state.localObjects.localTemplate().currentType, "neb_green");
    EXPECT_TRUE(state.tools.local);

    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, first);
    // The right click hits row 0, but the choice stays on row 2, where the drag ended.
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(state.localObjects.localTemplate().currentType, "neb_green");

    // The file has one entry. If the typed class name reloaded the list, it would shrink from 3
    // rows to 1.
    platform::writeFile("squadron.dat", "hgn_scout\r\n");
    QComboBox* classBox = tab->ComboBoxlocal;
    classBox->lineEdit()->selectAll();
    QTest::keyClicks(classBox->lineEdit(), "Squadron");
    QTest::keyClick(classBox->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(state.localObjects.localTemplate().classSelectorText, "Squadron");
    EXPECT_EQ(list->model()->rowCount(), 3) << "typing is no choice of an item";
}

// The same click rules the launcher's lists follow.
TEST_F(LocalTabTest, TheTypeListClicksAsAListBox) {
    platform::writeFile("nebula.dat", "neb_red\r\nneb_blue\r\nneb_green\r\n");
    tab->ComboBoxlocal->setCurrentIndex(1);
    emit tab->ComboBoxlocal->activated(1);
    const QStringList types = {"neb_red", "neb_blue", "neb_green"};
    // The rules are checked against what a click does to the template, not just what the view
    // highlights: the callback turns the current type into its row, or -1 if it is none of the
    // three.
    toolkit::test::expectListBoxClickRules(tab->ListBoxlocal, [&] {
        return int(types.indexOf(QString::fromStdString(form->state().localObjects.localTemplate().currentType)));
    });
}

TEST_F(LocalTabTest, ClicksBesideTheEntriesKeepTheSelection) {
    platform::writeFile("nebula.dat", "neb_red\r\nneb_blue\r\n");
    tab->ComboBoxlocal->setCurrentIndex(1);
    emit tab->ComboBoxlocal->activated(1);
    clickType("neb_blue");
    QListView* list = tab->ListBoxlocal;
    const QPoint below(10, list->viewport()->height() - 5);
    // Makes sure the two rows end above this point; on an entry, the click would test something
    // else.
    ASSERT_FALSE(list->indexAt(below).isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    // In Qt's single selection a Ctrl+click on the selected entry clears it. The list here has to
    // keep row 1 selected, both in the view and in the session.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      list->visualRect(list->model()->index(1, 0)).center());
    EXPECT_EQ(form->state().localObjects.types().selectedIndex(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);

    form->state().localObjects.localTemplate().currentType = "a";
    QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    QListView* group = tab->ListBoxlocalRandomGroup;
    QTest::mouseClick(group->viewport(), Qt::LeftButton, {}, group->visualRect(group->model()->index(0, 0)).center());
    QTest::mouseClick(group->viewport(), Qt::LeftButton, {}, QPoint(10, group->viewport()->height() - 5));
    EXPECT_EQ(form->state().localObjects.group().list().selectedIndex(), 0);
}

TEST_F(LocalTabTest, EachRotationAxisFollowsItsOwnControls) {
    LocalTemplate& local = form->state().localObjects.localTemplate();
    // Each row binds an axis to its own four controls. The numbers typed differ from axis to axis,
    // so a field wired to the wrong axis shows up as a wrong digit.
    const struct {
        LocalTemplate::Axis axis;
        QLineEdit* fixed;
        QCheckBox* random;
        QLineEdit* from;
        QLineEdit* to;
    } axes[] = {{LocalTemplate::X, tab->EditlocalX, tab->ChlocalX, tab->ElocalXrf, tab->ElocalXrt},
                {LocalTemplate::Y, tab->EditlocalY, tab->ChlocalY, tab->ElocalYrf, tab->ElocalYrt},
                {LocalTemplate::Z, tab->EditlocalZ, tab->ChlocalZ, tab->ElocalZrf, tab->ElocalZrt}};
    int n = 0;
    for (const auto& a : axes) {
        const std::string tag = std::to_string(++n);
        a.fixed->selectAll();
        QTest::keyClicks(a.fixed, QString::fromStdString("-" + tag));
        EXPECT_EQ(local.rotation(a.axis).text(), "-" + tag);
        QTest::mouseClick(a.random, Qt::LeftButton, {}, QPoint(5, 8));
        EXPECT_FALSE(a.fixed->isEnabled());
        EXPECT_TRUE(a.from->isEnabled() && a.to->isEnabled());
        // The lower bound is not selected first, so the digit lands behind the 0 already there:
        // axis 1 gets 01. The upper bound is selected and replaced, which gives random(01,9).
        QTest::keyClicks(a.from, QString::fromStdString(tag));
        a.to->selectAll();
        QTest::keyClicks(a.to, "9");
        EXPECT_EQ(local.rotation(a.axis).text(), "random(0" + tag + ",9)");
    }
    // Only the middle axis goes back to its fixed text.
    QTest::mouseClick(tab->ChlocalY, Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_EQ(local.rotation(LocalTemplate::X).text(), "random(01,9)");
    // The -2 typed before the box was ticked has survived in the locked field.
    EXPECT_EQ(local.rotation(LocalTemplate::Y).text(), "-2");
    EXPECT_EQ(local.rotation(LocalTemplate::Z).text(), "random(03,9)");

    // "paste "local" for selection" writes the definition with these texts.
    clickType("hgn_scout");
    QTest::mouseClick(tab->Button22, Qt::LeftButton);
    // This paste writes the definition alone, without an asteroidAdd row.
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_NE(rows()[0].second.find("rotation={random(01,9),-2,random(03,9),}"), std::string::npos) << rows()[0].second;
}

TEST_F(LocalTabTest, TheSystemTickPutsTheCounterBackIntoTheIdLabel) {
    MapSession& state = form->state();
    auto* timerSys = control<QTimer>("TimerSys");
    EXPECT_TRUE(timerSys->isActive());
    EXPECT_EQ(timerSys->interval(), 500);

    tab->Edit1->setText("1000");
    QTest::mouseClick(tab->Button21, Qt::LeftButton);
    state.localObjects.localTemplate().currentType = "a";
    QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    clickType("hgn_scout");
    EXPECT_EQ(tab->LlocalID->text(), "local function, object ID = 1000");
    QTest::mouseClick(tab->Button23, Qt::LeftButton);
    // The paste leaves the suffix of the entry it wrote in the ID text, g0 for a group of one.
    EXPECT_EQ(state.idCounter.idText(), "1000g0");

    // The tick brings the ID text back to the bare counter, and the label changes from its "local
    // function" form to the plain one. The method is called directly, so the test does not wait
    // half a second.
    form->mapPanel->TimerSysTimer();
    EXPECT_EQ(state.idCounter.idText(), "1000");
    EXPECT_EQ(tab->LlocalID->text(), "local, object ID = 1000");
}

TEST_F(LocalTabTest, GroupTimerDrawsFromTheProgramsOneGenerator) {
    MapSession& state = form->state();
    const std::vector<std::string> group{"g_a", "g_b", "g_c", "g_d", "g_e"};
    for (const std::string& type : group) {
        state.localObjects.localTemplate().currentType = type;
        QTest::mouseClick(tab->ButtonlocalADD, Qt::LeftButton);
    }
    QTest::mouseClick(tab->Chlocalrandomgroup, Qt::LeftButton, {}, QPoint(5, 8));
    // The generator is seeded after the clicks, so draws made before this point do not count, and
    // the twin below starts from the same state.
    state.random = platform::Random(5);
    platform::Random expected(5);
    for (int tick = 0; tick < 20; ++tick) {
        tab->TimerlocalGroupTimer();
        // draw(5) gives an index into the five entries, so the twin foretells each pick.
        const int pick = expected.draw(5);
        EXPECT_EQ(state.localObjects.group().lastPick(), pick);
        EXPECT_EQ(state.localObjects.localTemplate().currentType, group[static_cast<std::size_t>(pick)]);
    }
    // Equal next draws show that both generators have been used equally often. A second draw
    // within a tick, or a separate generator for the group, would break the match.
    EXPECT_EQ(state.random.draw(1000), expected.draw(1000));
}

TEST_F(LocalTabTest, CaptionsFitTheirControls) {
    // Push buttons ask for a wide minimum whatever their caption; the caption
    // itself and a little room around it must fit.
    for (QAbstractButton* control : tab->findChildren<QAbstractButton*>()) {
        // A check box also needs room for its mark, which its size hint includes. For other
        // buttons the caption's width plus 8 pixels is the measure.
        const int needed = qobject_cast<QCheckBox*>(control)
                               ? control->sizeHint().width()
                               : control->fontMetrics().horizontalAdvance(control->text()) + 8;
        EXPECT_LE(needed, control->width()) << control->text().toStdString();
    }
}

} // namespace
} // namespace mapwright
