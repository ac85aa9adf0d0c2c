#include "ZOUtils.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <list>

#include <lua.hpp>

#include "Character.h"
#include "CharacterLevel.h"
#include "SpinnerViewController.h"

#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Node.h"
#include "common/DLog.h"
#include "common/Lua/LuaScriptManager.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "common/StringUtils.h"
#include "core/EngineController.h"
#include "core/EngineNotes.h"
#include "core/EngineServices.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/TiledEntity.h"
#include "view/AugmentedNode.h"
#include "view/ScreenScale.h"
#include "view/View.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn::ZOUtils {

namespace detail {
namespace {

using PendingList = std::list<save_game_helper>;

PendingList& pendingSaves()
{
    static PendingList pending;
    return pending;
}

// Runs the caller's callback, then forgets the request. Nothing of the record is used after.
void complete(PendingList::iterator record, bool saved)
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(&*record);
    const std::function<void(bool)> completion = std::move(record->completion);
    struct Forget {
        PendingList::iterator record;
        ~Forget() { pendingSaves().erase(record); }
    } forget{record};
    if (completion) completion(saved);
}

// A failed save: wait for the first later save that reaches the server.
void waitForSuccessfulSave(PendingList::iterator record)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    nc.unsubscribe(&*record);
    nc.subscribe<SavedGame>(LifetimeCallback<void(const SavedGame&)>(
        [record](save_game_helper&, const SavedGame& note) {
            if (note.success) complete(record, true);
        },
        *record));
}

}  // namespace

std::size_t pendingSaveCount()
{
    return pendingSaves().size();
}

sg::Vec2 popupPosition(const sg::Node& popup, const sg::Vec2& a, const sg::Vec2& span, const sg::Size& screen,
                       bool forceBelow, bool clampHorizontally)
{
    constexpr float kMargin = 10.0f;
    const sg::Size& size = popup.getContentSize();
    float x = a.x + (span.x - size.width) / 2;
    if (clampHorizontally) {
        if (x < kMargin) x = kMargin;
        else if (x > screen.width - (size.width + kMargin)) x = screen.width - (size.width + kMargin);
    }
    const float roomAbove = screen.height - (a.y + span.y);
    const float roomBelow = a.y;
    float y = forceBelow || roomAbove < roomBelow ? a.y - size.height : a.y + span.y;
    if (y < 0) y = kMargin;
    if (y + size.height > screen.height) y = screen.height - (size.height + kMargin);
    const sg::Vec2& anchor = popup.getAnchor();
    return sg::Vec2(x + anchor.x * size.width, y + anchor.y * size.height);
}

}  // namespace detail

void saveGame(std::function<void(bool)> callback)
{
    auto& pending = detail::pendingSaves();
    pending.emplace_back();
    const auto record = std::prev(pending.end());
    record->completion = std::move(callback);
    const bool sent = EngineController::getInstance().saveGame(false, [record](bool success) {
        if (success) detail::complete(record, true);
        else detail::waitForSuccessfulSave(record);
    });
    if (!sent) detail::complete(record, false);
}

void saveGame(bool showSpinner, std::function<void(bool)> callback)
{
    if (!showSpinner) {
        saveGame(std::move(callback));
        return;
    }
    auto spinner = std::make_shared<SpinnerViewController>();
    ViewControllerManager::getInstance().pushViewController(spinner, false);
    saveGame([spinner, callback = std::move(callback)](bool saved) {
        ViewControllerManager::getInstance().removeViewController(spinner.get());
        if (callback) callback(saved);
    });
}

namespace {

// Runs "return " + text; an expression with several results leaves the rest behind, so the
// stack goes back to where it was.
LuaEvalResult evaluateExpression(const std::string& text, LuaEvalResult (LuaScriptManager::*evaluate)(const std::string&))
{
    auto& manager = LuaScriptManager::getInstance();
    lua_State* L = manager.m_luaState;
    const int base = lua_gettop(L);
    const LuaEvalResult result = (manager.*evaluate)(text);
    if (lua_gettop(L) > base) lua_settop(L, base);
    return result;
}

}  // namespace

bool evaluateLuaPredicate(const std::string& predicate, bool defaultValue)
{
    if (predicate.empty()) return defaultValue;
    const LuaEvalResult result = evaluateExpression(predicate, &LuaScriptManager::evaluateBool);
    return result.success && result.boolean;
}

