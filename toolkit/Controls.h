#pragma once

#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace toolkit {

// Controls placed at fixed places, as the window toolkit lays them out. Each
// named control carries its name as objectName, so tests and the soak find it.

// Names a control and puts it in its place.
template <class W> W* named(W* widget, const char* name, QRect place) {
    widget->setObjectName(name);
    widget->setGeometry(place);
    return widget;
}

// A caption with no name of its own.
QLabel* caption(const QString& text, QWidget* parent, QRect place);
QPushButton* button(const QString& text, const char* name, QWidget* parent, QRect place);
// An edit without a caption of its own; screen readers name it by accessible.
QLineEdit* edit(const QString& text, const char* name, const QString& accessible, QWidget* parent,
                QRect place);
// An edit with its caption above it, which also names it for screen readers.
QLineEdit* labelledEdit(const QString& caption, const char* name, const QString& text, QWidget* parent,
                        QRect place);

} // namespace toolkit
