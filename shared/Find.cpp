#include "Find.h"

#include <functional>

#include "Campus.h"
#include "TutorialProgressManager.h"
#include "TutorialStep.h"
#include "ZOActor.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "common/JsonMap.h"
#include "deco/Placeable.h"
#include "math/AABB.h"
#include "view/ArcBallCamera.h"
#include "view/AugmentedNode.h"
#include "view/ViewControllerManager.h"

namespace Vrn::Find {

namespace {

constexpr float kCharacterHeightShare = 0.6f;

bool endsWithPath(const std::string& path, const std::string& suffix)
{
    if (suffix.size() > path.size()) return false;
    if (path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    return path.size() == suffix.size() || path[path.size() - suffix.size() - 1] == '.';
}

sg::Node* findByPath(sg::Node* root, const std::string& path)
{
    if (!root) return nullptr;
    for (sg::Node* child : root->getChildNodesConst()) {
        if (const AugmentedNode* augmented = AugmentedNode::of(child))
            if (!augmented->getAugmentedName().empty() && endsWithPath(augmented->getPath(), path)) return child;
        if (sg::Node* below = findByPath(child, path)) return below;
    }
    return nullptr;
}

ZOPlayArea* findPlayArea(sg::Node* root)
{
    if (!root) return nullptr;
    for (sg::Node* child : root->getChildNodesConst()) {
        if (auto* area = dynamic_cast<ZOPlayArea*>(child)) return area;
        if (ZOPlayArea* below = findPlayArea(child)) return below;
    }
    return nullptr;
}

ZOPlayArea* playArea()
{
    return findPlayArea(sg::Director::getInstance()->getRunningScene());
}

// The world point on screen, in points from the bottom left.
sg::Vec2 project(ZOPlayArea& area, const sg::Vec3& world)
{
    sg::Camera* camera = area.camera();
    if (!camera) return sg::Vec2(world.x, world.y);
    sg::Vec4 clip;
    camera->currentViewProjection().transformVector(sg::Vec4(world.x, world.y, world.z, 1.0f), &clip);
    if (clip.w == 0.0f) return sg::Vec2(0.0f, 0.0f);
    const sg::Size& window = sg::Director::getInstance()->getWindowSize();
    return sg::Vec2((clip.x / clip.w + 1.0f) * 0.5f * window.width, (clip.y / clip.w + 1.0f) * 0.5f * window.height);
}

std::optional<Point> triggerTarget(const std::string& message, const std::string& parameter)
{
    if (parameter.empty()) return std::nullopt;
    if (message == "buttonPressed") return viewNode(parameter);
    if (message == "tappedCharacter") return character(parameter);
    if (message == "tapBuilding" || message == "placeableSelected" || message == "buildingOpened" ||
        message == "crateOpened")
        return placeable(parameter);
    return std::nullopt;
}

}  // namespace

const TutorialStep* activeStep()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player ? player->tutorialProgress().currentStep() : nullptr;
}

std::vector<Point> Finger(const TutorialStep& step)
{
    const ConfigAction* showFinger = nullptr;
    for (const ConfigAction& action : step.m_introActions) {
        if (action.name() == "showModalFinger" || action.name() == "showPlayspaceFinger") return {};
        if (!showFinger && action.name() == "showFinger") showFinger = &action;
    }
    std::vector<Point> points;
    if (showFinger) {
        const std::vector<std::string>& paths = showFinger->params();
        for (std::size_t i = 0; i < paths.size() && i < 2; ++i) {
            const std::optional<Point> found = viewNode(paths[i]);
            if (!found) return {};
            points.push_back(*found);
        }
        return points;
    }
    for (const TutorialStep::CompletionTrigger& trigger : step.m_completionTriggers)
        if (const std::optional<Point> found = triggerTarget(trigger.message, trigger.parameter)) {
            points.push_back(*found);
            break;
        }
    return points;
}

std::optional<Point> Target(const JsonMap& highlight)
{
    if (highlight.getType("node") != JsonValueType::Null) return viewNode(highlight.getStringOr("node", ""));
    if (highlight.getType("character") != JsonValueType::Null)
        return character(highlight.getStringOr("character", ""));
    if (highlight.getType("placeable") != JsonValueType::Null)
        return placeable(highlight.getStringOr("placeable", ""));
    return std::nullopt;
}

std::optional<Point> viewNode(const std::string& path)
{
    if (path.empty()) return std::nullopt;
    sg::Node* node = findByPath(ViewControllerManager::getInstance().getRootLayer(), path);
    if (!node) return std::nullopt;
    const sg::Size& size = node->getContentSize();
    return Point{node->nodePointToWorldSpace(sg::Vec2(size.width * 0.5f, size.height * 0.5f)), node};
}

std::optional<Point> character(const std::string& id)
{
    ZOPlayArea* area = playArea();
    if (!area || !area->campus() || id.empty()) return std::nullopt;
    const std::shared_ptr<ZOActor> actor = area->campus()->findEntityByConfigId(id);
    sg::Node* node = actor ? area->findNodeForEntity(actor.get(), false) : nullptr;
    if (!node) return std::nullopt;
    const sg::AABB& box = node->getSubtreeAABB({}, false);
    const float height = box.max.y > box.min.y ? box.max.y - box.min.y : 0.0f;
    sg::Vec3 at = node->getPosition3D();
    at.y += height * kCharacterHeightShare;
    return Point{project(*area, at), node};
}

std::optional<Point> placeable(const std::string& id)
{
    ZOPlayArea* area = playArea();
    if (!area || !area->campus() || id.empty()) return std::nullopt;
    const auto& placeables = area->campus()->getPlaceablesWithId(id);
    if (placeables.empty()) return std::nullopt;
    sg::Node* node = area->findNodeForEntity(placeables.front(), true);
    if (!node) return std::nullopt;
    return Point{project(*area, node->getSubtreeAABB({}, false).center()), node};
}

}  // namespace Vrn::Find