int64_t evaluateLuaInteger(const std::string& expression, int64_t defaultValue)
{
    if (expression.empty()) return defaultValue;
    const LuaEvalResult result = evaluateExpression(expression, &LuaScriptManager::evaluateNumber);
    if (!result.success || !std::isfinite(result.number)) return defaultValue;
    const double truncated = std::trunc(result.number);
    // Beyond the 64-bit range there is no meaningful value: the default serves.
    if (truncated < -9.2233720368547758e18 || truncated >= 9.2233720368547758e18) return defaultValue;
    return int64_t(truncated);
}

int64_t parseTimeOfDay(const std::string& text)
{
    if (text.empty()) return 0;
    const std::vector<std::string> components = StringUtils::split(text, ':');
    static constexpr int64_t kMultipliers[] = {1, 60, 3600};
    int64_t total = 0;
    std::size_t used = 0;
    for (auto it = components.rbegin(); it != components.rend() && used < std::size(kMultipliers); ++it, ++used) {
        const std::optional<int32_t> value = parseIntWithDefault(*it, 0);
        if (!value) VRN_FAIL("Invalid conversion from '%s'", it->c_str());
        total += int64_t(*value) * kMultipliers[used];
    }
    return total;
}

int64_t startOfToday()
{
    constexpr int64_t kDay = 86400;
    return EngineController::getInstance().getCurrentTime() / kDay * kDay;
}

void positionPopupNearEntity(sg::Node* popup, const TiledEntity& entity, bool forceBelow, bool clampHorizontally)
{
    // The corner nearest the viewer on the ground, and the opposite corner at 200 world units.
    constexpr float kTopHeight = 200.0f;
    const sg::Vec2 position = entity.getPosition();
    const sg::Size footprint = entity.getFootprint();
    sg::Camera* camera = DecoGameInterface::getInstance().getPlayArea()->getCamera();
    const sg::Vec2 a = worldToScreen(playSpaceTo3D(sg::Vec2(position.x, position.y + footprint.height), 0.0f), camera);
    sg::Vec3 top = playSpaceTo3D(sg::Vec2(position.x + footprint.width, position.y), 0.0f);
    top.y = kTopHeight;
    const sg::Vec2 b = worldToScreen(top, camera);
    popup->setPositionFromVec2(detail::popupPosition(*popup, a, sg::Vec2(b.x - a.x, b.y - a.y), ScreenScale::getVirtualSize(),
                                             forceBelow, clampHorizontally));
}

void setLevelStars(ViewController& controller, const Character* character)
{
    constexpr int kStars = 5;
    const CharacterLevel* level = character ? character->levelInfo() : nullptr;
    for (int star = 1; star <= kStars; ++star) {
        auto* node = AugmentedNode::getChild<AugmentedNode>(controller.getView(), "star_" + std::to_string(star));
        node->asNode()->setVisible(level && level->level() >= star);
    }
}

void layoutCentered(sg::Node* container, const std::vector<sg::Node*>& nodes, bool horizontal, float spacing)
{
    if (nodes.empty()) return;
    const sg::Size& area = container->getContentSize();
    const float extent = horizontal ? area.width : area.height;
    float total = spacing * float(nodes.size() - 1);
    for (sg::Node* node : nodes)
        total += horizontal ? node->getContentSize().width : node->getContentSize().height;
    const float start = (extent - total) / 2;
    float cursor = horizontal ? start : extent - start;
    for (sg::Node* node : nodes) {
        const sg::Size& size = node->getContentSize();
        const sg::Vec2& anchor = node->getAnchor();
        if (horizontal) {
            node->setPositionX(cursor + size.width * anchor.x);
            cursor += size.width + spacing;
        } else {
            node->setPositionY(cursor - size.height * (1 - anchor.y));
            cursor -= size.height + spacing;
        }
        container->attachChild(node);
    }
}

void setPulsing(sg::Node* node, bool on)
{
    if (!on) {
        node->stopAllNodeActions();
        node->setUniformScale(1.0f);
        node->setColor(sg::Color3B(255, 255, 255));
        return;
    }
    auto* grow = sg::EaseOut::make(
        sg::Spawn::make(sg::ScaleTo::make(0.58f, 1.06f), sg::TintTo::make(0.58f, 255, 255, 255)), 0.8f);
    auto* shrink = sg::EaseOut::make(
        sg::Spawn::make(sg::ScaleTo::make(0.28f, 1.0f), sg::TintTo::make(0.28f, 200, 200, 200)), 0.8f);
    node->runNodeAction(sg::RepeatForever::make(sg::Sequence::make(grow, shrink)));
}

}  // namespace Vrn::ZOUtils
