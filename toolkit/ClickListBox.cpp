/*
 * Sets up a list that passes on the clicks of the ListBoxClicks attached to it as its own signals.
 */
#include "toolkit/ClickListBox.h"

#include "toolkit/ListBoxClicks.h"

namespace toolkit {

ClickListBox::ClickListBox(const char* name, const QString& accessibleName, QWidget* parent)
    : QListWidget(parent) {
    setObjectName(name);
    setAccessibleName(accessibleName);
    ListBoxClicks* clicks = ListBoxClicks::attach(this);
    connect(clicks, &ListBoxClicks::clicked, this, &ClickListBox::listClicked);
    connect(clicks, &ListBoxClicks::doubleClicked, this, &ClickListBox::listDoubleClicked);
}

QString ClickListBox::selectedText() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    // If several entries are selected, the first one Qt lists counts.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace toolkit
