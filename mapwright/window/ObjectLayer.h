#pragma once

#include "canvas/MapPosition.h"
#include "canvas/MapView.h"
#include "document/ScriptOrigin.h"
#include "session/PlacedObjects.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
// with its radius where the statement gives one. The rules (which row placed
// an object, moving, raising and deleting rows) are PlacedObjects'; the layer
// draws them, shows a picked object's row in "Objects" or its line in
// "Generated .level", and hands the grid's picked rows to the edits. The
// painted marks beneath are untouched by all of it.
class ObjectLayer : public QObject {
    Q_OBJECT
public:
    // The check box "Objects" goes on `panel`; the grid and the memo are
    // where picked objects are shown.
    ObjectLayer(MapSession& state, QWidget& panel, QTabWidget& pages, QTableView& grid, QPlainTextEdit& memoLevel);

    // The objects of a level script the writer just generated.
    void showGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins);
    // The same after "Generate Level" with this code: when only rows changed
    // since the objects were read, only those rows are read again.
    void followGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins, bool headerScript,
                         const std::vector<ScriptListItem>& scripts, const std::string& editorText);
    // The code besides the rows the objects shown were generated with.
    void noteCode(bool headerScript, const std::vector<ScriptListItem>& scripts, const std::string& editorText) {
        placed_.noteCode(headerScript, scripts, editorText);
    }
    // Generates the level from the document as "Generate Level" would
    // (without touching any control) and shows its objects.
    void refresh(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText);
    // Follows the document after an edit, from the rows the edit touched.
    void follow(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText);

    const PlacedObjects& placed() const { return placed_; }
    bool shown() const;

    // The object drawn under a control point of the map; none when the layer
    // is hidden.
    std::optional<std::size_t> objectAt(ViewPoint control) const;
    QString toolTip(std::size_t object) const;

    // Shows an object's row selected in the grid, or its line in the memo
    // (the log tells the line when the memo holds other text).
    void select(std::size_t object);

    // Moves the selected rows' objects so that `grabbed` lands at `to` (X and
    // Y; heights stay), as one undo step, when all stay within the playing
    // area. False when nothing moved (placed().refusal() says why).
    bool moveSelected(std::size_t grabbed, const MapPosition& to);
    // Gives an object's row a new height, as one undo step.
    bool setHeight(std::size_t object, std::int32_t z);
    // Removes the rows selected in the grid, as one undo step.
    bool deleteSelected();

    // Draws the visible objects over the map; the highlighted movable ones
    // shifted by `drag` control pixels while they are dragged.
    void paint(QPainter& painter, const QRect& area, ViewPoint drag = {}) const;

    // The document may have changed rows behind the layer's back.
    void documentChanged() {
        placed_.documentChanged();
        ++version_;
    }

    // Handler.
    void CheckBoxObjectsClick();

    // Runs when what the layer draws changed.
    std::function<void()> changed;
    // Whether "Size x 10 " is ticked: the map's scale.
    std::function<bool()> x10Mode;

    QCheckBox* CheckBoxObjects;

private:
    // All objects; those not dragged; the dragged ones only.
    enum class Pass { All, Still, Dragged };
    void draw(QImage& image, const QRect& area, ViewPoint drag, Pass pass) const;
    void selectionChanged();
    std::vector<std::size_t> selectedRows() const;
    std::int32_t levelSize() const;
    bool x10() const;
    void tell() const;

    MapSession& state_;
    QTabWidget& pages_;
    QTableView& grid_;
    QPlainTextEdit& memoLevel_;
    toolkit::EventBindings* bindings_;
    PlacedObjects placed_;
    // The layer's pixels, kept from frame to frame.
    mutable QImage image_;
    // What a drag leaves in place, and the view and objects it was drawn for.
    struct StillKey {
        QRect area;
        double zoom = 0, x = 0, y = 0;
        std::int32_t levelSize = 0;
        bool x10 = false;
        std::uint64_t version = 0;
        bool operator==(const StillKey&) const = default;
    };
    mutable QImage still_;
    mutable StillKey stillKey_;
    // Counts the changes of what the layer draws.
    mutable std::uint64_t version_ = 0;
};

} // namespace mapwright
