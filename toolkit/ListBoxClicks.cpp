#include "toolkit/ListBoxClicks.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMouseEvent>

namespace toolkit {

ListBoxClicks* ListBoxClicks::attach(QAbstractItemView* view) {
    return new ListBoxClicks(view);
}

ListBoxClicks::ListBoxClicks(QAbstractItemView* view) : QObject(view), view_(view) {
    view->viewport()->installEventFilter(this);
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this, &ListBoxClicks::doubleClicked);
    // Keys move the selection inside the view's own key handling, so the
    // change is a keyboard click exactly while a key press is handled.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (keyPressed_ && hasSelection())
            emit clicked();
    });
}

bool ListBoxClicks::hasSelection() const {
    return view_->selectionModel()->hasSelection();
}

bool ListBoxClicks::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_) {
        if (event->type() == QEvent::KeyPress)
            keyPressed_ = true;
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            keyPressed_ = false;
        return false;
    }
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return true; // the view never sees it, so it selects nothing
    if (type == QEvent::MouseButtonPress) {
        leftPressed_ = true;
    } else if (type == QEvent::MouseButtonDblClick) {
        // The first press and release already clicked; the second press is the
        // double click, which the view reports once it has chosen the entry.
        leftPressed_ = false;
    } else if (leftPressed_) {
        leftPressed_ = false;
        if (hasSelection())
            emit clicked();
    }
    return false;
}

} // namespace toolkit
