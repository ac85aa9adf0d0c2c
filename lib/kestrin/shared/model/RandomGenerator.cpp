#include "model/RandomGenerator.h"

#include <stdlib.h>

namespace Vrn {

RandomGenerator::RandomGenerator(uint32_t seed, int32_t drawCount)
    : _engine(seed), _seed(seed), _drawCount(drawCount) {
    for (int32_t i = 0; i < drawCount; ++i) draw();
}

uint32_t RandomGenerator::draw() { return static_cast<uint32_t>(_engine()) / 2; }

double RandomGenerator::next(double low, double high) {
    ++_drawCount;
    const uint32_t d = draw();
    return low + (high - low) * (static_cast<double>(d) / 2147483647.0);
}

RandomGenerator& RandomGeneratorSet::get(const std::string& name) {
    auto it = _generators.find(name);
    if (it != _generators.end()) return *it->second;
    // A new name starts from a seed of the system's random source.
    return add(name, arc4random(), 0);
}

RandomGenerator& RandomGeneratorSet::add(const std::string& name, uint32_t seed, int32_t drawCount) {
    auto& slot = _generators[name];
    slot = std::make_unique<RandomGenerator>(seed, drawCount);
    return *slot;
}

bool RandomGeneratorSet::remove(const std::string& name) { return _generators.erase(name) > 0; }

double RandomGeneratorSet::next(const std::string& name, double low, double high) {
    return get(name).next(low, high);
}

}  // namespace Vrn
