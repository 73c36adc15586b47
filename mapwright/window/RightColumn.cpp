/*
 * Builds the column of mark, brush, picture and symmetry controls and passes what the user does
 * with them to the session. Colour, size and symmetry changes go straight into the session's
 * state, while the picture buttons work inside runEvent(); those that load replace the canvas
 * picture through loadBackground() and then call pictureChanged. The controls get their starting
 * values before their handlers are bound, so building the column runs no handler. connectRegions()
 * supplies widgets that live elsewhere; the handlers manage without them until then.
 */
#include "window/RightColumn.h"

#include "canvas/MapCoordinates.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "window/ColourGrid.h"
#include "window/PictureFiles.h"
#include "window/WhiteCaption.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace mapwright {

using namespace toolkit;

RightColumn::RightColumn(MapSession& state, QWidget* parent)
    : QWidget(parent), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("RightColumn");
    setAccessibleName("Marks and brush");
    setGeometry(1184, 40, 80, 591);

    auto checkBox = [this](const char* name, const QString& caption, int top, bool ticked) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(name);
        c->setGeometry(0, top, 80, 17);
        c->setChecked(ticked);
        setWhiteCaption(c);
        return c;
    };
    auto button = [this](const char* name, const QString& caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(0, top, 57, 22);
        return b;
    };
    auto label = [this](const char* name, const QString& text, int left, int top) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(left, top, 40, 14);
        setWhiteCaption(l);
        return l;
    };
    auto slider = [this](const char* name, const QString& accessible, int left, int maximum, int position) {
        auto* s = new QSlider(Qt::Vertical, this);
        s->setObjectName(name);
        s->setAccessibleName(accessible);
        s->setGeometry(left, 424, 25, 110);
        // The minimum sits at the top, as the labels above and below say.
        s->setInvertedAppearance(true);
        // Reverses key and wheel input as well, to match the inverted appearance.
        s->setInvertedControls(true);
        // The range starts at 1, so neither the brush size nor the timer interval taken from a
        // slider can be 0.
        s->setRange(1, maximum);
        s->setValue(position);
        return s;
    };

    CheckBoxPaint = checkBox("CheckBoxPaint", "painting", 0, true);
    CheckBoxAutoColor = checkBox("CheckBoxAutoColor", "Auto Color", 20, true);
    bindings_->bind("CheckBoxAutoColorClick", CheckBoxAutoColor, &QCheckBox::toggled, [this] { CheckBoxAutoColorClick(); });

    CColorGrid1 = new ColourGrid(this);
    CColorGrid1->setObjectName("CColorGrid1");
    CColorGrid1->setAccessibleName("Mark colour");
    CColorGrid1->setGeometry(0, 40, 56, 232);
    CColorGrid1->clicked = bindings_->handlerFor("CColorGrid1Click", CColorGrid1, [this] { CColorGrid1Click(); });

    Button5 = button("Button5", "Clear", 278);
    Button6 = button("Button6", "Save", 302);
    Button9 = button("Button9", "Load", 326);
    bindings_->bind("Button5Click", Button5, &QPushButton::clicked, [this] { Button5Click(); });
    bindings_->bind("Button6Click", Button6, &QPushButton::clicked, [this] { Button6Click(); });
    bindings_->bind("Button9Click", Button9, &QPushButton::clicked, [this] { Button9Click(); });

    CheckBoxBrush = checkBox("CheckBoxBrush", "Brush", 354, false);
    CheckBoxBrushAuto = checkBox("CheckBoxBrushAuto", "Auto size", 374, true);

    LabelSize = label("LabelSize", "Size", 0, 396);
    LabelSmall = label("LabelSmall", "Small", 0, 410);
    TrackBarBrushSize = slider("TrackBarBrushSize", "Size", 0, 100, 10);
    LabelBig = label("LabelBig", "Big", 0, 536);
    bindings_->bind("TrackBarBrushSizeChange", TrackBarBrushSize, &QSlider::valueChanged, [this] { TrackBarBrushSizeChange(); });

    LabelSpeed = label("LabelSpeed", "Speed", 40, 396);
    LabelFast = label("LabelFast", "Fast", 40, 410);
    TrackBarBrush = slider("TrackBarBrush", "Speed", 40, 250, 100);
    LabelSlow = label("LabelSlow", "Slow", 40, 536);

    // Below the brush: how placements repeat around the map centre.
    LabelSymmetry = label("LabelSymmetry", "Symmetry", 0, 554);
    LabelSymmetry->setGeometry(0, 554, 80, 14);
    ComboBoxSymmetry = new QComboBox(this);
    ComboBoxSymmetry->setObjectName("ComboBoxSymmetry");
    ComboBoxSymmetry->setAccessibleName("Symmetry");
    // Entry i stands for the Symmetry value i, since the handler casts the index; the captions and
    // descriptions must follow the enumeration's order.
    for (std::size_t i = 0; i < symmetryCaptions().size(); ++i) {
        ComboBoxSymmetry->addItem(QString::fromStdString(symmetryCaptions()[i]));
        ComboBoxSymmetry->setItemData(static_cast<int>(i), QString::fromStdString(symmetryDescriptions()[i]),
                                      Qt::ToolTipRole);
    }
    ComboBoxSymmetry->setGeometry(0, 569, 80, 20);
    // Adding the first entry already made it current, before a handler was bound, so its tooltip
    // is set by hand.
    ComboBoxSymmetry->setToolTip(QString::fromStdString(symmetryDescriptions().front()));
    bindings_->bind("ComboBoxSymmetryClick", ComboBoxSymmetry, &QComboBox::currentIndexChanged,
                    [this] { ComboBoxSymmetryClick(); });

    TimerBrush = new QTimer(this);
    TimerBrush->setObjectName("TimerBrush");
    // 250 ms until the speed slider is first moved, although it shows 100.
    TimerBrush->setInterval(250);
    bindings_->bind("TrackBarBrushChange", TrackBarBrush, &QSlider::valueChanged, [this] { TrackBarBrushChange(); });
}

