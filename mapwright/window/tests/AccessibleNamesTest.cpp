// Every control of the main window can be found by a screen reader or a
// scripted test through its caption or a short human name.
#include "window/tests/WindowFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace mapwright {
namespace {

using AccessibleNames = test::WindowFixture;

QString accessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(AccessibleNames, EveryNamedControlHasOne) {
    open();
    test::openEveryTab(*form);
    QStringList nameless;
    for (QWidget* widget : form->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        // Qt's own parts (scroll bars, viewports, tab bar buttons) carry "qt_" names or none.
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        if (accessibleName(widget).trimmed().isEmpty())
            nameless << name;
    }
    EXPECT_TRUE(nameless.isEmpty()) << nameless.join(", ").toStdString();
    EXPECT_EQ(accessibleName(control<QWidget>("Osa")), "Map");
}

// The colour grid is drawn by the program: a screen reader hears the chosen
// colour, and the arrow keys choose as a click does.
TEST_F(AccessibleNames, TheColourGridTellsAndTakesItsColourWithoutTheMouse) {
    open();
    auto* grid = control<QWidget>("CColorGrid1");
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::ColorChooser);
    EXPECT_EQ(face->text(QAccessible::Value), "black");
    EXPECT_TRUE(face->state().focusable);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right); // maroon
    QTest::keyClick(grid, Qt::Key_Down);  // the next row: olive
    QTest::keyClick(grid, Qt::Key_Right); // the right column's edge: stays
    EXPECT_EQ(face->text(QAccessible::Value), "olive");
    // As a click: the mark colour, the status bar and "Auto Color".
    EXPECT_EQ(form->state().markStyle.markColour, colourInt(128, 128, 0));
    EXPECT_EQ(form->statusPanels[1]->text(), "Color: 32896");
    EXPECT_FALSE(control<QCheckBox>("CheckBoxAutoColor")->isChecked());
}

} // namespace
} // namespace mapwright
