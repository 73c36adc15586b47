#pragma once

#include <QAbstractListModel>

#include <cstddef>
#include <functional>

namespace modgate {
class ModList;
}

// The mod list as the list view shows it, over the core's entries.
class ModListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ModListModel(const modgate::ModList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The core list was emptied or filled again.
    void reload();

    // An entry's tooltip; none without it (the list's own hint shows).
    std::function<QString(std::size_t row)> toolTip;

private:
    const modgate::ModList& list_;
};
