#include "save/SaveValues.h"

#include "Torvik.pb.h"
#include "common/Random.h"

namespace Vrn::SaveValues {

void writeRoll(float roll, KestrinMessages::MaterialDropper& out)
{
    out.set_roll(roll);
}

float readRoll(const KestrinMessages::MaterialDropper& in, float drawnRoll)
{
    return in.has_roll() ? in.roll() : drawnRoll;
}

float drawRoll()
{
    return randomFloat(0.0f, 100.0f);
}

void writeCountdown(const Countdown& countdown, KestrinMessages::TimedProgress& out)
{
    out.set_total_time(countdown.total);
    out.set_remaining_time(countdown.remaining);
}

Countdown readCountdown(const KestrinMessages::TimedProgress& in)
{
    Countdown countdown;
    if (in.has_total_time()) countdown.total = in.total_time();
    if (in.has_remaining_time()) countdown.remaining = in.remaining_time();
    return countdown;
}

void writePrizeLadder(const std::set<std::string>& claimed, KestrinMessages::PrizeLadder& out)
{
    for (const auto& id : claimed) out.add_claimed_prize_ids(id);
}

std::set<std::string> readPrizeLadder(const KestrinMessages::PrizeLadder& in)
{
    return {in.claimed_prize_ids().begin(), in.claimed_prize_ids().end()};
}

}  // namespace Vrn::SaveValues
