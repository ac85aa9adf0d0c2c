#pragma once
// Random identifiers, uniform and weighted draws, and the shared shuffle engine.

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace Vrn {

namespace StringUtils {
// A fresh random (version 4) UUID as 36 characters of lower-case hex with dashes.
std::string makeUuid();
}  // namespace StringUtils

// The 32-bit source of the draws below: the platform's generator, unless replaced (tests give a
// seeded one to replay a walk; an empty function restores the platform's).
void setRandomSource(std::function<uint32_t()> source);

// A value in [low, high], both ends included. An empty range (high below low) gives low.
int32_t randomInt(int32_t low, int32_t high);

// A value in [low, high]; high itself comes out very rarely.
float randomFloat(float low, float high);

// The index of a weight, chosen with a probability proportional to it. 0 for an empty list or
// a sum that is not above 0.
int32_t weightedRandomIndex(const std::vector<double>& weights);

// The index of the weight whose interval of [0, sum) holds the value; 0 when none does.
int32_t weightedIndex(const std::vector<double>& weights, double value);

// The process-wide engine for std::shuffle, seeded once from the system's random device.
std::mt19937& shuffleEngine();

}  // namespace Vrn
