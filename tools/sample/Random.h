#pragma once

#include <QRandomGenerator>

namespace vm::sample {

/// Chance that runs the same way every time.
class Random {
public:
    /// From `low` to `high`, both included.
    int Between(int low, int high) { return m_generator.bounded(low, high + 1); }
    bool OneIn(int count) { return Between(1, count) == 1; }
    const auto& Pick(const auto& choices) { return choices[Between(0, static_cast<int>(std::size(choices)) - 1)]; }

private:
    QRandomGenerator m_generator{1};
};

}
