/*
 * Gives an item view a context menu that opens at the pointer, and adds items that carry object
 * names.
 */
#include "toolkit/PopupMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>

namespace toolkit {

QMenu* attachPopupMenu(QAbstractItemView* view, const char* name, const QString& accessibleName) {
    auto* menu = new QMenu(view);
    menu->setObjectName(name);
    menu->setAccessibleName(accessibleName);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The point arrives in viewport coordinates, so the viewport maps it. With the menu as
    // context, the connection ends when the menu is destroyed.
    QObject::connect(view, &QWidget::customContextMenuRequested, menu,
                     [view, menu](const QPoint& at) { menu->popup(view->viewport()->mapToGlobal(at)); });
    return menu;
}

QAction* addMenuItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

} // namespace toolkit
