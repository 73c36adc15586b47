#pragma once

#include <QListWidget>

namespace mapwright {

// A list box whose click event runs once per click on an item and once per
// keyboard move of the selection, as the map generator's list boxes expect.
class ClickListBox : public QListWidget {
    Q_OBJECT
public:
    ClickListBox(const char* name, const QString& accessibleName, QWidget* parent);

    bool hasSelection() const { return currentRow() >= 0; }
    // The selected item's text; empty when nothing is selected.
    QString selectedText() const;

signals:
    void listClicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace mapwright
