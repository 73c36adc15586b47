#pragma once

#include <QWidget>

namespace mapwright {

struct FormState;

// The "ringADD" tab: resource features.
class RingTab : public QWidget {
    Q_OBJECT
public:
    RingTab(FormState& state, QWidget* parent);

private:
    FormState& state_;
};

} // namespace mapwright
