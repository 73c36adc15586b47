#pragma once

#include "document/LevelDocument.h"

#include <QAbstractTableModel>

#include <functional>

namespace mapwright {

// The level document as the "Objects" grid shows it: key and value columns,
// both editable in place. It hears every change of the document, so a
// placement into a large document touches only the rows that changed.
class LevelDocumentModel : public QAbstractTableModel, private LevelDocumentListener {
    Q_OBJECT
public:
    LevelDocumentModel(LevelDocument& document, QObject* parent);
    ~LevelDocumentModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // Runs an edit made in the grid, so it becomes a step of the undo history.
    std::function<void(const std::function<void()>&)> recordEdit;

private:
    void rowsAboutToBeInserted(std::size_t first, std::size_t last) override;
    void rowsInserted() override;
    void rowsAboutToBeRemoved(std::size_t first, std::size_t last) override;
    void rowsRemoved() override;
    void rowChanged(std::size_t row) override;
    void aboutToReset() override;
    void reset() override;

    LevelDocument& document_;
};

} // namespace mapwright
