#pragma once

#include <QString>

class QAbstractItemView;
class QAction;
class QMenu;

namespace toolkit {

// A pop-up menu that a right click on `view` opens where the pointer is; it
// carries a name for screen readers and tests.
QMenu* attachPopupMenu(QAbstractItemView* view, const char* name, const QString& accessibleName);

// An item of the menu, named as its handler is.
QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption);

} // namespace toolkit
