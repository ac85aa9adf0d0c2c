#pragma once
// A texture animation played on one mesh of a model, from its first to its last frame.

#include <string>

#include "view/MeshEffectInfo.h"

namespace Vrn {

class AnimatedTextureEffect : public MeshEffectInfo {
public:
    struct Params {
        std::string name;
        float start = 0.0f;
        float end = 1.0f;
        std::string texAnimId;
        int startFrame = 0;
        int endingFrame = 0;
    };

    explicit AnimatedTextureEffect(const Params& params)
        : MeshEffectInfo(params.name, params.start, params.end),
          m_texAnimId(params.texAnimId),
          m_startFrame(params.startFrame),
          m_endingFrame(params.endingFrame)
    {
    }

    std::string componentKey() const override { return name() + "AnimatedTexture"; }

    // The record
    const std::string& texAnimId() const { return m_texAnimId; }
    int startFrame() const { return m_startFrame; }
    int endingFrame() const { return m_endingFrame; }

private:
    std::string m_texAnimId;
    int m_startFrame = 0;
    int m_endingFrame = 0;  // equal to the first frame: a still frame
};

}  // namespace Vrn
