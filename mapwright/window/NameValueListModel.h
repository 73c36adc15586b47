#pragma once

#include <QAbstractTableModel>

namespace mapwright {

class NameValueList;

// A two-column grid over a name/value list, titles "Parametr" and "Value".
// Rows cannot be added or removed through it.
class NameValueListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    NameValueListModel(NameValueList& list, bool namesEditable, QObject* parent);

    // Shows the list anew after the program changed it.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    NameValueList& list_;
    bool namesEditable_;
};

} // namespace mapwright
