#pragma once

#include "session/Subscription.h"

#include <QAbstractListModel>

namespace mapwright {

class ScriptTicks;

// Shows the session's custom scripts with their ticks; ticking one in the
// view ticks it in the session.
class ScriptTicksModel : public QAbstractListModel {
    Q_OBJECT
public:
    ScriptTicksModel(ScriptTicks& scripts, QObject* parent);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    ScriptTicks& scripts_;
    Subscription reset_;
    Subscription tickChanged_;
};

} // namespace mapwright
