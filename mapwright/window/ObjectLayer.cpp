/*
 * Draws the placed objects over the map and turns picks and the grid's selection into edits of the
 * document's rows. A new selection goes through selectionChanged(), which passes the selected rows
 * to placed_ for highlighting and then calls tell(). That raises version_ and runs `changed`, so
 * the owner can repaint. While objects are dragged, paint() uses the version to decide whether its
 * kept picture of the other objects still holds.
 */
#include "window/ObjectLayer.h"

#include "window/ObjectGlyphs.h"
#include "window/PageLinks.h"
#include "window/WhiteCaption.h"

#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"

#include "platform/TextFile.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace mapwright {

namespace {

using Kind = PlacedObject::Kind;
// Sizes the colour table in draw(), which is indexed by kind, so FleetSlot must stay the last
// enumerator.
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::FleetSlot) + 1;
// How near the pointer must be to pick an object, in control pixels.
constexpr double kReach = 6;

} // namespace

ObjectLayer::ObjectLayer(MapSession& state, QWidget& panel, QTabWidget& pages, QTableView& grid,
                         QPlainTextEdit& memoLevel)
    : QObject(&panel), state_(state), pages_(pages), grid_(grid), memoLevel_(memoLevel),
      bindings_(new toolkit::EventBindings(this)), placed_(state) {
    setObjectName("ObjectLayer");
    CheckBoxObjects = new QCheckBox("Objects", &panel);
    CheckBoxObjects->setObjectName("CheckBoxObjects");
    CheckBoxObjects->setToolTip("Show the objects the generated level places over the map");
    CheckBoxObjects->setGeometry(64, 276, 150, 17);
    // Ticked before the handler is bound, so the initial state does not run it.
    CheckBoxObjects->setChecked(true);
    setWhiteCaption(CheckBoxObjects);
    bindings_->bind("CheckBoxObjectsClick", CheckBoxObjects, &QCheckBox::toggled,
                    [this] { CheckBoxObjectsClick(); });
    // The grid must already have its model here: Qt gives a view its selection model along with
    // the model, and setting another model later would leave this connection on the old one.
    connect(grid_.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
}

bool ObjectLayer::shown() const { return CheckBoxObjects->isChecked(); }

void ObjectLayer::CheckBoxObjectsClick() { tell(); }

void ObjectLayer::tell() const {
    // Raised before the callback, so a repaint started from there already finds the kept drag
    // picture out of date.
    ++version_;
    if (changed)
        changed();
}

std::int32_t ObjectLayer::levelSize() const { return state_.derived.levelSizeNumber; }

// Counts as off until the owner has supplied x10Mode.
bool ObjectLayer::x10() const { return x10Mode && x10Mode(); }

void ObjectLayer::showGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins) {
    if (placed_.read(script, origins))
        selectionChanged();
}

void ObjectLayer::followGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins,
                                  bool headerScript, const std::vector<ScriptListItem>& scripts,
                                  const std::string& editorText) {
    if (placed_.readGenerated(script, origins, headerScript, scripts, editorText))
        selectionChanged();
}

void ObjectLayer::refresh(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText) {
    if (placed_.generate(headerScript, scripts, std::move(editorText)))
        selectionChanged();
}

void ObjectLayer::follow(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText) {
    if (placed_.followDocument(headerScript, scripts, std::move(editorText)))
        selectionChanged();
}

// Goes from control pixels to picture pixels to level units, whose zero point is the middle of the
// picture. With level size 3000 a picture pixel is 10 units, so a point 20 pixels right of the
// middle is x = 200, or 2000 in tenfold mode. The reach is turned into level units too, which
// keeps it at 6 control pixels at any zoom.
std::optional<std::size_t> ObjectLayer::objectAt(ViewPoint control) const {
    if (!shown() || placed_.objects().empty())
        return std::nullopt;
    const MapView& view = state_.mapView;
    const ViewPoint picture = view.toPicture(control);
    const double units = levelSize() / 300.0 * (x10() ? 10 : 1);
    const double x = (picture.x - view.extent() / 2) * units, y = (picture.y - view.extent() / 2) * units;
    return placed_.nearest(x, y, kReach * view.unitsPerControlPixel(levelSize(), x10()));
}

