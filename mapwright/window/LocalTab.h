#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "local" tab: local objects and groups.
class LocalTab : public QWidget {
    Q_OBJECT
public:
    LocalTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
