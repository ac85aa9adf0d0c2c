#pragma once
// Named, replayable random generators of a player. A generator is its seed and the number of
// draws made since seeding, so a saved (seed, drawCount) rebuilds it at the same position.

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace Vrn {

class RandomGenerator {
public:
    // Seeds with seed, then makes and discards drawCount draws.
    RandomGenerator(uint32_t seed, int32_t drawCount);

    // A value in [low, high], high included; counts one draw.
    double next(double low, double high);

    int64_t seed() const { return _seed; }
    int32_t drawCount() const { return _drawCount; }

private:
    // One uniform integer in [0, 2147483647].
    uint32_t draw();

    std::mt19937 _engine;
    int64_t _seed;
    int32_t _drawCount;
};

class RandomGeneratorSet {
public:
    // The generator of that name, made with a fresh random seed when there is none.
    RandomGenerator& get(const std::string& name);
    // Replaces any generator of that name with one rebuilt from seed and drawCount.
    RandomGenerator& add(const std::string& name, uint32_t seed, int32_t drawCount);
    // False when there was no generator of that name.
    bool remove(const std::string& name);
    double next(const std::string& name, double low, double high);

    const std::map<std::string, std::unique_ptr<RandomGenerator>>& generators() const { return _generators; }

private:
    std::map<std::string, std::unique_ptr<RandomGenerator>> _generators;
};

}  // namespace Vrn
