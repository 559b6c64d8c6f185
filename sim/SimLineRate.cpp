#include "sim/SimLineRate.h"

#include <cstdlib>

#include "garmin/LineRates.h"

TSimLineRate::TSimLineRate(std::vector<std::int32_t> accepted, int fallbackTicks)
    : Accepted(std::move(accepted)), FallbackTicks(fallbackTicks), Current(BaseLineRate) {}

std::optional<std::int32_t> TSimLineRate::Offer(std::int32_t asked) const {
    if (Accepted.empty()) return std::nullopt;
    std::int32_t best = BaseLineRate;
    const auto distance = [asked](std::int32_t rate) { return std::llabs(static_cast<long long>(rate) - asked); };
    for (const std::int32_t rate : Accepted)
        if (distance(rate) < distance(best) || (distance(rate) == distance(best) && rate < best)) best = rate;
    return best;
}

void TSimLineRate::Switch(std::int32_t rate) {
    Current = rate;
    TicksLeft = rate == BaseLineRate ? 0 : FallbackTicks;
}

bool TSimLineRate::Tick() {
    if (TicksLeft == 0 || --TicksLeft > 0) return false;
    Current = BaseLineRate;
    return true;
}