QString ObjectLayer::toolTip(std::size_t object) const { return toolkit::toQt(placed_.toolTip(object)); }

void ObjectLayer::select(std::size_t object) {
    // The grid comes first; the memo serves when the object has no row or the row could not be
    // shown.
    if (const auto row = placed_.rowOf(object); row && showRows(pages_, grid_, {*row}))
        return;
    // The memo shows the level the objects came from; a memo holding other
    // text (edited by hand, or generated before) is never replaced.
    const std::string memo = toolkit::memoText(&memoLevel_);
    // The line number counts in the script the objects were read from, so it is of use in the memo
    // only while the memo holds the same lines. An empty memo is therefore filled with that script
    // first.
    const std::size_t line = placed_.objects()[object].line;
    if (memo.empty()) {
        toolkit::setMemoText(&memoLevel_, placed_.script());
    } else if (platform::splitLines(memo) != platform::splitLines(placed_.script())) {
        state_.log.add("The object is placed by line " + std::to_string(line) +
                       " of the level as generated; \"Generated .level\" holds other text now");
        return;
    }
    showLevelLine(pages_, memoLevel_, line);
}

// The selection lists cells, not rows, so a row appears once for each selected column. The set
// reduces them to single rows in ascending order: three cells in row 5 and one in row 2 give 2, 5.
std::vector<std::size_t> ObjectLayer::selectedRows() const {
    std::set<std::size_t> rows;
    for (const QModelIndex& index : grid_.selectionModel()->selectedIndexes())
        rows.insert(static_cast<std::size_t>(index.row()));
    return {rows.begin(), rows.end()};
}

void ObjectLayer::selectionChanged() {
    placed_.highlightRows(selectedRows());
    tell();
}

bool ObjectLayer::moveSelected(std::size_t grabbed, const MapPosition& to) {
    // Widened to 64 bits before multiplying, as a level size above 214748364 times ten no longer
    // fits 32 bits.
    const std::int64_t extent = std::int64_t{levelSize()} * (x10() ? 10 : 1);
    const bool moved = placed_.moveRows(grabbed, to, selectedRows(), extent);
    // Runs after a refused move as well, so the owner can repaint in either case.
    tell();
    return moved;
}

bool ObjectLayer::setHeight(std::size_t object, std::int32_t z) {
    const bool raised = placed_.setHeight(object, z);
    tell();
    return raised;
}

bool ObjectLayer::deleteSelected() {
    if (!placed_.deleteRows(selectedRows()))
        return false;
    // Rows below the deleted ones have new numbers, so the highlight is taken from the grid's
    // selection again.
    selectionChanged();
    return true;
}

void ObjectLayer::paint(QPainter& painter, const QRect& area, ViewPoint drag) const {
    if (!shown() || placed_.objects().empty() || area.isEmpty())
        return;
    if (image_.size() != area.size())
        image_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    // A zero shift counts as no drag, also when a drag returns to its starting point. The kept
    // picture is dropped then, and the next shift draws it anew.
    if (drag == ViewPoint{}) {
        still_ = QImage();
        image_.fill(Qt::transparent);
        draw(image_, area, drag, Pass::All);
    } else {
        // Each step of a drag moves only the dragged objects: the others are
        // drawn once for the whole drag, and only again when the view or what
        // the layer shows changes.
        const MapView& view = state_.mapView;
        // The key must cover whatever the still objects' pixels depend on. Anything new that
        // affects them has to be added here or raise version_, or a drag would go on showing the
        // old picture.
        const StillKey key{area, view.zoom(), view.origin().x, view.origin().y, levelSize(), x10(), version_};
        if (still_.isNull() || !(key == stillKey_)) {
            still_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
            still_.fill(Qt::transparent);
            draw(still_, area, drag, Pass::Still);
            stillKey_ = key;
        }
        // The dragged objects are painted onto a copy, so still_ stays free of them for the next
        // step.
        image_ = still_.copy();
        draw(image_, area, drag, Pass::Dragged);
    }
    painter.drawImage(area.topLeft(), image_);
}

