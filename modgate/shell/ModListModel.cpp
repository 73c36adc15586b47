#include "shell/ModListModel.h"

#include "core/ModList.h"
#include "toolkit/QtText.h"

#include <QSize>

ModListModel::ModListModel(const modgate::ModList& list, QObject* parent) : QAbstractListModel(parent), list_(list) {}

int ModListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.size());
}

QVariant ModListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole) {
        const auto row = static_cast<std::size_t>(index.row());
        if (const auto name = list_.unusableName(row))
            return QString::fromStdString(*name) + " (name not usable by the game)";
        return toolkit::toQt(list_.entries()[row]);
    }
    if (role == Qt::ToolTipRole && toolTip)
        return toolTip(static_cast<std::size_t>(index.row()));
    if (role == Qt::SizeHintRole)
        return QSize(0, 11);
    return {};
}

void ModListModel::reload() {
    beginResetModel();
    endResetModel();
}
