/*
 * Runs a rate change on two countdowns in ticks: a promised rate becomes the current one when the
 * first ends, and the second then leads back to 9600 unless Confirm stops it.
 */
#include "sim/SimLineRate.h"

#include <cstdlib>

#include "garmin/LineRates.h"

TSimLineRate::TSimLineRate(std::vector<std::int32_t> accepted, int switchDelayTicks, int fallbackTicks)
    : Accepted(std::move(accepted)),
      SwitchDelayTicks(switchDelayTicks),
      FallbackTicks(fallbackTicks),
      Current(BaseLineRate) {}

std::optional<std::int32_t> TSimLineRate::Offer(std::int32_t asked) const {
    if (Accepted.empty()) return std::nullopt;
    std::int32_t best = BaseLineRate;
    // Asked for 28800, both 19200 and 38400 are 9600 away, so the lower one wins; 9600 itself
    // competes as the start value. The wide type keeps the difference from overflowing when the
    // asked rate is far below zero.
    const auto distance = [asked](std::int32_t rate) { return std::llabs(static_cast<long long>(rate) - asked); };
    for (const std::int32_t rate : Accepted)
        if (distance(rate) < distance(best) || (distance(rate) == distance(best) && rate < best)) best = rate;
    return best;
}

bool TSimLineRate::Promise(std::int32_t rate) {
    Promised = rate;
    return OfferAcknowledged();
}

bool TSimLineRate::OfferAcknowledged() {
    if (!Promised) return false;
    DelayLeft = SwitchDelayTicks;
    if (DelayLeft > 0) return false;
    Switch(*Promised);
    return true;
}

TSimLineRate::TChange TSimLineRate::Tick() {
    if (Promised && --DelayLeft <= 0) {
        Switch(*Promised);
        return TChange::Switched;
    }
    if (FallbackLeft == 0 || --FallbackLeft > 0) return TChange::None;
    Current = BaseLineRate;
    return TChange::FellBack;
}

void TSimLineRate::Switch(std::int32_t rate) {
    Promised.reset();
    Current = rate;
    FallbackLeft = rate == BaseLineRate ? 0 : FallbackTicks;
}
