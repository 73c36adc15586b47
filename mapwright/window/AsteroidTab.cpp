#include "window/AsteroidTab.h"

#include "document/ObjectTypes.h"
#include "document/TemplateLibrary.h"
#include "session/MapSession.h"
#include "toolkit/ClickListBox.h"
#include "toolkit/Controls.h"
#include "toolkit/EventBindings.h"
#include "toolkit/PopupMenu.h"
#include "toolkit/QtText.h"

#include "platform/TextFile.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <utility>

namespace mapwright {

using namespace toolkit;
namespace {

QComboBox* editableCombo(const char* name, const QString& accessible, const QStringList& items,
                         QWidget* parent, QRect place) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setAccessibleName(accessible);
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
    painter.end();
    return QPixmap::fromImage(image);
}

} // namespace

AsteroidTab::AsteroidTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {
    setObjectName("TabSheetasteroidADD");
}

void AsteroidTab::build() {
    const TemplateFields initial;

    Imageasteroid = new QLabel(this);
    Imageasteroid->setObjectName("Imageasteroid");
    Imageasteroid->setAccessibleName("Template preview");
    Imageasteroid->setGeometry(4, 4, 100, 100);
    Imageasteroid->setAlignment(Qt::AlignCenter);
    Imageasteroid->setPixmap(initialPreview());

    ListBoxObjects = new ClickListBox("ListBoxObjects", "Template list", this);
    ListBoxObjects->setGeometry(110, 4, 218, 100);
    bindings_->bind("ListBoxObjectsClick", ListBoxObjects, &ClickListBox::listClicked,
                    [this] { ListBoxObjectsClick(); });
    PopupMenuasteroid = attachPopupMenu(ListBoxObjects, "PopupMenuasteroid", "Templates menu");
    delete1 = addMenuItem(PopupMenuasteroid, "delete1", "delete");
    bindings_->bind("delete1Click", delete1, &QAction::triggered, [this] { delete1Click(); });

    Lasteroidobjects = labelledEdit("object name", "Lasteroidobjects", QString(), this, QRect(4, 124, 160, 21));
    ComboBox1 = editableCombo("ComboBox1", "Kind", {"Box"}, this, QRect(170, 124, 158, 21));
    ComboBox1->setCurrentText(toQt(initial.kind));
    Easteroidothers = editableCombo("Easteroidothers", "Others",
                                    {" 0, 0, 0, 0, 0)", " 0, 0, 0, random(0, 360), random(0, 360))",
                                     " random(6000, 18000), random(6000, 18000), random(6000, 18000), "
                                     "random(0, 360), random(0, 360))"},
                                    this, QRect(4, 150, 324, 21));
    Easteroidothers->setCurrentText(toQt(initial.templateOthers));

    Lasteroidlist = new ClickListBox("Lasteroidlist", "Template types", this);
    Lasteroidlist->setGeometry(4, 176, 160, 230);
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
    Easteroidsaveas = labelledEdit("file name", "Easteroidsaveas", QString(), this, QRect(170, 250, 158, 21));

    Memoasteroid = new QPlainTextEdit(this);
    Memoasteroid->setObjectName("Memoasteroid");
    Memoasteroid->setAccessibleName("Template editor");
    Memoasteroid->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memoasteroid->setGeometry(4, 412, 324, 70);
    MemoObjects = new QPlainTextEdit(this);
    MemoObjects->setObjectName("MemoObjects");
    MemoObjects->setAccessibleName("Selected template");
    MemoObjects->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoObjects->setGeometry(4, 486, 324, 70);
    showTemplates(std::exchange(listedTemplates_, {}));
}

void AsteroidTab::showTemplates(const std::vector<std::string>& templates) {
    if (!isBuilt()) {
        listedTemplates_ = templates;
        return;
    }
    ListBoxObjects->clear();
    QStringList items;
    items.reserve(static_cast<qsizetype>(templates.size()));
    for (const auto& line : templates)
        items << toQt(line);
    ListBoxObjects->addItems(items);
}

void AsteroidTab::refreshTemplates() {
    if (const auto lines = TemplateLibrary(state_.log).refresh())
        showTemplates(*lines);
}

void AsteroidTab::saveTemplate(const std::string& typedName) {
    ensureBuilt();
    TemplateLibrary::save(typedName, memoText(Memoasteroid));
    refreshTemplates();
}

void AsteroidTab::readFields(TemplateFields& fields) const {
    ensureBuilt();
    if (Lasteroidlist->hasSelection())
        fields.templateTypeSelection = fromQt(Lasteroidlist->selectedText());
    fields.kind = fromQt(ComboBox1->currentText());
    fields.templateOthers = fromQt(Easteroidothers->currentText());
    fields.templateSaveAs = fromQt(Easteroidsaveas->text());
    fields.objectName = fromQt(Lasteroidobjects->text());
    fields.templateEditor = memoText(Memoasteroid);
}

void AsteroidTab::showFields(const TemplateFields& fields) {
    ensureBuilt();
    Lasteroidobjects->setText(toQt(fields.objectName));
    Easteroidsaveas->setText(toQt(fields.templateSaveAs));
    if (fields.templateEditor != memoText(Memoasteroid))
        setMemoText(Memoasteroid, fields.templateEditor);
}

std::string AsteroidTab::templateText() const {
    ensureBuilt();
    return platform::joinLines(platform::splitLines(memoText(MemoObjects)), platform::FinalBreak::Yes);
}

void AsteroidTab::LasteroidlistClick() {
    TemplateFields fields;
    readFields(fields);
    state_.templateBuilder.pickTemplateType(fields);
    showFields(fields);
}

void AsteroidTab::LasteroidlistDblClick() {
    Button2Click();
}

void AsteroidTab::Button2Click() {
    TemplateFields fields;
    readFields(fields);
    state_.templateBuilder.buildTemplate(fields);
    showFields(fields);
}

void AsteroidTab::Button3Click() {
    state_.runEvent([this] { saveTemplate(fromQt(Easteroidsaveas->text())); });
}

void AsteroidTab::ListBoxObjectsClick() {
    if (!ListBoxObjects->hasSelection())
        return;
    TemplateSelection selection{templateText(), {}};
    const std::string before = selection.templateText;
    const bool shown = state_.runEvent([&] {
        TemplateLibrary(state_.log).select(fromQt(ListBoxObjects->selectedText()), selection);
        showPreview(selection.preview);
        state_.tools = PlacementTools::only(&PlacementTools::asteroidAdd);
        state_.markStyle.selectAutomatic(MarkSelection::ObjectTemplate, state_.derived.levelSizeNumber);
    });
    // The text is taken also when the picture then fails.
    if (selection.templateText != before)
        setMemoText(MemoObjects, selection.templateText);
    if (shown)
        emit toolsChanged();
}

void AsteroidTab::showPreview(const platform::RgbImage& picture) {
    const QImage image(picture.pixels.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    Imageasteroid->setPixmap(QPixmap::fromImage(image.copy()));
}

void AsteroidTab::delete1Click() {
    if (!ListBoxObjects->hasSelection())
        return;
    state_.runEvent([this] {
        if (TemplateLibrary::remove(fromQt(ListBoxObjects->selectedText())))
            refreshTemplates();
    });
}

} // namespace mapwright
