#include "window/ObjectLayer.h"

#include "window/PageLinks.h"

#include "canvas/MapCoordinates.h"
#include "canvas/StatementPosition.h"
#include "document/LevelScriptWriter.h"
#include "levelfile/LevelMarks.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "toolkit/QtText.h"
#include "window/WhiteCaption.h"

#include "platform/TextFile.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTextBlock>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unordered_map>

namespace mapwright {

namespace {

using Kind = PlacedObject::Kind;
constexpr std::size_t kKinds = static_cast<std::size_t>(Kind::FleetSlot) + 1;
// Half a glyph, in control pixels; also how near the pointer must be to pick it.
constexpr double kGlyph = 4;
constexpr double kReach = 6;

QColor qtColour(ColourInt colour) { return QColor(redOf(colour), greenOf(colour), blueOf(colour)); }

// A glyph as the pixels it sets around the object's pixel.
using Sprite = std::vector<QPoint>;

void line(Sprite& sprite, int x0, int y0, int x1, int y1) {
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    for (int error = dx + dy;;) {
        sprite.push_back({x0, y0});
        if (x0 == x1 && y0 == y1)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void square(Sprite& sprite, int half, bool filled) {
    for (int y = -half; y <= half; ++y)
        for (int x = -half; x <= half; ++x)
            if (filled || std::abs(x) == half || std::abs(y) == half)
                sprite.push_back({x, y});
}

Sprite spriteOf(Kind kind) {
    const int g = static_cast<int>(kGlyph);
    Sprite sprite;
    switch (kind) {
    case Kind::StartPoint: // a plus in a box
        line(sprite, -g - 2, 0, g + 2, 0);
        line(sprite, 0, -g - 2, 0, g + 2);
        square(sprite, g, false);
        break;
    case Kind::Ring: // a cross
        line(sprite, -g, -g, g, g);
        line(sprite, -g, g, g, -g);
        break;
    case Kind::Pebble: // a dot
        square(sprite, 1, true);
        break;
    case Kind::Asteroid: // a square
        square(sprite, g - 1, true);
        break;
    case Kind::LocalSquadron:
    case Kind::Squadron: // a triangle
        line(sprite, 0, -g, g, g);
        line(sprite, g, g, -g, g);
        line(sprite, -g, g, 0, -g);
        break;
    case Kind::DustCloud:
    case Kind::Cloud:
    case Kind::LocalNebula:
    case Kind::Nebula: // a diamond
        line(sprite, 0, -g, g, 0);
        line(sprite, g, 0, 0, g);
        line(sprite, 0, g, -g, 0);
        line(sprite, -g, 0, 0, -g);
        break;
    case Kind::Template:
    case Kind::Salvage:
    case Kind::Sphere:
    case Kind::Camera:
    case Kind::FleetSlot: // an open square
        square(sprite, g - 1, false);
        break;
    }
    return sprite;
}

// A glyph and, drawn first, a dark rim around it, so it shows on a mark of its own colour.
struct Glyph {
    Sprite rim;
    Sprite sprite;
};

Glyph glyphOf(Sprite sprite) {
    std::set<std::pair<int, int>> inside, rim;
    for (const QPoint& p : sprite)
        inside.insert({p.x(), p.y()});
    for (const QPoint& p : sprite)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (!inside.count({p.x() + dx, p.y() + dy}))
                    rim.insert({p.x() + dx, p.y() + dy});
    Glyph glyph;
    for (const auto& [x, y] : rim)
        glyph.rim.push_back({x, y});
    glyph.sprite = std::move(sprite);
    return glyph;
}

const std::array<Glyph, kKinds>& glyphs() {
    static const std::array<Glyph, kKinds> all = [] {
        std::array<Glyph, kKinds> made;
        for (std::size_t k = 0; k < kKinds; ++k)
            made[k] = glyphOf(spriteOf(static_cast<Kind>(k)));
        return made;
    }();
    return all;
}

// The layer's pixels, written directly: a hundred thousand glyphs through
// QPainter take several frames, set as pixels they take a few milliseconds.
class Pixels {
public:
    explicit Pixels(QImage& image)
        : bits_(reinterpret_cast<QRgb*>(image.bits())), width_(image.width()), height_(image.height()),
          stride_(static_cast<int>(image.bytesPerLine() / 4)) {}

    void set(int x, int y, QRgb colour) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            bits_[y * stride_ + x] = colour;
    }
    void sprite(const Sprite& points, int x, int y, QRgb colour) {
        // Glyphs reach at most this far from their pixel; most lie wholly inside.
        constexpr int kSpan = 10;
        if (x >= kSpan && y >= kSpan && x < width_ - kSpan && y < height_ - kSpan) {
            QRgb* at = bits_ + y * stride_ + x;
            for (const QPoint& p : points)
                at[p.y() * stride_ + p.x()] = colour;
            return;
        }
        for (const QPoint& p : points)
            set(x + p.x(), y + p.y(), colour);
    }
    // A dotted circle, only its part on the image.
    void circle(double cx, double cy, double radius, QRgb colour) {
        // A level can give any size and place: beyond these the ring is a
        // straight line on any screen, and its pixels would not fit an int.
        constexpr double kFarthest = 1e7;
        if (!(radius <= kFarthest && std::abs(cx) <= kFarthest && std::abs(cy) <= kFarthest))
            return;
        // Nothing to draw when the ring passes by the image or around it.
        const double nearX = std::clamp(cx, 0.0, double(width_)), nearY = std::clamp(cy, 0.0, double(height_));
        const double farX = std::max(std::abs(cx), std::abs(cx - width_)), farY = std::max(std::abs(cy), std::abs(cy - height_));
        const double nearest = (nearX - cx) * (nearX - cx) + (nearY - cy) * (nearY - cy);
        const double farthest = farX * farX + farY * farY;
        if (nearest > (radius + 1) * (radius + 1) || (radius > 1 && farthest < (radius - 1) * (radius - 1)))
            return;
        const int r = static_cast<int>(std::lround(radius));
        const int x0 = static_cast<int>(std::lround(cx)), y0 = static_cast<int>(std::lround(cy));
        int x = r, y = 0, error = 1 - r;
        for (int step = 0; x >= y; ++step, ++y) {
            if (step % 2 == 0)
                for (const auto& [dx, dy] : {std::pair{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}})
                    set(x0 + dx, y0 + dy, colour);
            if (error < 0) {
                error += 2 * y + 3;
            } else {
                error += 2 * (y - x) + 5;
                --x;
            }
        }
    }

private:
    QRgb* bits_;
    int width_;
    int height_;
    int stride_;
};

} // namespace

ColourInt glyphColour(PlacedObject::Kind kind) {
    MarkStyle style;
    style.selectAutomatic(markSelectionOf(kind), 50000, 0);
    // Black marks vanish on the dark map; the automatic colours are all light but this.
    return style.autoColour == 0 ? 0xFFFFFF : style.autoColour;
}

ObjectLayer::ObjectLayer(MapSession& state, QWidget& panel, QTabWidget& pages, QTableView& grid,
                         QPlainTextEdit& memoLevel)
    : QObject(&panel), state_(state), pages_(pages), grid_(grid), memoLevel_(memoLevel),
      bindings_(new toolkit::EventBindings(this)) {
    setObjectName("ObjectLayer");
    CheckBoxObjects = new QCheckBox("Objects", &panel);
    CheckBoxObjects->setObjectName("CheckBoxObjects");
    CheckBoxObjects->setToolTip("Show the objects the generated level places over the map");
    CheckBoxObjects->setGeometry(64, 276, 150, 17);
    CheckBoxObjects->setChecked(true);
    setWhiteCaption(CheckBoxObjects);
    bindings_->bind("CheckBoxObjectsClick", CheckBoxObjects, &QCheckBox::toggled,
                    [this] { CheckBoxObjectsClick(); });
    connect(grid_.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionChanged(); });
}

bool ObjectLayer::shown() const { return CheckBoxObjects->isChecked(); }

void ObjectLayer::CheckBoxObjectsClick() { tell(); }

void ObjectLayer::tell() const {
    if (changed)
        changed();
}

std::int32_t ObjectLayer::levelSize() const { return state_.derived.levelSizeNumber; }

bool ObjectLayer::x10() const { return x10Mode && x10Mode(); }

void ObjectLayer::showGenerated(const std::string& script, const std::vector<ScriptOrigin>& origins) {
    std::vector<LevelObject> objects;
    const bool ran = state_.runEvent([&] {
        try {
            objects = levelObjects(script, origins, state_.document, {}, state_.derived.gameFolderPath);
        } catch (const LevelReadError& error) {
            // A level that does not run shows no objects; the check tells why.
            state_.log.add("Objects: the level does not run: " + std::string(error.what()));
        }
    });
    if (ran)
        show(std::move(objects), script);
}

void ObjectLayer::refresh(bool headerScript, const std::vector<ScriptListItem>& scripts, std::string editorText) {
    state_.runEvent([&] {
        LevelScriptWriter writer(state_.options, state_.derived, state_.document);
        writer.generate(headerScript, scripts, editorText);
        showGenerated(writer.script(), writer.origins());
    });
}

void ObjectLayer::show(std::vector<LevelObject> objects, std::string script) {
    objects_ = std::move(objects);
    script_ = std::move(script);
    rowsKnown_ = false;
    rebuildGrid();
    selectionChanged();
}

void ObjectLayer::rebuildGrid() {
    std::vector<ObjectGrid::Point> points;
    points.reserve(objects_.size());
    for (const LevelObject& object : objects_)
        points.push_back({object.x, object.y});
    index_.build(points);
}

std::optional<std::size_t> ObjectLayer::rowOf(std::size_t object) const {
    const LevelObject& o = objects_[object];
    if (o.row == LevelObject::kNoRow)
        return std::nullopt;
    const LevelDocument& document = state_.document;
    if (o.row < document.size() && document.edition(o.row) == o.edition)
        return o.row;
    if (!rowsKnown_) {
        rowByEdition_.clear();
        for (std::size_t row = 0; row < document.size(); ++row)
            rowByEdition_.emplace(document.edition(row), row);
        rowsKnown_ = true;
    }
    const auto found = rowByEdition_.find(o.edition);
    if (found == rowByEdition_.end() || found->second >= document.size() ||
        document.edition(found->second) != o.edition)
        return std::nullopt;
    return found->second;
}

bool ObjectLayer::visible(std::size_t object) const {
    return objects_[object].row == LevelObject::kNoRow || rowOf(object).has_value();
}

std::optional<std::size_t> ObjectLayer::objectAt(ViewPoint control) const {
    if (!shown() || objects_.empty())
        return std::nullopt;
    const MapView& view = state_.mapView;
    const ViewPoint picture = view.toPicture(control);
    const double units = levelSize() / 300.0 * (x10() ? 10 : 1);
    const double x = (picture.x - view.extent() / 2) * units, y = (picture.y - view.extent() / 2) * units;
    return index_.nearest(x, y, kReach * view.unitsPerControlPixel(levelSize(), x10()),
                          [this](std::size_t i) { return visible(i); });
}

QString ObjectLayer::toolTip(std::size_t object) const {
    const LevelObject& o = objects_[object];
    const QString place = QString("%1 at X %2, Y %3, Z %4")
                              .arg(toolkit::toQt(std::string(kindName(o.kind))))
                              .arg(std::lround(o.x))
                              .arg(std::lround(o.y))
                              .arg(std::lround(o.z));
    if (const auto row = rowOf(object)) {
        const LevelDocument& document = state_.document;
        return QString("%1 (row %2): %3\n%4")
            .arg(toolkit::toQt(std::string(document.key(*row))))
            .arg(*row + 1)
            .arg(toolkit::toQt(std::string(document.value(*row))).trimmed())
            .arg(place);
    }
    // The script's own line.
    std::string line;
    std::size_t at = 0;
    for (std::size_t n = 1; n < o.line && at != std::string::npos; ++n)
        at = script_.find('\n', at) == std::string::npos ? std::string::npos : script_.find('\n', at) + 1;
    if (at != std::string::npos && o.line > 0) {
        const std::size_t end = script_.find('\n', at);
        line = script_.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return QString("Generated .level line %1: %2\n%3\nPlaced by a script: it cannot be moved here")
        .arg(o.line)
        .arg(toolkit::toQt(line).trimmed())
        .arg(place);
}

void ObjectLayer::select(std::size_t object) {
    if (const auto row = rowOf(object); row && showRows(pages_, grid_, {*row}))
        return;
    // The memo shows the level the objects came from; a memo holding other
    // text (edited by hand, or generated before) is never replaced.
    const std::string memo = toolkit::memoText(&memoLevel_);
    if (memo.empty()) {
        toolkit::setMemoText(&memoLevel_, script_);
    } else if (platform::splitLines(memo) != platform::splitLines(script_)) {
        state_.log.add("The object is placed by line " + std::to_string(objects_[object].line) +
                       " of the level as generated; \"Generated .level\" holds other text now");
        return;
    }
    showLevelLine(pages_, memoLevel_, objects_[object].line);
}

std::vector<std::size_t> ObjectLayer::selectedRows() const {
    std::set<std::size_t> rows;
    for (const QModelIndex& index : grid_.selectionModel()->selectedIndexes())
        rows.insert(static_cast<std::size_t>(index.row()));
    return {rows.begin(), rows.end()};
}

void ObjectLayer::selectionChanged() {
    highlighted_.assign(objects_.size(), 0);
    const std::vector<std::size_t> rows = selectedRows();
    if (!rows.empty())
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (const auto row = rowOf(i))
                highlighted_[i] = std::binary_search(rows.begin(), rows.end(), *row);
    tell();
}

bool ObjectLayer::highlighted(std::size_t object) const {
    return object < highlighted_.size() && highlighted_[object];
}

bool ObjectLayer::rewrite(const std::string& name, const std::vector<std::pair<std::size_t, MapPosition>>& moves) {
    if (moves.empty())
        return false;
    // Which objects belong to the rewritten rows, before their editions change.
    struct Follower {
        std::size_t object;
        std::size_t row;
        MapPosition to;
    };
    // One look-up per object: a drag of thousands of picked rows stays quick.
    const std::unordered_map<std::size_t, MapPosition> targets(moves.begin(), moves.end());
    std::vector<Follower> follow;
    for (std::size_t i = 0; i < objects_.size(); ++i)
        if (const auto row = rowOf(i); row && objects_[i].movable)
            if (const auto target = targets.find(*row); target != targets.end())
                follow.push_back({i, *row, target->second});
    bool done = false;
    state_.recordStep(name, [&] {
        for (const auto& [row, to] : moves)
            if (const auto moved = moveStatement(state_.document.value(row), to)) {
                state_.document.setValue(row, *moved);
                done = true;
            }
    });
    // The objects follow their rows: same objects, new positions and editions.
    for (const Follower& f : follow) {
        LevelObject& object = objects_[f.object];
        object.x = f.to.x;
        object.y = f.to.y;
        object.z = f.to.z;
        object.row = f.row;
        object.edition = state_.document.edition(f.row);
    }
    rowsKnown_ = false;
    rebuildGrid();
    tell();
    return done;
}

bool ObjectLayer::moveSelected(std::size_t grabbed, const MapPosition& to) {
    const auto grabbedRow = rowOf(grabbed);
    if (!grabbedRow || !objects_[grabbed].movable)
        return false;
    const auto from = readStatementPosition(state_.document.value(*grabbedRow));
    if (!from)
        return false;
    const std::int64_t dx = std::int64_t{to.x} - from->position.x, dy = std::int64_t{to.y} - from->position.y;
    if (dx == 0 && dy == 0)
        return false;
    std::vector<std::size_t> rows = selectedRows();
    if (!std::binary_search(rows.begin(), rows.end(), *grabbedRow))
        rows = {*grabbedRow};
    std::vector<std::pair<std::size_t, MapPosition>> moves;
    for (const std::size_t row : rows) {
        if (row >= state_.document.size())
            continue;
        const auto at = readStatementPosition(state_.document.value(row));
        if (!at)
            continue;
        // Every row by the grabbed object's step; the grabbed one lands exactly where the pointer placed it.
        moves.push_back({row, {saturate32(at->position.x + dx), saturate32(at->position.y + dy), at->position.z}});
    }
    return rewrite("move", moves);
}

bool ObjectLayer::setHeight(std::size_t object, std::int32_t z) {
    const auto row = rowOf(object);
    if (!row || !objects_[object].movable)
        return false;
    const auto at = readStatementPosition(state_.document.value(*row));
    if (!at || at->position.z == z)
        return false;
    return rewrite("height", {{*row, {at->position.x, at->position.y, z}}});
}

bool ObjectLayer::deleteSelected() {
    const std::vector<std::size_t> rows = selectedRows();
    if (rows.empty())
        return false;
    // Where each object's row is before the rows go.
    std::vector<std::optional<std::size_t>> before(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i)
        before[i] = rowOf(i);
    state_.recordStep("delete", [&] {
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            if (*row < state_.document.size())
                state_.document.remove(*row);
    });
    std::vector<LevelObject> kept;
    kept.reserve(objects_.size());
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        LevelObject object = objects_[i];
        if (object.row != LevelObject::kNoRow) {
            if (!before[i] || std::binary_search(rows.begin(), rows.end(), *before[i]))
                continue;
            object.row = *before[i] -
                         static_cast<std::size_t>(std::lower_bound(rows.begin(), rows.end(), *before[i]) - rows.begin());
        }
        kept.push_back(object);
    }
    objects_ = std::move(kept);
    rowsKnown_ = false;
    rebuildGrid();
    selectionChanged();
    return true;
}

void ObjectLayer::paint(QPainter& painter, const QRect& area, ViewPoint drag) const {
    if (!shown() || objects_.empty() || area.isEmpty())
        return;
    const MapView& view = state_.mapView;
    const std::int32_t size = levelSize();
    const bool tenfold = x10();
    const double scale = view.zoom() * 300.0 / std::max(1, size) / (tenfold ? 10 : 1);
    if (image_.size() != area.size())
        image_ = QImage(area.size(), QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    Pixels pixels(image_);
    std::array<QRgb, kKinds> colours{};
    for (std::size_t k = 0; k < kKinds; ++k)
        colours[k] = qtColour(glyphColour(static_cast<Kind>(k))).rgb();
    const QRgb lit = QColor(255, 80, 255).rgb();
    const Sprite& frame = [] () -> const Sprite& {
        static const Sprite box = [] {
            Sprite made;
            square(made, static_cast<int>(kGlyph) + 3, false);
            square(made, static_cast<int>(kGlyph) + 4, false);
            return made;
        }();
        return box;
    }();
    const QRectF bounds = QRectF(area).adjusted(-kReach, -kReach, kReach, kReach);
    // A dark rim keeps a glyph visible on a mark of its colour; on a map
    // crowded with more objects than that, glyphs cover each other anyway and
    // the rims would only cost the frame.
    constexpr std::size_t kRimmedAtMost = 20000;
    const bool rims = objects_.size() <= kRimmedAtMost || view.zoom() >= 4;
    const auto add = [&](std::size_t i) {
        if (!visible(i))
            return;
        const LevelObject& o = objects_[i];
        ViewPoint c = view.controlOf(o.x, o.y, size, tenfold);
        const bool marked = highlighted(i);
        if (marked && o.movable) {
            c.x += drag.x;
            c.y += drag.y;
        }
        c.x -= area.left();
        c.y -= area.top();
        const double radius = o.size / 2 * scale;
        const bool inside = c.x >= bounds.left() - area.left() && c.x <= bounds.right() - area.left() &&
                            c.y >= bounds.top() - area.top() && c.y <= bounds.bottom() - area.top();
        const std::size_t kind = static_cast<std::size_t>(o.kind);
        if (radius >= 3)
            pixels.circle(c.x, c.y, radius, colours[kind]);
        if (!inside)
            return;
        const int x = static_cast<int>(std::floor(c.x)), y = static_cast<int>(std::floor(c.y));
        const Glyph& glyph = glyphs()[kind];
        if (rims)
            pixels.sprite(glyph.rim, x, y, qRgb(0, 0, 0));
        pixels.sprite(glyph.sprite, x, y, colours[kind]);
        if (marked)
            pixels.sprite(frame, x, y, lit);
    };
    if (view.zoom() == 1.0 && drag == ViewPoint{}) {
        for (std::size_t i = 0; i < objects_.size(); ++i)
            add(i);
    } else {
        // Only the cells in view (dragged objects are few and highlighted).
        const double perPixel = size / 300.0 * (tenfold ? 10 : 1);
        const double middle = view.extent() / 2.0;
        const ViewPoint from = view.toPicture({area.left() - kReach, area.top() - kReach});
        const ViewPoint to = view.toPicture({area.right() + 1 + kReach, area.bottom() + 1 + kReach});
        std::vector<char> done(objects_.size(), 0);
        index_.within((from.x - middle) * perPixel, (from.y - middle) * perPixel, (to.x - middle) * perPixel,
                      (to.y - middle) * perPixel, [&](std::size_t i) {
                          done[i] = 1;
                          add(i);
                      });
        // Radii reach in from outside; dragged objects come along from anywhere.
        for (std::size_t i = 0; i < objects_.size(); ++i)
            if (!done[i] && (objects_[i].size > 0 || (highlighted(i) && drag != ViewPoint{})))
                add(i);
    }
    painter.drawImage(area.topLeft(), image_);
}

} // namespace mapwright
