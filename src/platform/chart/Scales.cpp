/*
 * Chooses axis ends that are whole multiples of a round step: 1, 2, 2.5 or 5 times a power of ten.
 * With a free number of divisions the step stays and the count follows; with a fixed number the
 * step grows until the range covers the data.
 */
#include "platform/chart/Scales.h"

#include <cmath>

namespace vm::inline chart {
namespace {

double NiceStep(double rough)
{
    if (!(rough > 0) || !std::isfinite(rough))
        return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double nice : {1.0, 2.0, 2.5, 5.0}) {
        if (rough <= nice * power * (1 + 1e-9))
            return nice * power;
    }
    return 10 * power;
}

double NextStep(double step)
{
    // The small addition keeps an exact power of ten from falling into the decade below through
    // rounding.
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double fraction = step / power;
    return (fraction < 1.5 ? 2 : fraction < 2.25 ? 2.5 : fraction < 3.75 ? 5 : 10) * power;
}

}

Range NiceRange(double low, double high, std::optional<int> divisions)
{
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        low = 0, high = 1;
    // A single value still needs a span: 5 becomes 5 to 7.5, -5 becomes -7.5 to -2.5, and 0
    // becomes 0 to 1.
    if (high - low < 1e-12) {
        const double spread = std::abs(high) > 0 ? std::abs(high) / 2 : 1;
        low -= low < 0 || low > 0 ? spread * (low < 0 ? 1 : 0) : 0;
        high += spread;
    }
    Range range;
    if (!divisions) {
        range.step = NiceStep((high - low) / 5);
        range.low = std::floor(low / range.step + 1e-9) * range.step;
        range.high = std::ceil(high / range.step - 1e-9) * range.step;
        range.divisions = std::max(1, static_cast<int>(std::lround((range.high - range.low) / range.step)));
        return range;
    }
    range.divisions = std::max(1, *divisions);
    range.step = NiceStep((high - low) / range.divisions);
    for (int tries = 0; tries < 40; ++tries) {
        // Rounding `low` down can push the top below `high`: 15 to 105 in 4 parts starts with step
        // 25 and reaches only 100, so step 50 gives 0 to 200.
        range.low = std::floor(low / range.step + 1e-9) * range.step;
        if (range.low + range.divisions * range.step >= high - 1e-9)
            break;
        range.step = NextStep(range.step);
    }
    range.high = range.low + range.divisions * range.step;
    return range;
}

}
