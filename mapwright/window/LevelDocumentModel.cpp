/*
 * Adapts a LevelDocument to Qt's table model, so a view can show and edit it in two columns. Reads
 * go straight to the document, and no copy of its rows is kept here. An edit in the grid passes
 * through setData into the document, which reports changes back through the listener callbacks;
 * these become the model signals that refresh the view. Document and model are tied by reference,
 * so the document must outlive the model.
 */
#include "window/LevelDocumentModel.h"

#include "toolkit/QtText.h"

namespace mapwright {

using namespace toolkit;

LevelDocumentModel::LevelDocumentModel(LevelDocument& document, QObject* parent)
    : QAbstractTableModel(parent), document_(document) {
    document_.setListener(this);
}

LevelDocumentModel::~LevelDocumentModel() {
    document_.setListener(nullptr);
}

int LevelDocumentModel::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gets 0; Qt asks for the top level with an
    // invalid parent.
    return parent.isValid() ? 0 : static_cast<int>(document_.size());
}

int LevelDocumentModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant LevelDocumentModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    return toQt(index.column() == 0 ? document_.key(row) : document_.value(row));
}

QVariant LevelDocumentModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Object") : QStringLiteral("Value");
}

Qt::ItemFlags LevelDocumentModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool LevelDocumentModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    const auto row = static_cast<std::size_t>(index.row());
    const std::string text = fromQt(value.toString());
    // Closing an editor without changing its text counts as success but records no edit, so it
    // leaves no empty undo step.
    if (text == (index.column() == 0 ? document_.key(row) : document_.value(row)))
        return true;
    // The lambda captures row and text by reference, so recordEdit must run it before returning
    // and must not keep it for later.
    const auto edit = [&] {
        if (index.column() == 0)
            document_.setKey(row, text);
        else
            document_.setValue(row, text);
    };
    if (recordEdit)
        recordEdit(edit);
    else
        edit();
    return true;
}

void LevelDocumentModel::rowsAboutToBeInserted(std::size_t first, std::size_t last) {
    // Qt needs this call before the rows change and rowsInserted after it; the removal and reset
    // pairs follow the same rule. Both row numbers are inclusive, so a single new row 5 arrives as
    // 5, 5.
    beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
}

void LevelDocumentModel::rowsInserted() {
    endInsertRows();
}

void LevelDocumentModel::rowsAboutToBeRemoved(std::size_t first, std::size_t last) {
    beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
}

void LevelDocumentModel::rowsRemoved() {
    endRemoveRows();
}

void LevelDocumentModel::rowChanged(std::size_t row) {
    emit dataChanged(index(static_cast<int>(row), 0), index(static_cast<int>(row), 1));
}

void LevelDocumentModel::aboutToReset() {
    beginResetModel();
}

void LevelDocumentModel::reset() {
    endResetModel();
}

} // namespace mapwright