// Keeps the pointers without owning them, so the widgets must outlive their use here. Of the four
// panels the handlers write to [1], the colour, and [3], the brush size; a null pointer is
// skipped.
void RightColumn::connectRegions(const std::array<QLabel*, 4>& statusPanels, QCheckBox& invertBox) {
    statusPanels_ = statusPanels;
    invertBox_ = &invertBox;
}

bool RightColumn::autoSize() const { return CheckBoxBrushAuto->isChecked(); }

int RightColumn::sizeSlider() const { return TrackBarBrushSize->value(); }

void RightColumn::CColorGrid1Click() {
    const ColourInt colour = CColorGrid1->foregroundColour();
    if (statusPanels_[1])
        statusPanels_[1]->setText(QString::fromStdString(colourText(colour)));
    state_.markStyle.pickColour(colour);
    // Unticking runs the box's handler, which gives the same colour.
    CheckBoxAutoColor->setChecked(false);
}

void RightColumn::CheckBoxAutoColorClick() {
    state_.markStyle.autoColourClicked(CheckBoxAutoColor->isChecked(), CColorGrid1->foregroundColour());
}

void RightColumn::TrackBarBrushSizeChange() {
    state_.markStyle.sizeSliderMoved(TrackBarBrushSize->value());
    // Read after sizeSliderMoved(), so the panel shows the radius the mark style ended up with,
    // not the raw slider value.
    if (statusPanels_[3])
        statusPanels_[3]->setText(QString::fromStdString(brushSizeText(state_.markStyle.markRadius)));
    // A change of the slider's value from code counts as well as one by hand, so setting it from
    // code also switches the automatic size off.
    CheckBoxBrushAuto->setChecked(false);
}

void RightColumn::ComboBoxSymmetryClick() {
    const int index = ComboBoxSymmetry->currentIndex();
    // A combo box without a current entry reports -1, which becomes Off and keeps the description
    // lookup below in range.
    state_.symmetry = index < 0 ? Symmetry::Off : static_cast<Symmetry>(index);
    const std::string& description = symmetryDescriptions()[static_cast<std::size_t>(state_.symmetry)];
    ComboBoxSymmetry->setToolTip(QString::fromStdString(description));
}

// The slider value is the interval in milliseconds, from 1 to 250, so a lower value repeats
// faster: 40 gives 25 ticks a second.
void RightColumn::TrackBarBrushChange() { TimerBrush->setInterval(TrackBarBrush->value()); }

void RightColumn::Button5Click() {
    state_.runEvent([&] {
        const bool inverted = invertBox_ && invertBox_->isChecked();
        // Without its picture file the marks go all the same, over the background they lie on.
        if (!loadBackground(inverted ? "osa_inv.bmp" : "osa.bmp"))
            state_.canvas.setPicture(state_.canvas.background);
        // Called in both cases, since the fallback replaces the picture as well.
        if (pictureChanged)
            pictureChanged();
    });
}

void RightColumn::CheckBoxInvertClick() { reloadBackground(); }

// Loads the picture that fits the invert box. When its file does not exist, the present picture
// and its marks stay and pictureChanged is not called, unlike in Button5Click().
void RightColumn::reloadBackground() {
    state_.runEvent([&] {
        const bool inverted = invertBox_ && invertBox_->isChecked();
        if (loadBackground(inverted ? "osa_inv.bmp" : "osa.bmp") && pictureChanged)
            pictureChanged();
    });
}

void RightColumn::Button6Click() {
    // Saves the marked picture, not the background; Button9Click() reads the same file back.
    state_.runEvent([&] { savePicture(state_.canvas.picture, "tempaxis.bmp"); });
}

void RightColumn::Button9Click() {
    state_.runEvent([&] {
        if (loadBackground("tempaxis.bmp") && pictureChanged)
            pictureChanged();
    });
}

bool RightColumn::loadBackground(const std::string& path) {
    // The loaded picture, marks and all, becomes the background the next marks go on.
    MapRaster loaded;
    // Loading goes into a local raster, so a missing file or a throw from loadPicture() leaves the
    // canvas as it was.
    if (!loadPicture(path, loaded))
        return false;
    state_.canvas.setPicture(std::move(loaded));
    return true;
}

} // namespace mapwright