void ObjectLayer::draw(QImage& image, const QRect& area, ViewPoint drag, Pass pass) const {
    const std::vector<LevelObject>& objects = placed_.objects();
    const MapView& view = state_.mapView;
    const std::int32_t size = levelSize();
    const bool tenfold = x10();
    // Control pixels per level unit. With zoom 2 and level size 3000 this is 2 * 300 / 3000 = 0.2,
    // so an object of size 100 gets a ring of radius 50 * 0.2 = 10 pixels. The lower bound of 1
    // prevents a division by zero.
    const double scale = view.zoom() * 300.0 / std::max(1, size) / (tenfold ? 10 : 1);
    ObjectGlyphs pixels(image);
    std::array<QRgb, kKinds> colours{};
    for (std::size_t k = 0; k < kKinds; ++k) {
        const ColourInt colour = glyphColour(static_cast<Kind>(k));
        colours[k] = QColor(redOf(colour), greenOf(colour), blueOf(colour)).rgb();
    }
    const QRgb lit = QColor(255, 80, 255).rgb();
    const QRectF bounds = QRectF(area).adjusted(-kReach, -kReach, kReach, kReach);
    // A dark rim keeps a glyph visible on a mark of its colour; on a map
    // crowded with more objects than that, glyphs cover each other anyway and
    // the rims would only cost the frame.
    constexpr std::size_t kRimmedAtMost = 20000;
    const bool rims = objects.size() <= kRimmedAtMost || view.zoom() >= 4;
    // Draws one object if it belongs to this pass. A highlighted object that cannot be moved
    // counts as still, so the Still and Dragged passes together cover each visible object once.
    // The ring comes before the test for the centre, because it can reach into the area from a
    // centre outside it.
    const auto add = [&](std::size_t i) {
        const LevelObject& o = objects[i];
        const bool marked = placed_.highlighted(i);
        const bool dragged = marked && o.movable;
        if ((pass == Pass::Still && dragged) || (pass == Pass::Dragged && !dragged) || !placed_.visible(i))
            return;
        ViewPoint c = view.controlOf(o.x, o.y, size, tenfold);
        if (dragged) {
            c.x += drag.x;
            c.y += drag.y;
        }
        c.x -= area.left();
        c.y -= area.top();
        const double radius = o.size / 2 * scale;
        const bool inside = c.x >= bounds.left() - area.left() && c.x <= bounds.right() - area.left() &&
                            c.y >= bounds.top() - area.top() && c.y <= bounds.bottom() - area.top();
        const QRgb colour = colours[static_cast<std::size_t>(o.kind)];
        if (radius >= 3)
            pixels.ring(c.x, c.y, radius, colour);
        if (!inside)
            return;
        // floor and not a plain cast, which rounds towards zero: -0.5 must become -1, or a glyph
        // just past the left or top edge would sit one pixel off.
        const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
        pixels.glyph(o.kind, x, y, colour, rims);
        if (marked)
            pixels.frame(x, y, lit);
    };
    // The grid search below looks at the places before the shift, so it would miss an object
    // dragged into view from outside.
    if (pass == Pass::Dragged || view.zoom() == 1.0) {
        // Dragged objects are few (picked) and come along from anywhere.
        for (std::size_t i = 0; i < objects.size(); ++i)
            add(i);
    } else {
        // Only the cells in view.
        const double perPixel = size / 300.0 * (tenfold ? 10 : 1);
        const double middle = view.extent() / 2.0;
        // The area is widened by kReach so that a glyph centred just outside still shows its edge.
        // The + 1 is there because QRect's right() and bottom() name the last pixel inside.
        const ViewPoint from = view.toPicture({area.left() - kReach, area.top() - kReach});
        const ViewPoint to = view.toPicture({area.right() + 1 + kReach, area.bottom() + 1 + kReach});
        // Marks what the search has handled, so that an object with a size is not drawn again by
        // the loop after it.
        std::vector<char> done(objects.size(), 0);
        placed_.grid().within((from.x - middle) * perPixel, (from.y - middle) * perPixel, (to.x - middle) * perPixel,
                              (to.y - middle) * perPixel, [&](std::size_t i) {
                                  done[i] = 1;
                                  add(i);
                              });
        // Radii reach in from outside.
        for (std::size_t i = 0; i < objects.size(); ++i)
            if (!done[i] && objects[i].size > 0)
                add(i);
    }
}

} // namespace mapwright
