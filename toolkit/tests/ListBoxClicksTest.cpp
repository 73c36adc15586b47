// The list box clicks on a bare list, through the watcher and through the
// list box that carries it, and the combo box's choice.
#include "toolkit/ClickListBox.h"
#include "toolkit/ComboBoxClicks.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/tests/ListBoxClickRules.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace toolkit {
namespace {

const QStringList kEntries = {"alpha", "beta", "gamma", "delta"};

TEST(ListBoxClicks, AWatchedListClicksAsAListBox) {
    QListWidget list;
    list.addItems(kEntries);
    list.show();
    int clickedRow = -1;
    int clicks = 0;
    QObject::connect(ListBoxClicks::attach(&list), &ListBoxClicks::clicked, [&] {
        ++clicks;
        clickedRow = list.currentRow();
    });
    test::expectListBoxClickRules(&list, [&] { return clickedRow; });

    // A change the program makes is no click.
    const int before = clicks;
    list.setCurrentRow(3);
    EXPECT_EQ(clicks, before);
}

TEST(ClickListBox, ClicksAsAListBox) {
    ClickListBox list("Names", "Names", nullptr);
    list.addItems(kEntries);
    list.show();
    QString clicked;
    QObject::connect(&list, &ClickListBox::listClicked, [&] { clicked = list.selectedText(); });
    test::expectListBoxClickRules(&list, [&] { return int(kEntries.indexOf(clicked)); });
}

TEST(ComboBoxClicks, AChosenItemClicksAndTypedTextDoesNot) {
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems(kEntries);
    combo.show();
    int clicks = 0;
    QObject::connect(ComboBoxClicks::attach(&combo), &ComboBoxClicks::clicked, [&] { ++clicks; });
    combo.setFocus();
    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(combo.currentText(), "beta");
    EXPECT_EQ(clicks, 1);
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), "gamma");
    QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
    EXPECT_EQ(clicks, 1) << "typing the name of an item is no choice of it";
}

} // namespace
} // namespace toolkit
