/*
 * Connects the template controls to the session, which owns the data behind them. Typing and
 * choices are mirrored into state_.templateFields and state_.templates, and the handlers read
 * mostly from there. A builder step works on a copy of the fields, stores it through keepFields()
 * and is shown again by showFields(), which also runs when another tab gives notice of a change.
 * Choosing a listed template fills the preview and MemoObjects and switches the placement tool.
 * The control pointers stay null until build() has run.
 */
#include "window/AsteroidTab.h"

#include "document/ObjectTypes.h"
#include "document/TemplateLibrary.h"
#include "session/MapSession.h"
#include "toolkit/ClickListBox.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/ListBoxClicks.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"
#include "window/ControlMirror.h"
#include "window/NameListModel.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace mapwright {

using namespace toolkit;
namespace {

QComboBox* editableCombo(const char* name, const QString& accessible, const QStringList& items,
                         QWidget* parent, QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(accessible);
    // Editable, so the items are suggestions and other text can be typed.
    combo->setEditable(true);
    combo->addItems(items);
    combo->setGeometry(place);
    return combo;
}

// The preview before any template is selected: a grey rock on black.
QPixmap initialPreview() {
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(160, 160, 160), 2));
    painter.setBrush(QColor(110, 110, 110));
    const QPointF rock[] = {{14, 30}, {22, 14}, {40, 12}, {52, 24}, {50, 44}, {34, 54}, {18, 46}};
    painter.drawPolygon(rock, 7);
    painter.setBrush(QColor(80, 80, 80));
    painter.drawEllipse(QPointF(30, 28), 5, 4);
    painter.drawEllipse(QPointF(40, 40), 3, 3);
    // Ends the painting before the image is read for the pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

// Makes no child controls: they come in build(), so code that runs earlier must not use the
// control pointers.
AsteroidTab::AsteroidTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("TabSheetasteroidADD");
}

void AsteroidTab::build() {
    Imageasteroid = new QLabel(this);
    Imageasteroid->setObjectName("Imageasteroid");
    Imageasteroid->setAccessibleName("Template preview");
    Imageasteroid->setGeometry(4, 4, 100, 100);
    Imageasteroid->setAlignment(Qt::AlignCenter);
    Imageasteroid->setPixmap(initialPreview());

    makeTemplateList();
    makeBuilderControls();

    MemoObjects = new QPlainTextEdit(this);
    MemoObjects->setObjectName("MemoObjects");
    MemoObjects->setAccessibleName("Selected template");
    MemoObjects->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoObjects->setGeometry(4, 486, 324, 70);
    // Filled before textChanged is connected, so showing the session's text does not write it
    // back.
    if (!state_.templates.text().empty())
        setMemoText(MemoObjects, state_.templates.text());
    // What the map maker types there is the tail the tool places.
    connect(MemoObjects, &QPlainTextEdit::textChanged, this,
            [this] { state_.templates.setText(memoText(MemoObjects)); });
}

void AsteroidTab::makeTemplateList() {
    ListBoxObjects = named(new QListView(this), "ListBoxObjects", QRect(110, 4, 218, 100));
    ListBoxObjects->setAccessibleName("Template list");
    // A view does not own its model; the parent given here deletes the model together with the
    // list.
    ListBoxObjects->setModel(new NameListModel(state_.templates.listed(), ListBoxObjects));
    // ListBoxObjectsClick() and delete1Click() ask the session for the chosen row, not the view,
    // so the row has to be passed on here.
    mirrorChoice(ListBoxObjects, [this](int row) { state_.templates.listed().select(row); });
    bindings_->bind("ListBoxObjectsClick", ListBoxClicks::attach(ListBoxObjects), &ListBoxClicks::clicked,
                    [this] { ListBoxObjectsClick(); });
    PopupMenuasteroid = attachPopupMenu(ListBoxObjects, "PopupMenuasteroid", "Templates menu");
    delete1 = addMenuItem(PopupMenuasteroid, "delete1", "delete");
    bindings_->bind("delete1Click", delete1, &QAction::triggered, [this] { delete1Click(); });
}

