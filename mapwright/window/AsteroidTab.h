#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "asteroidADD" tab: object templates.
class AsteroidTab : public QWidget {
    Q_OBJECT
public:
    AsteroidTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
