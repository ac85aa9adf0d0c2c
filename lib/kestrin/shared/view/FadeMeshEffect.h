#pragma once
// A fade of one mesh's opacity factor from one value to another.

#include <string>

#include "view/MeshEffectInfo.h"

namespace Vrn {

class FadeMeshEffect : public MeshEffectInfo {
public:
    struct Params {
        std::string name;
        float start = 0.0f;
        float end = 1.0f;
        float startAlpha = 1.0f;
        float endAlpha = 1.0f;
    };

    explicit FadeMeshEffect(const Params& params)
        : MeshEffectInfo(params.name, params.start, params.end), m_startAlpha(params.startAlpha), m_endAlpha(params.endAlpha)
    {
    }

    std::string componentKey() const override { return name() + "Fade"; }

    // The record
    float startAlpha() const { return m_startAlpha; }
    float endAlpha() const { return m_endAlpha; }

private:
    float m_startAlpha;
    float m_endAlpha;
};

}  // namespace Vrn
