#pragma once
// A bar that shows a fraction of its image: a sprite whose fill is cut by the "ProgressLinear"
// shader at a percentage (0 to 100) along one of four directions, set at once or animated (with
// a run through full that wraps to empty). The shader state is rebuilt whenever the GL programs
// are; the bar keeps its full size.

#include "common/scene_ptr.h"
#include "view/Sprite.h"

namespace sg {
class FiniteTimeAction;
}

namespace Vrn {

class ProgressLinear : public Sprite {
public:
    static scene_ptr<ProgressLinear> create(const char* image);
    static scene_ptr<ProgressLinear> createFromJson(const JsonMap& json);

    bool initWithFile(const char* image);
    // Immediate, or animated from 0 (or the current value) over the duration; "then" runs after
    // an animated change only.
    void setPercentage(float percent, bool animate = false, bool fromCurrent = false, float duration = 0.0f,
                       bool wrap = false, sg::FiniteTimeAction* then = nullptr);
    virtual void applyPercentage();
    virtual void setPercentageValue(int ignored, const float& value) { m_percentage = value; }
    virtual void setTargetPercent(float percent);
    float getPercentage() const { return m_percentage; }
    // Direction codes: 0 the default, 1 "left", 2 "up", 3 "down".
    void setDirection(int direction);
    int getDirection() const { return m_direction; }
    // (Re)makes the shader state from the program "ProgressLinear".
    void applyShader();

    // Sprite overrides.
    void loadJson(const JsonMap& json, bool forceSync = false) override;
    void setLayoutWidth(float width) override;
    void setLayoutHeight(float height) override;
    void setLayoutSize(float width, float height) override;
    void draw(sg::Renderer* renderer, const sg::Mat4& transform, uint32_t flags) override;

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    ProgressLinear();

private:
    void updateSizeUniform();

    Lifetime m_lifetime;
    float m_percentage = 0.0f;
    int m_direction = 0;
};

}  // namespace Vrn
