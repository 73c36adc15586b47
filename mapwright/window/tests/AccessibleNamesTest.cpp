// Every control of the main window can be found by a screen reader or a
// scripted test through its caption or a short human name.
#include "WindowFixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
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

} // namespace
} // namespace mapwright
