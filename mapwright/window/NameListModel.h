#pragma once

#include "session/Notifier.h"

#include <QAbstractListModel>

namespace mapwright {

class ListedNames;
class NameList;

// Shows a core name list in a list view without copying it into items.
class NameListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // A list the window tells the model about with reset().
    NameListModel(const NameList& list, QObject* parent);
    // A list whose owner tells when its entries were replaced, added or removed.
    NameListModel(const NameList& list, Notifier<>& changed, QObject* parent);
    NameListModel(ListedNames& listed, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The list's entries were replaced, added or removed.
    void reset();

private:
    const NameList& list_;
    Subscription changed_;
};

} // namespace mapwright