void AsteroidTab::makeBuilderControls() {
    // A reference into the session, not a copy: the mirrors wired at the end of this method write
    // straight into these fields.
    TemplateFields& fields = state_.templateFields;
    Lasteroidobjects = labelledEdit("object name", "Lasteroidobjects", toQt(fields.objectName), this,
                                    QRect(4, 124, 160, 21));
    ComboBox1 = editableCombo("ComboBox1", "Kind", {"Box"}, this, QRect(170, 124, 158, 21));
    // An editable combo shows its first item once filled, so the session's value is put in here,
    // before mirrorText is wired and could carry that first item into the session.
    ComboBox1->setCurrentText(toQt(fields.kind));
    Easteroidothers = editableCombo("Easteroidothers", "Others",
                                    {" 0, 0, 0, 0, 0)", " 0, 0, 0, random(0, 360), random(0, 360))",
                                     " random(6000, 18000), random(6000, 18000), random(6000, 18000), "
                                     "random(0, 360), random(0, 360))"},
                                    this, QRect(4, 150, 324, 21));
    Easteroidothers->setCurrentText(toQt(fields.templateOthers));

    Lasteroidlist = new ClickListBox("Lasteroidlist", "Template types", this);
    Lasteroidlist->setGeometry(4, 176, 160, 230);
    // Lets the list measure one item for all, which keeps layout quick; it holds as long as the
    // rows are equally high.
    Lasteroidlist->setUniformItemSizes(true);
    for (const auto& type : builtInObjectTypes())
        Lasteroidlist->addItem(toQt(type));
    bindings_->bind("LasteroidlistClick", Lasteroidlist, &ClickListBox::listClicked,
                    [this] { LasteroidlistClick(); });
    bindings_->bind("LasteroidlistDblClick", Lasteroidlist, &ClickListBox::listDoubleClicked,
                    [this] { LasteroidlistDblClick(); });

    Button2 = new QPushButton("add object", this);
    Button2->setObjectName("Button2");
    Button2->setGeometry(170, 176, 158, 25);
    bindings_->bind("Button2Click", Button2, &QPushButton::clicked, [this] { Button2Click(); });
    Button3 = new QPushButton("save object as", this);
    Button3->setObjectName("Button3");
    Button3->setGeometry(170, 206, 158, 25);
    bindings_->bind("Button3Click", Button3, &QPushButton::clicked, [this] { Button3Click(); });
    Easteroidsaveas = labelledEdit("file name", "Easteroidsaveas", toQt(fields.templateSaveAs), this,
                                   QRect(170, 250, 158, 21));

    Memoasteroid = new QPlainTextEdit(this);
    Memoasteroid->setObjectName("Memoasteroid");
    Memoasteroid->setAccessibleName("Template editor");
    Memoasteroid->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memoasteroid->setGeometry(4, 412, 324, 70);
    // As with MemoObjects, the text goes in before the change signal is connected further down.
    if (!fields.templateEditor.empty())
        setMemoText(Memoasteroid, fields.templateEditor);

    // The session holds what the controls show, so a step of either tab reads both tabs' fields.
    mirrorText(Lasteroidobjects, fields.objectName);
    mirrorText(ComboBox1, fields.kind);
    mirrorText(Easteroidothers, fields.templateOthers);
    mirrorText(Easteroidsaveas, fields.templateSaveAs);
    // Capturing fields by reference outlives this method, because it refers to the session's own
    // object. keepFields() assigns into that object instead of replacing it, so the reference
    // stays good.
    connect(Memoasteroid, &QPlainTextEdit::textChanged, this,
            [this, &fields] { fields.templateEditor = memoText(Memoasteroid); });
    // The chosen row travels inside the fields, which are all that LasteroidlistClick() hands to
    // the builder.
    mirrorChoice(Lasteroidlist, fields.templateTypeSelection);
    // The "Scripts" tab builds templates too.
    fieldsChanged_ = state_.templateFieldsChanged.subscribe([this] { showFields(); });
}

