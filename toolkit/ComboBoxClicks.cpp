#include "toolkit/ComboBoxClicks.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace toolkit {

ComboBoxClicks* ComboBoxClicks::attach(QComboBox* combo) {
    return new ComboBoxClicks(combo);
}

ComboBoxClicks::ComboBoxClicks(QComboBox* combo) : QObject(combo) {
    if (QLineEdit* edit = combo->lineEdit())
        edit->installEventFilter(this);
    // Qt activates the item whose text was typed when Return ends the typing;
    // that activation happens while the key press is handled.
    connect(combo, &QComboBox::activated, this, [this] {
        if (!returnPressed_)
            emit clicked();
    });
}

bool ComboBoxClicks::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            returnPressed_ = event->type() == QEvent::KeyPress;
    } else if (event->type() == QEvent::FocusOut) {
        returnPressed_ = false;
    }
    return false;
}

} // namespace toolkit
