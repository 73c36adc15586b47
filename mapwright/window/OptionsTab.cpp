/*
 * Builds a page with an editable grid of the options and a save button. A cell edit goes into
 * state_.options through the model at once, but takes effect only when applyOptions() runs, which
 * Enter and the button both lead to. The widgets and the model are made in build(), not in the
 * constructor. Changes made to the options elsewhere reach the grid through the optionsChanged
 * subscription.
 */
#include "window/OptionsTab.h"

#include "document/StartUp.h"
#include "session/MapSession.h"
#include "toolkit/EventBindings.h"
#include "window/NameValueListModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

namespace mapwright {

using namespace toolkit;
namespace {

// Carriage return as a character code, the form in which eventFilter() passes other keys to the
// handler.
constexpr int kEnter = 13;

bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Enter in a cell being edited reaches the grid's key handler too, after the
// edit is committed, as it does when no cell is being edited.
class CommitThenNotifyDelegate : public QStyledItemDelegate {
public:
    CommitThenNotifyDelegate(OptionsTab* tab, QObject* parent) : QStyledItemDelegate(parent), tab_(tab) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (isEnter(event)) {
            auto* editor = qobject_cast<QWidget*>(object);
            // Committing first writes the editor's text through the model into the options. With
            // the key reported earlier, the old value would be applied. Returning true afterwards
            // keeps the base class from handling the same Enter again.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            tab_->keyPressed(kEnter);
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    OptionsTab* tab_;
};

} // namespace

OptionsTab::OptionsTab(MapSession& state, QWidget* parent)
    : LazyPage(parent), state_(state), bindings_(new EventBindings(this)) {}

void OptionsTab::build() {
    ValueListEditorOption = new QTableView(this);
    ValueListEditorOption->setObjectName("ValueListEditorOption");
    ValueListEditorOption->setAccessibleName("Options");
    keyPress_ = bindings_->handlerFor("ValueListEditorOptionKeyPress", ValueListEditorOption,
                                      [this](int key) { ValueListEditorOptionKeyPress(key); });
    ValueListEditorOption->setGeometry(4, 4, 322, 500);
    model_ = new NameValueListModel(state_.options, true, this);
    optionsChanged_ = state_.optionsChanged.subscribe([this] { model_->reload(); });
    ValueListEditorOption->setModel(model_);
    ValueListEditorOption->setItemDelegate(new CommitThenNotifyDelegate(this, ValueListEditorOption));
    ValueListEditorOption->verticalHeader()->hide();
    ValueListEditorOption->verticalHeader()->setDefaultSectionSize(18);
    ValueListEditorOption->horizontalHeader()->setStretchLastSection(true);
    ValueListEditorOption->setColumnWidth(0, 120);
    ValueListEditorOption->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Installed after keyPress_ is set, since eventFilter() calls it without a check.
    ValueListEditorOption->installEventFilter(this);

    Button7 = new QPushButton("Save changes", this);
    Button7->setObjectName("Button7");
    Button7->setGeometry(4, 510, 100, 25);
    bindings_->bind("Button7Click", Button7, &QPushButton::clicked, [this] { Button7Click(); });
}

// Sees keys while the grid itself has the focus; an open cell editor gets its own through the
// delegate. Enter stops here, while other keys are reported and still go on to the table, so
// typing can start an edit. Keys without text, such as the arrows, are not reported.
bool OptionsTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ValueListEditorOption && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (isEnter(event)) {
            keyPress_(kEnter);
            return true;
        }
        if (!key->text().isEmpty())
            keyPress_(key->text().at(0).unicode());
    }
    return QWidget::eventFilter(watched, event);
}

void OptionsTab::ValueListEditorOptionKeyPress(int key) {
    if (key == kEnter)
        applyOptions();
}

void OptionsTab::Button7Click() {
    applyOptions();
}

void OptionsTab::applyOptions() {
    const bool applied = state_.runEvent([this] {
        mapwright::applyOptions(state_.options, state_.derived, state_.log,
                                [this](std::int32_t levelSize) { emit levelSizeChanged(levelSize); });
    });
    // A refused level size leaves the one in effect; the grid shows that one again.
    OptionStore& options = state_.options;
    // If "abc" was refused while "3000" is in effect, the row is set back to "3000"; other options
    // keep what was typed. setValue() here goes past the model, so it takes the notification to
    // make the grid reload.
    if (!applied && options.lookup("Level Size") != state_.derived.levelSizeText) {
        if (const auto row = options.find("Level Size"))
            options.setValue(*row, state_.derived.levelSizeText);
        state_.optionsChanged.notify();
    }
}

} // namespace mapwright
