/*
 * Feeds a Qt list view from a name list held by reference, reading a row's text when the view asks
 * for it. The list must outlive the model, and a change to its entries reaches the view through
 * reset(), called directly or by the subscription.
 */
#include "window/NameListModel.h"

#include "generators/NameList.h"
#include "session/ListedNames.h"
#include "toolkit/QtText.h"

namespace mapwright {

using namespace toolkit;

NameListModel::NameListModel(const NameList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

NameListModel::NameListModel(const NameList& list, Notifier<>& changed, QObject* parent)
    : NameListModel(list, parent) {
    changed_ = changed.subscribe([this] { reset(); });
}

NameListModel::NameListModel(ListedNames& listed, QObject* parent)
    : NameListModel(listed.names(), listed.reset, parent) {}

int NameListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.count(); }

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    // The row check covers an index taken before the list shrank.
    if (!index.isValid() || index.row() >= list_.count() || (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    return toQt(list_.at(index.row()));
}

void NameListModel::reset() {
    beginResetModel();
    endResetModel();
}

} // namespace mapwright
