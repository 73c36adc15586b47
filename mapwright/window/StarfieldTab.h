#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;

namespace mapwright {

struct FormState;

// The "starfield" tab: star lists and the star field generator.
class StarfieldTab : public QWidget {
    Q_OBJECT
public:
    StarfieldTab(FormState& state, QWidget* parent);

    // Replaces the list's items by these lines.
    void showStars(const std::vector<std::string>& stars);

    QListWidget* ListBoxStars;

private:
    FormState& state_;
};

} // namespace mapwright
