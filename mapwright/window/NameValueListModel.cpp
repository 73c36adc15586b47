/*
 * Presents a name/value list as a two-column table, names in column 0 and values in column 1.
 * Reads and edits go straight to the referenced list, so the list must outlive the model. Edits
 * made through setData() announce themselves; a change made elsewhere shows after reload().
 */
#include "window/NameValueListModel.h"

#include "document/NameValueList.h"
#include "toolkit/QtText.h"

namespace mapwright {

using namespace toolkit;

NameValueListModel::NameValueListModel(NameValueList& list, bool namesEditable, QObject* parent)
    : QAbstractTableModel(parent), list_(list), namesEditable_(namesEditable) {}

void NameValueListModel::reload() {
    beginResetModel();
    endResetModel();
}

int NameValueListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

int NameValueListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

// Display and edit roles give the same text, so a cell's editor opens with what the cell shows.
QVariant NameValueListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return toQt(index.column() == 0 ? list_.name(row) : list_.value(row));
}

QVariant NameValueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Parametr") : QStringLiteral("Value");
}

// Values can be edited in any case, names only with namesEditable_. setData() asks these flags
// again, so the rule also holds for a caller that goes past the view.
Qt::ItemFlags NameValueListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && (index.column() == 1 || namesEditable_))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool NameValueListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const auto row = static_cast<std::size_t>(index.row());
    const std::string text = fromQt(value.toString());
    // Committing an unchanged cell leaves the row text alone (a row without "=" keeps its form).
    if (text == (index.column() == 0 ? list_.name(row) : list_.value(row)))
        return true;
    if (index.column() == 0)
        list_.setName(row, text);
    else
        list_.setValue(row, text);
    // The whole row is announced, since both cells are read from the same list row.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), 1));
    return true;
}

} // namespace mapwright
