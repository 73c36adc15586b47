#pragma once

#include <QObject>

class QComboBox;

namespace toolkit {

// Gives an editable combo box the click of a Windows combo box: the choice of
// an item from its list, or a step to the next item with the arrow keys.
// Typed text, and the Return that ends it, choose nothing, even when the text
// matches an item.
class ComboBoxClicks : public QObject {
    Q_OBJECT
public:
    // Watches `combo`; the object lives as long as the combo box.
    static ComboBoxClicks* attach(QComboBox* combo);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ComboBoxClicks(QComboBox* combo);

    bool returnPressed_ = false;
};

} // namespace toolkit
