/*
 * Lets a view list the session's scripts with a tick box each. Nothing is cached: reads and tick
 * changes go straight to the session object, and its reset and tickChanged events come back as
 * model signals that refresh the view.
 */
#include "window/ScriptTicksModel.h"

#include "session/ScriptTicks.h"
#include "toolkit/QtText.h"

namespace mapwright {

using namespace toolkit;

ScriptTicksModel::ScriptTicksModel(ScriptTicks& scripts, QObject* parent)
    : QAbstractListModel(parent), scripts_(scripts) {
    reset_ = scripts_.reset.subscribe([this] {
        beginResetModel();
        endResetModel();
    });
    tickChanged_ = scripts_.tickChanged.subscribe([this](int row) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {Qt::CheckStateRole});
    });
}

int ScriptTicksModel::rowCount(const QModelIndex& parent) const {
    // The rows are flat, so a row asked for children answers 0.
    return parent.isValid() ? 0 : scripts_.count();
}

QVariant ScriptTicksModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= scripts_.count())
        return {};
    const ScriptListItem& item = scripts_.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return toQt(item.name);
    if (role == Qt::CheckStateRole)
        return item.checked ? Qt::Checked : Qt::Unchecked;
    return {};
}

Qt::ItemFlags ScriptTicksModel::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
}

// Emits no dataChanged itself; the view is told through the tickChanged subscription. A partial
// check state counts as unticked, since only Qt::Checked ticks.
bool ScriptTicksModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= scripts_.count() || role != Qt::CheckStateRole)
        return false;
    scripts_.setTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

} // namespace mapwright
