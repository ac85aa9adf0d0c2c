#pragma once
// A timed change of one named mesh of a model (a fade or a texture animation), timed as
// fractions of an animation's length; its component is kept on the model under its key.

#include <string>

namespace Vrn {

class MeshEffectInfo {
public:
    MeshEffectInfo(std::string name, float start, float end) : m_name(std::move(name)), m_start(start), m_end(end) {}
    virtual ~MeshEffectInfo() = default;

    // The key of the effect's component on the model.
    virtual std::string componentKey() const = 0;

    // Start tests: at the very beginning, or crossed by one step from previous to current.
    bool startsAtBeginning() const { return m_start == 0.0f; }
    bool startsWithin(float previous, float current) const
    {
        return m_start != 0.0f && current < m_end && previous < m_start && m_start <= current;
    }

    // The record
    const std::string& name() const { return m_name; }
    float start() const { return m_start; }
    float end() const { return m_end; }

private:
    std::string m_name;  // empty: the model's first mesh
    float m_start = 0.0f;
    float m_end = 1.0f;
};

}  // namespace Vrn
