#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// The receiver's side of a rate change: the rate it offers for the one the host asks for, its
// switch a short delay after the host acknowledged the offer (or after the offer, when that
// acknowledgement is lost), and its return to 9600 when the host does not prove the new rate
// with a ping in time.
class TSimLineRate {
public:
    enum class TChange { None, Switched, FellBack };

    // `accepted`: the rates it takes besides 9600; empty for a receiver that ignores requests.
    TSimLineRate(std::vector<std::int32_t> accepted, int switchDelayTicks, int fallbackTicks);

    // The closest rate it takes (the lower one of two as close); none when it ignores requests.
    std::optional<std::int32_t> Offer(std::int32_t asked) const;
    // It offered `rate`: the delay before the switch starts. True when it switched at once.
    bool Promise(std::int32_t rate);
    // The host acknowledged the offer: the delay starts again. True when it switched at once.
    bool OfferAcknowledged();
    void Confirm() { FallbackLeft = 0; }
    // What this tick changed: the switch after its delay, or the return to 9600 when no ping came.
    TChange Tick();
    std::int32_t Rate() const { return Current; }

private:
    // It uses `rate` from now on and waits for a ping at it, unless that is 9600.
    void Switch(std::int32_t rate);

    std::vector<std::int32_t> Accepted;
    int SwitchDelayTicks;
    int FallbackTicks;
    std::int32_t Current;
    std::optional<std::int32_t> Promised;
    int DelayLeft = 0;
    int FallbackLeft = 0;
};
