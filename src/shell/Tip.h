#pragma once

#include "foundation/windows/Window.h"

namespace vm::shell {

/// A tip of the day, drawn at random, with the switch that shows the window at start.
class Tip : public Window {
public:
    explicit Tip(const QString& fileName = {});

private:
    void ShowRandomTip();

    QStringList m_tips;
    QLabel* m_tip;
};

}
