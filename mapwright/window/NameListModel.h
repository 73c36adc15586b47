#pragma once

#include <QAbstractListModel>

namespace mapwright {

class NameList;

// Shows a core name list in a list view without copying it into items.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    NameListModel(const NameList& list, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list's entries were replaced, added or removed.
    void reset();

private:
    const NameList& list_;
};

} // namespace mapwright