// Stores first and notifies second, because showFields() and other subscribers read the session's
// fields when the notice arrives.
void AsteroidTab::keepFields(const TemplateFields& fields) {
    state_.templateFields = fields;
    state_.templateFieldsChanged.notify();
}

void AsteroidTab::showFields() {
    const TemplateFields& fields = state_.templateFields;
    Lasteroidobjects->setText(toQt(fields.objectName));
    Easteroidsaveas->setText(toQt(fields.templateSaveAs));
    // An equal text is not set again, so a step that left the editor alone keeps its caret and
    // undo history.
    if (fields.templateEditor != memoText(Memoasteroid))
        setMemoText(Memoasteroid, fields.templateEditor);
}

void AsteroidTab::LasteroidlistClick() {
    // The builder changes a copy, so subscribers get one notice for the finished result, and an
    // exception on the way leaves the session's fields as they were.
    TemplateFields fields = state_.templateFields;
    state_.templateBuilder.pickTemplateType(fields);
    keepFields(fields);
}

void AsteroidTab::LasteroidlistDblClick() {
    Button2Click();
}

void AsteroidTab::Button2Click() {
    // The mirrors have already put the typed name, kind and others into the session, so no control
    // is read here. As in LasteroidlistClick(), the step works on a copy.
    TemplateFields fields = state_.templateFields;
    state_.templateBuilder.buildTemplate(fields);
    keepFields(fields);
}

void AsteroidTab::Button3Click() {
    const TemplateFields& fields = state_.templateFields;
    // The file name is read from the edit and converted with fileNameFromQt, while the contents
    // come from the mirrored editor text.
    state_.runEvent([&] { state_.templates.save(fileNameFromQt(Easteroidsaveas->text()), fields.templateEditor); });
}

// Loads the chosen template, shows its picture and makes the asteroid tool the active one. The
// text, the picture and the tool change are handled apart, as a template may have a readable text
// but no usable picture.
void AsteroidTab::ListBoxObjectsClick() {
    if (!state_.templates.listed().hasSelection())
        return;
    // Starts from the text placed so far, so a load that fails before it reads a text leaves that
    // text in place.
    TemplateSelection selection{state_.templates.placedText(), {}};
    // Kept for the comparison after the event. A changed text goes into MemoObjects, whose
    // textChanged handler then passes it on to state_.templates.
    const std::string before = selection.templateText;
    const bool shown = state_.runEvent([&] {
        // The order matters: an exception from the load or the preview skips the lines below, so
        // the tool and the mark style stay as they were.
        TemplateLibrary(state_.log).select(state_.templates.listed().selectedText(), selection);
        showPreview(selection.preview);
        state_.tools = PlacementTools::only(&PlacementTools::asteroidAdd);
        state_.markStyle.selectAutomatic(MarkSelection::ObjectTemplate, state_.derived.levelSizeNumber);
    });
    // The text is taken also when the picture then fails.
    if (selection.templateText != before)
        setMemoText(MemoObjects, selection.templateText);
    // Announced only after the whole event succeeded, since the tools are switched near its end.
    if (shown)
        emit toolsChanged();
}

void AsteroidTab::showPreview(const platform::RgbImage& picture) {
    // Wraps the pixels without copying them. The row length is given because QImage otherwise
    // expects rows padded to four bytes: a picture 5 pixels wide has rows of 15 bytes here, where
    // QImage would assume 16.
    const QImage image(picture.pixels.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    // copy() gives the image its own pixels, so nothing shown depends on the caller's buffer,
    // which goes away with the selection.
    Imageasteroid->setPixmap(QPixmap::fromImage(image.copy()));
}

void AsteroidTab::delete1Click() {
    // Returns before runEvent, so choosing "delete" with no template selected starts no event at
    // all.
    if (!state_.templates.listed().hasSelection())
        return;
    state_.runEvent([this] { state_.templates.removeSelected(); });
}

} // namespace mapwright
