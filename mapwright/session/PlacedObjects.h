#pragma once

#include "canvas/MapPosition.h"
#include "canvas/ObjectGrid.h"
#include "document/ScriptOrigin.h"
#include "levelfile/LevelObjects.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace mapwright {

struct MapSession;
struct ScriptListItem;

// The objects the generated level places, as the map shows them, and the
// rules that tie each to the document row that placed it. A row's object
// follows its row through edits (by the row's edition); moving, raising or
// deleting objects rewrites or removes their rows as one step of the edit
// history. Objects a script placed are shown but never change a row.
class PlacedObjects {
public:
    explicit PlacedObjects(MapSession& session) : session_(session) {}

    // Reads the objects of a level script the writer just generated. A level
    // that does not run has no objects (the log tells why); false when
    // reading failed otherwise (reported) and the objects were kept.
    bool read(const std::string& script, const std::vector<ScriptOrigin>& origins);
    // Generates the level from the document as "Generate Level" would and
    // reads its objects; false when nothing was read.
    bool generate(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText);
    // The objects of a level just generated from the document with this
    // code. When the objects shown were read with the same code, only the
    // rows changed since are read (as followDocument does) and the objects
    // learn their lines in the new script; else the whole level is read.
    bool readGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins, bool headerScript,
                       const std::vector<ScriptListItem>& scripts, const std::string& editorText);
    // Objects as read, for a level read elsewhere.
    void show(std::vector<LevelObject> objects, std::string script);
    // Follows the document after an edit from the rows it touched: objects of
    // rows gone go, rows new since the objects were read are read alone (with
    // the header and ticked scripts that may define what they call). Reads
    // the whole level instead when many rows are new or they do not run
    // alone; false when that failed too.
    bool followDocument(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText);
    // The code the objects were read with besides the rows: the header, the
    // ticked scripts and the editor. Other code reads the whole level again.
    void noteCode(bool headerScript, const std::vector<ScriptListItem>& scripts, const std::string& editorText);

    const std::vector<LevelObject>& objects() const { return objects_; }
    // The script the objects came from.
    const std::string& script() const { return script_; }
    // The objects by place, in level units.
    const ObjectGrid& grid() const { return grid_; }

    // The document row an object belongs to now; none for a script's object
    // and for one whose row was edited or removed since.
    std::optional<std::size_t> rowOf(std::size_t object) const;
    // Objects no longer in the document are not drawn or picked.
    bool visible(std::size_t object) const;
    // The visible object nearest to a level point within `reach` level units.
    std::optional<std::size_t> nearest(double x, double y, double reach) const;

    // "Player0point (row 2): addPoint(...)" and where the object is; for a
    // script's object its line and that it cannot be moved.
    std::string toolTip(std::size_t object) const;

    // Marks the objects of these rows (ascending), the rows picked in the grid.
    void highlightRows(const std::vector<std::size_t>& rows);
    bool highlighted(std::size_t object) const {
        return object < highlighted_.size() && highlighted_[object];
    }

    // Moves rows so that `grabbed` lands at `to` (X and Y; heights stay), each
    // row by the same step: the picked rows (ascending) when the grabbed
    // object's row is among them, else its row alone. As a click places
    // nothing beyond the playing area (`extent` level units from the middle
    // across and down), a move that would take any of them there moves none.
    // One undo step "move"; false when nothing moved, and refusal() says why.
    bool moveRows(std::size_t grabbed, const MapPosition& to, const std::vector<std::size_t>& picked,
                  std::int64_t extent);
    // Gives an object's row a new height, as one undo step "height".
    bool setHeight(std::size_t object, std::int32_t z);
    // Why an object cannot be moved here; empty when it can.
    std::string whyFixed(std::size_t object) const;
    // Why the last move wrote nothing; empty when it moved or had nothing to say.
    const std::string& refusal() const { return refusal_; }
    // Removes rows (ascending), as one undo step "delete"; the objects of the
    // rows after them are renumbered.
    bool deleteRows(const std::vector<std::size_t>& rows);

    // The document may have changed rows behind the objects' back.
    void documentChanged() { rowsKnown_ = false; }

private:
    // followDocument without falling back: false when the whole level must be read.
    bool followRows(bool headerScript, const std::vector<ScriptListItem>& scripts, const std::string& editorText);
    void rebuildGrid();
    // Writes new positions into rows, as one step named `name`.
    bool rewrite(const std::string& name, const std::vector<std::pair<std::size_t, MapPosition>>& moves);

    MapSession& session_;
    std::vector<LevelObject> objects_;
    ObjectGrid grid_;
    std::string script_;
    std::vector<char> highlighted_;
    // Rows by edition, for rows that moved since the objects were read.
    mutable std::unordered_map<std::uint64_t, std::size_t> rowByEdition_;
    mutable bool rowsKnown_ = false;
    std::string refusal_;
    // The rows (by edition) whose objects are here, read with the objects.
    std::unordered_set<std::uint64_t> readRows_;
    std::optional<std::string> readCode_;
    // The last whole level read ran.
    bool ran_ = false;
    // An edit of the objects' own is under way: they follow it themselves.
    bool ownEdit_ = false;
};

} // namespace mapwright
