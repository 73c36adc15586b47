#pragma once

#include <functional>
#include <optional>
#include <string>

class QAbstractItemView;
class QComboBox;
class QLineEdit;

namespace toolkit {
class ClickListBox;
} // namespace toolkit

namespace mapwright {

// A control whose state the session keeps: every change the map maker or the
// program makes goes to the session at once, so what reads the session reads
// what the control shows.

void mirrorText(QLineEdit* edit, std::string& text);
void mirrorText(QComboBox* combo, std::string& text);

// The chosen row of a list view (-1 for none) goes to `choose`. Mirrored
// before the list's click watcher is attached, so a click's handler, the
// keyboard's included, finds the choice made.
void mirrorChoice(QAbstractItemView* view, std::function<void(int row)> choose);
// The chosen entry's text of a list box with its own click watcher.
void mirrorChoice(toolkit::ClickListBox* list, std::optional<std::string>& chosen);

} // namespace mapwright
