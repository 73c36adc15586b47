#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MapView.h"
#include "canvas/MarkStyle.h"
#include "canvas/ObjectGrid.h"
#include "levelfile/LevelObjects.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class QCheckBox;
class QPainter;
class QPlainTextEdit;
class QTabWidget;
class QTableView;
class QWidget;

namespace toolkit {
class EventBindings;
}

namespace mapwright {

struct MapSession;
struct ScriptListItem;

// The objects of the level drawn over the map picture: what the generated
// level places when it runs, each a glyph of its kind in its kind's colour,
// with its radius where the statement gives one. An object a row placed is
// that row's: picked, it selects the row in "Objects"; dragged, the row gets
// the new position; deleted, the row goes. Objects placed by scripts are
// shown and picked (their line in "Generated .level") but not moved. The
// painted marks beneath are untouched by all of it.
class ObjectLayer : public QObject {
    Q_OBJECT
public:
    // The check box "Objects" goes on `panel`; the grid and the memo are
    // where picked objects are shown.
    ObjectLayer(MapSession& state, QWidget& panel, QTabWidget& pages, QTableView& grid, QPlainTextEdit& memoLevel);

    // The objects of a level script the writer just generated.
    void showGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins);
    // Generates the level from the document as "Generate Level" would
    // (without touching any control) and shows its objects.
    void refresh(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText);

    const std::vector<LevelObject>& objects() const { return objects_; }
    bool shown() const;

    // The document row an object belongs to now; none for a script's object
    // and for one whose row was edited or removed since.
    std::optional<std::size_t> rowOf(std::size_t object) const;
    // Objects no longer in the document are not drawn or picked.
    bool visible(std::size_t object) const;
    // The object drawn under a control point of the map; none when the layer
    // is hidden.
    std::optional<std::size_t> objectAt(ViewPoint control) const;
    // "Player0point (row 2): addPoint(...)", and for a script's object its
    // line and that it cannot be moved.
    QString toolTip(std::size_t object) const;

    // Shows an object's row selected in the grid, or its line in the memo
    // (the log tells the line when the memo holds other text).
    void select(std::size_t object);
    // Whether an object's row is selected in the grid.
    bool highlighted(std::size_t object) const;

    // Moves the selected rows' objects so that `grabbed` lands at `to` (X and
    // Y; heights stay), as one undo step. False when nothing could move.
    bool moveSelected(std::size_t grabbed, const MapPosition& to);
    // Gives an object's row a new height, as one undo step.
    bool setHeight(std::size_t object, std::int32_t z);
    // Removes the rows selected in the grid, as one undo step.
    bool deleteSelected();

    // Draws the visible objects over the map; the highlighted movable ones
    // shifted by `drag` control pixels while they are dragged.
    void paint(QPainter& painter, const QRect& area, ViewPoint drag = {}) const;

    // The document may have changed rows behind the layer's back.
    void documentChanged() { rowsKnown_ = false; }

    // Handler.
    void CheckBoxObjectsClick();

    // Runs when what the layer draws changed.
    std::function<void()> changed;
    // Whether "Size x 10 " is ticked: the map's scale.
    std::function<bool()> x10Mode;

    QCheckBox* CheckBoxObjects;

private:
    void show(std::vector<LevelObject> objects, std::string script);
    void rebuildGrid();
    void selectionChanged();
    std::vector<std::size_t> selectedRows() const;
    std::int32_t levelSize() const;
    bool x10() const;
    // Writes new positions into rows, as one step named `name`.
    bool rewrite(const std::string& name, const std::vector<std::pair<std::size_t, MapPosition>>& moves);
    void tell() const;

    MapSession& state_;
    QTabWidget& pages_;
    QTableView& grid_;
    QPlainTextEdit& memoLevel_;
    toolkit::EventBindings* bindings_;
    std::vector<LevelObject> objects_;
    ObjectGrid index_;
    // The script the objects came from, for the lines of script objects.
    std::string script_;
    std::vector<char> highlighted_;
    // Rows by edition, for rows that moved since the objects were read.
    mutable std::unordered_map<std::uint64_t, std::size_t> rowByEdition_;
    mutable bool rowsKnown_ = false;
    // The layer's pixels, kept from frame to frame.
    mutable QImage image_;
};

// The colour of an object kind's glyph: its automatic mark colour.
ColourInt glyphColour(PlacedObject::Kind kind);

} // namespace mapwright
