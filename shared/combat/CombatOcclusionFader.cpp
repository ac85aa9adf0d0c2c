#include "combat/CombatOcclusionFader.h"

#include <algorithm>
#include <limits>

#include "2d/ActionAppearance.h"
#include "base/Director.h"
#include "common/Scene/IsoMath.h"
#include "math/Ray.h"
#include "platform/linux/GLView.h"
#include "view/Model3D.h"

namespace Vrn::Combat {
namespace {

constexpr uint8_t kRestoredOpacity = 255;

sg::Rect screenRectOf(Model3D* node, sg::Camera* camera)
{
    return worldBoxToScreenRect(node->currentBounds(false), camera);
}

}  // namespace

void OcclusionFader::addOccluder(Model3D* node)
{
    if (!node) return;
    const bool known = std::any_of(m_occluders.begin(), m_occluders.end(),
                                   [node](const Entry& entry) { return entry.node == node; });
    if (!known) m_occluders.push_back(Entry{node, false});
}

void OcclusionFader::removeOccluder(Model3D* node)
{
    if (m_target && m_target->node == node) reset();
    std::erase_if(m_occluders, [node](const Entry& entry) { return entry.node == node; });
}

void OcclusionFader::setTarget(Model3D* node)
{
    if (!node) {
        reset();
        return;
    }
    m_target = Entry{node, false};
}

void OcclusionFader::reset()
{
    for (Entry& entry : m_occluders) {
        entry.faded = false;
        entry.node->setOpacity(kRestoredOpacity);
        entry.node->stopActionWithTag(kFadeTag);
    }
    m_target.reset();
}

bool OcclusionFader::isFaded(const Model3D* node) const
{
    const auto it = std::find_if(m_occluders.begin(), m_occluders.end(),
                                 [node](const Entry& entry) { return entry.node == node; });
    return it != m_occluders.end() && it->faded;
}

void OcclusionFader::update()
{
    if (!m_target || !m_camera) return;
    Model3D* target = m_target->node;
    const sg::Rect targetRect = screenRectOf(target, m_camera);
    for (Entry& entry : m_occluders) {
        if (entry.node == target || entry.faded) continue;
        const sg::Rect rect = screenRectOf(entry.node, m_camera);
        if (!targetRect.intersectsRect(rect)) continue;

        // The middle of the overlap, counted from the top edge.
        const float left = std::max(targetRect.getMinX(), rect.getMinX());
        const float bottom = std::max(targetRect.getMinY(), rect.getMinY());
        const float right = std::min(targetRect.getMaxX(), rect.getMaxX());
        const float top = std::min(targetRect.getMaxY(), rect.getMaxY());
        float height = 0.0f;
        if (const sg::GLView* view = sg::Director::getInstance()->getGLView())
            height = view->designResolution().height;
        const sg::Vec2 middle((left + right) * 0.5f, height - (bottom + top) * 0.5f);
        const sg::Ray ray = screenPointToRay(middle, m_camera);

        float targetDistance = 0.0f;
        const bool hitsTarget = ray.intersectsBox(target->currentBounds(false), &targetDistance);
        float occluderDistance = std::numeric_limits<float>::max();
        const bool hitsOccluder = ray.intersectsBox(entry.node->currentBounds(false), &occluderDistance);
        if (hitsTarget && hitsOccluder && occluderDistance >= targetDistance) continue;

        sg::Action* fade = sg::FadeTo::make(kFadeSeconds, 0);
        fade->setTag(kFadeTag);
        entry.node->runNodeAction(fade);
        entry.faded = true;
    }
}

}  // namespace Vrn::Combat
