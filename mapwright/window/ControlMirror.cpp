/*
 * Copies what a control shows into session state by Qt signals, one way only and without copying
 * the value present at connect time. Targets are held by reference, so they must outlive their
 * control.
 */
#include "window/ControlMirror.h"

#include "toolkit/ClickListBox.h"
#include "toolkit/QtText.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>

namespace mapwright {

using namespace toolkit;

void mirrorText(QLineEdit* edit, std::string& text) {
    // textChanged also fires for setText, unlike textEdited, so changes made by the program are
    // mirrored too.
    QObject::connect(edit, &QLineEdit::textChanged, edit,
                     [&text](const QString& now) { text = fromQt(now); });
}

void mirrorText(QComboBox* combo, std::string& text) {
    QObject::connect(combo, &QComboBox::currentTextChanged, combo,
                     [&text](const QString& now) { text = fromQt(now); });
}

void mirrorChoice(QAbstractItemView* view, std::function<void(int row)> choose) {
    // Connects to the selection model the view has now; a later setModel would replace it and cut
    // the mirror off.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view,
                     [view, choose = std::move(choose)] {
                         const QModelIndexList rows = view->selectionModel()->selectedRows();
                         choose(rows.isEmpty() ? -1 : rows.first().row());
                     });
}

void mirrorChoice(ClickListBox* list, std::optional<std::string>& chosen) {
    // A list box connects its own selection signal before its click watcher.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list, &chosen] {
        // An empty optional means no choice, which differs from an entry with empty text.
        chosen =
            list->hasSelection() ? std::optional<std::string>(fromQt(list->selectedText())) : std::nullopt;
    });
}

} // namespace mapwright
