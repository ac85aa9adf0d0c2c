#pragma once
// Sequences written as JSON for the sequence and runner tests: read directly, or put into the
// binary configuration for the factory; scripted random draws; the message of a failed check.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/Base64.h"
#include "common/BsonView.h"
#include "common/Random.h"
#include "core/BinaryConfiguration.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/Model3DConfigFactory.h"
#include "ModelTestSupport.h"

namespace seqtest {

// A sequence read from a JSON document (integers become 32-bit integers, other numbers doubles).
inline std::shared_ptr<Vrn::CharActionAnimSequence> sequenceOf(const std::string& json)
{
    const std::string bytes = modeltest::bsonOf(json);
    auto sequence = std::make_shared<Vrn::CharActionAnimSequence>();
    sequence->readBson(Vrn::Bson::View(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    return sequence;
}

// Replaces the binary configuration with "CharAnimSequence" records and "3DModelConfig"
// records (JSON objects by id).
inline void loadSequences(const std::string& recordsById, const std::string& modelsByName)
{
    Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
    configuration.clear();
    configuration.addData(Vrn::base64Encode(
        modeltest::bsonOf("{\"CharAnimSequence\":" + recordsById + ",\"3DModelConfig\":" + modelsByName + "}")));
    Vrn::CharAnimSequenceFactory::instance().reload();
    Vrn::Model3DConfigFactory::instance().reload();
}

// The message of the failed check that the call raises; empty when it returns.
inline std::string failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

// Every draw of Vrn::randomFloat(0, 100) comes from the list, in order (0 once it is used up);
// the platform's generator is back when it goes.
class ScriptedDraws {
public:
    explicit ScriptedDraws(std::deque<float> draws = {}) : m_draws(std::move(draws))
    {
        Vrn::setRandomSource([this] {
            const float draw = m_draws.empty() ? 0.0f : m_draws.front();
            if (!m_draws.empty()) m_draws.pop_front();
            return uint32_t(double(draw) / 100.0 * 4294967296.0);
        });
    }
    ~ScriptedDraws() { Vrn::setRandomSource(nullptr); }
    void add(float draw) { m_draws.push_back(draw); }
    std::size_t left() const { return m_draws.size(); }

private:
    std::deque<float> m_draws;
};

}  // namespace seqtest
