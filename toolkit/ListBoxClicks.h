#pragma once

#include <QObject>

class QAbstractItemView;

namespace toolkit {

// Gives a list view the clicks of a Windows list box. A click is a left-button
// release after a left press on the list while an entry is selected, so a drag
// that ends on an entry is a click on that entry; a selection moved by the
// keyboard is a click too. Focus changes, the wheel, changes the program makes
// and the other mouse buttons run nothing: a right or middle press neither
// selects nor clicks (the right button still opens the list's pop-up menu).
class ListBoxClicks : public QObject {
    Q_OBJECT
public:
    // Watches `view`; the object lives as long as the view.
    static ListBoxClicks* attach(QAbstractItemView* view);

signals:
    void clicked();
    // A left double click on an entry, once the view has chosen it.
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ListBoxClicks(QAbstractItemView* view);
    bool hasSelection() const;

    QAbstractItemView* view_;
    bool leftPressed_ = false;
    bool keyPressed_ = false;
};

} // namespace toolkit
