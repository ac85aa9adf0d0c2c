#include "deco/ProgressLinearTooltip.h"

#include <algorithm>

#include "view/ProgressLinear.h"
#include "view/Sprite.h"

namespace Vrn {

ProgressLinearTooltip* ProgressLinearTooltip::create(const std::shared_ptr<ProgressLinearDetails>& progress,
                                                     const TooltipDetails& details)
{
    return autoreleased(new ProgressLinearTooltip(progress, details));
}

ProgressLinearTooltip* ProgressLinearTooltip::create(const std::shared_ptr<ProgressLinearStaticDetails>& progress,
                                                     const TooltipDetails& details)
{
    return autoreleased(new ProgressLinearTooltip(progress, details));
}

ProgressLinearTooltip::ProgressLinearTooltip(const std::shared_ptr<ProgressLinearDetails>& progress,
                                             const TooltipDetails& details)
    : Tooltip(details)
{
    float percent = 0.0f;
    if (progress->totalSeconds != 0)
        percent = float(1.0 - double(progress->remainingSeconds) / double(progress->totalSeconds)) * 100.0f;
    build(progress->backgroundImage, progress->barImage, percent);
    if (m_bar) m_bar->setPercentage(100.0f, true, true, float(progress->remainingSeconds));
}

ProgressLinearTooltip::ProgressLinearTooltip(const std::shared_ptr<ProgressLinearStaticDetails>& progress,
                                             const TooltipDetails& details)
    : Tooltip(details)
{
    build(progress->backgroundImage, progress->barImage, progress->fraction * 100.0f);
}

void ProgressLinearTooltip::build(const std::string& background, const std::string& bar, float percent)
{
    m_background = Sprite::create(background, SpriteNewSize, {}, 0, "placeholder.png");
    m_background->setPositionXY(0.0f, 0.0f);
    attachChild(m_background);
    // A bar whose image cannot be set up is left out.
    scene_ptr<ProgressLinear> made = ProgressLinear::create(bar.c_str());
    if (!made) return;
    m_bar = made.get();
    m_bar->setTargetPercent(percent);
    m_bar->setPositionXY(0.0f, 0.0f);
    m_bar->setCascadeOpacityEnabled(true);
    attachChild(m_bar);
}

void ProgressLinearTooltip::setUniformScale(float scale)
{
    Tooltip::setUniformScale(std::min(scale, 1.0f));
}

void ProgressLinearTooltip::setAnchor(const sg::Vec2& anchor)
{
    if (m_background) m_background->setAnchor(anchor);
    if (m_bar) m_bar->setAnchor(anchor);
    Tooltip::setAnchor(anchor);
}

}  // namespace Vrn
