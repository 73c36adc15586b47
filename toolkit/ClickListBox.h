#pragma once

#include <QListWidget>

namespace toolkit {

// A list box with the clicks of a Windows list box (see ListBoxClicks): only a
// left click, a drag ending on an entry or a keyboard move chooses an entry.
class ClickListBox : public QListWidget {
    Q_OBJECT
public:
    ClickListBox(const char* name, const QString& accessibleName, QWidget* parent);

    bool hasSelection() const { return !selectedItems().isEmpty(); }
    // The selected item's text; empty when nothing is selected.
    QString selectedText() const;

signals:
    void listClicked();
    void listDoubleClicked();
};

} // namespace toolkit
