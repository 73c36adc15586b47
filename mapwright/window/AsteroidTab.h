#pragma once

#include <QWidget>

#include <string>
#include <vector>

class QListWidget;

namespace mapwright {

struct FormState;

// The "asteroidADD" tab: object templates.
class AsteroidTab : public QWidget {
    Q_OBJECT
public:
    AsteroidTab(FormState& state, QWidget* parent);

    // Replaces the list's items by these lines.
    void showTemplates(const std::vector<std::string>& templates);

    QListWidget* ListBoxObjects;

private:
    FormState& state_;
};

} // namespace mapwright
