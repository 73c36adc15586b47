/*
 * Builds labels, buttons and edits at fixed pixel places, as children of the given parent, which
 * then owns them.
 */
#include "toolkit/Controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace toolkit {

QLabel* caption(const QString& text, QWidget* parent, QRect place) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(place);
    return label;
}

QPushButton* button(const QString& text, const char* name, QWidget* parent, QRect place) {
    return named(new QPushButton(text, parent), name, place);
}

QLineEdit* edit(const QString& text, const char* name, const QString& accessible, QWidget* parent,
                QRect place) {
    auto* line = named(new QLineEdit(text, parent), name, place);
    line->setAccessibleName(accessible);
    return line;
}

QLineEdit* labelledEdit(const QString& caption, const char* name, const QString& text, QWidget* parent,
                        QRect place) {
    auto* label = new QLabel(caption, parent);
    // The caption is 13 pixels high and starts 14 above the edit, which leaves one pixel between
    // them.
    label->setGeometry(place.left(), place.top() - 14, place.width(), 13);
    auto* line = edit(text, name, caption, parent, place);
    // A mnemonic in the caption now moves the focus to the edit.
    label->setBuddy(line);
    return line;
}

} // namespace toolkit
