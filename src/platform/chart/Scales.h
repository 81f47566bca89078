#pragma once

#include <optional>

// Round scales for the value axes of a chart.
namespace vm::inline chart {

/// A value axis: its ends, its step between labels and the number of steps.
struct Range {
    double low = 0;
    double high = 1;
    double step = 0.2;
    int divisions = 5;

    double Fraction(double value) const { return (value - low) / (high - low); }
};

/// Round values around `low` and `high`, in `divisions` parts when that is given.
Range NiceRange(double low, double high, std::optional<int> divisions);

}
