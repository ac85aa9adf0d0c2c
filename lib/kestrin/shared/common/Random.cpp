#include "common/Random.h"

#include <stdlib.h>

#include <boost/lexical_cast.hpp>
#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

namespace Vrn {
namespace {

// 2^-32 in single precision.
constexpr float kUnitScale = 2.3283064e-10f;

std::random_device g_randomDevice("/dev/urandom");

std::function<uint32_t()>& randomSource()
{
    static std::function<uint32_t()> source;
    return source;
}

uint32_t next32()
{
    const auto& source = randomSource();
    return source ? source() : arc4random();
}

float unitFraction()
{
    return static_cast<float>(next32()) * kUnitScale;
}

// Walks the weights with the target; 0 when the walk passes the end.
int32_t pickByTarget(const std::vector<double>& weights, double target)
{
    for (std::size_t i = 0; i < weights.size(); ++i) {
        if (target < weights[i]) return static_cast<int32_t>(i);
        target -= weights[i];
    }
    return 0;
}

double sumOf(const std::vector<double>& weights)
{
    double sum = 0;
    for (double w : weights) sum += w;
    return sum;
}

}  // namespace

namespace StringUtils {

std::string makeUuid()
{
    static boost::uuids::random_generator_mt19937 generator;
    return boost::lexical_cast<std::string>(generator());
}

}  // namespace StringUtils

void setRandomSource(std::function<uint32_t()> source)
{
    randomSource() = std::move(source);
}

int32_t randomInt(int32_t low, int32_t high)
{
    if (high < low) return low;
    const uint32_t r = next32();
    const uint32_t n = static_cast<uint32_t>(high) - static_cast<uint32_t>(low) + 1u;
    // n is 0 only for the full 32-bit range, where every value is in range.
    const uint32_t offset = n == 0 ? r : r % n;
    return static_cast<int32_t>(static_cast<uint32_t>(low) + offset);
}

float randomFloat(float low, float high)
{
    return low + (high - low) * unitFraction();
}

int32_t weightedRandomIndex(const std::vector<double>& weights)
{
    if (weights.empty()) return 0;
    const double sum = sumOf(weights);
    if (!(sum > 0)) return 0;
    return pickByTarget(weights, sum * static_cast<double>(unitFraction()));
}

int32_t weightedIndex(const std::vector<double>& weights, double value)
{
    if (weights.empty()) return 0;
    const double sum = sumOf(weights);
    if (!(sum > 0)) return 0;
    return pickByTarget(weights, value);
}

std::mt19937& shuffleEngine()
{
    static std::mt19937 engine(g_randomDevice());
    return engine;
}

}  // namespace Vrn
