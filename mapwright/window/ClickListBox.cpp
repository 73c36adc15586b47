/*
 * Reports mouse clicks and keyboard moves through one signal, listClicked.
 */
#include "ClickListBox.h"

#include <QKeyEvent>

namespace mapwright {

ClickListBox::ClickListBox(const char* name, const QString& accessibleName, QWidget* parent)
    : QListWidget(parent) {
    setObjectName(name);
    setAccessibleName(accessibleName);
    connect(this, &QListWidget::itemClicked, this, &ClickListBox::listClicked);
}

QString ClickListBox::selectedText() const {
    const QListWidgetItem* item = currentItem();
    return item ? item->text() : QString();
}

void ClickListBox::keyPressEvent(QKeyEvent* event) {
    // Noted before the base class handles the key, so Up on the first row, which moves nothing,
    // emits no click.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before)
        emit listClicked();
}

} // namespace mapwright
