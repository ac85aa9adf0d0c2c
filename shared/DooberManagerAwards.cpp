// The doober manager's awards: grant a reward, then queue one drop record per doober of what
// was granted; the default drop origin and the random drop offset.

#include <algorithm>
#include <cmath>

#include "Campus.h"
#include "Doober.h"
#include "DooberManager.h"
#include "GameLogicParameters.h"
#include "LootFactory.h"
#include "Reward.h"
#include "RewardInfo.h"
#include "ZOCurrencies.h"
#include "ZOFloorPlan.h"
#include "ZOPlaceable.h"
#include "ZOPlayer.h"
#include "ZOPlayerServices.h"
#include "2d/Camera.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "common/DLog.h"
#include "common/Random.h"
#include "common/Scene/IsoMath.h"
#include "math/Ray.h"
#include "deco/DecoPlayArea.h"
#include "view/ArcBallCamera.h"

namespace Vrn {

DecoPlayArea* currentDooberPlayArea();

namespace {

constexpr const char* kStaminaLootId = "staminaMat";
constexpr float kDegrees = float(M_PI) / 180.0f;

// The first user camera (flag 2) of the running scene when it is an arc-ball camera.
ArcBallCamera* sceneArcBallCamera()
{
    sg::Scene* scene = sg::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (sg::Camera* camera : scene->getSceneCameras())
        if (camera && camera->getCameraFlag() == 2) return dynamic_cast<ArcBallCamera*>(camera);
    return nullptr;
}

// The doober image of a currency type: its extra-large icon, the large one for the types that
// have none (the vouchers), so that awarding them does not stop the game.
const std::string& dooberIcon(const ZOCurrencies& catalogue, const std::string& type)
{
    return catalogue.hasIconExtraLarge(type) ? catalogue.getIconExtraLarge(type) : catalogue.getIcon(type);
}

// The local game player's current campus; null without one.
Campus* localCampus()
{
    const std::shared_ptr<Player> current = Player::getCurrentPlayer();
    auto* player = dynamic_cast<ZOPlayer*>(current.get());
    return player ? player->currentCampusOrNull() : nullptr;
}

}  // namespace

bool DooberManager::awardAndSpawnDoobers(const DooberSpaceType& spaceType, const Reward& reward,
                                         std::optional<sg::Vec3>& origin, int grantMode, int spawnNow)
{
    if (!origin) origin = playSpaceTo3D(defaultDropOrigin(), 0.0f);
    ZOPlayerServices* player = ZOPlayerServices::local();
    if (!player) return false;
    const int levelBefore = player->flooredLevel();
    const std::unique_ptr<RewardInfo> granted =
        grantMode != 0 ? player->grantReward(reward, false) : player->grantThroughLootCache(reward, false);
    if (!granted) return false;

    const ZOCurrencies& catalogue = ZOCurrencies::instance();
    const auto queue = [&](int64_t amount, const std::string& image, FloaterType type, const std::string& itemId,
                           const std::string& action, const std::string& param) {
        queueDoober(DooberSpawnInfo(nullptr, spaceType, *origin, amount, image, type, itemId,
                                    DooberSpawnInfo::kDefaultAutocollect, action, param));
    };

    if (granted->m_xp >= 1) {
        // A level-up shows its own celebration instead of an experience doober.
        if (player->flooredLevel() <= levelBefore)
            queue(granted->m_xp, catalogue.getIconExtraLarge(ZOCurrencies::kXpRegular), FloaterType::OrvantaXP, {}, {},
                  {});
    }
    if (granted->m_eventXp >= 1)
        queue(granted->m_eventXp, catalogue.getIconExtraLarge(ZOCurrencies::kXpEvent), FloaterType::EventXP, {}, {}, {});

    for (const std::string& type : dooberCurrencyTypes()) {
        const int64_t amount = granted->currencies.getAmount(type);
        if (amount < 1) continue;
        const FloaterType kind = currencyTypeToFloaterType(type);
        const std::string& image = dooberIcon(catalogue, type);
        switch (currencyTypeToSpawnMethod(type)) {
        case DooberSpawnMethod::Split:
            if (type == ZOCurrencies::kPremium) {
                for (const auto& [value, count] : catalogue.splitIntoShards(type, int32_t(amount)))
                    for (int32_t i = 0; i < count; ++i) queue(value, image, kind, {}, {}, {});
            } else {
                const int64_t n = catalogue.dooberCount(type, amount);
                if (n < 1) break;
                const int64_t per = amount / n;
                const int64_t rest = amount - per * n;
                for (int64_t j = 0; j < n; ++j) queue(j < rest ? per + 1 : per, image, kind, {}, {}, {});
            }
            break;
        case DooberSpawnMethod::Single:
            queue(amount, image, kind, {}, {}, {});
            break;
        }
    }

    const std::unique_ptr<RewardInfo> flattened = reward.flatten(true);
    for (const auto& [lootId, grantedCount] : granted->loot) {
        const LootItem* item = LootFactory::instance().getConfig(lootId);
        if (!item || !item->spawnsDoobs) continue;
        const auto it = flattened ? flattened->loot.find(lootId) : decltype(flattened->loot)::const_iterator();
        if (!flattened || it == flattened->loot.end())
            VRN_FAIL("Invalid key/index 'pair.first' with value '%s' for container 'origReward->m_lootItems'",
                     lootId.c_str());
        const FloaterType kind = lootId == kStaminaLootId ? FloaterType::Stamina : FloaterType::Inventory;
        for (int64_t i = 0; i < it->second; ++i)
            queue(i < grantedCount ? 1 : 0, item->playspaceIcon, kind, lootId, item->collectAction,
                  item->collectActionParam);
    }

    if (spawnNow != 0 && currentDooberPlayArea()) spawnDoobers(spaceType);
    return true;
}

bool DooberManager::awardWithDoobersAtBuilding(const DooberSpaceType& spaceType, const Reward& reward,
                                               const TiledEntity* entity, int grantMode)
{
    sg::Vec2 tile;
    if (entity) {
        const sg::Size footprint = entity->getFootprint();
        tile = entity->getPosition() + sg::Vec2(footprint.width / 2.0f, footprint.height / 2.0f);
    } else {
        tile = defaultDropOrigin();
    }
    std::optional<sg::Vec3> origin = playSpaceTo3D(tile, 0.0f);
    awardAndSpawnDoobers(spaceType, reward, origin, grantMode, 1);
    return true;
}

bool DooberManager::awardWithDoobers(const DooberSpaceType& spaceType, const Reward& reward,
                                     const std::optional<sg::Vec3>& origin, int grantMode)
{
    std::optional<sg::Vec3> copy = origin;
    return awardAndSpawnDoobers(spaceType, reward, copy, grantMode, 0);
}

bool DooberManager::awardWithDoobersMode1(const DooberSpaceType& spaceType, const Reward& reward,
                                          const std::optional<sg::Vec3>& origin, int grantMode)
{
    std::optional<sg::Vec3> copy = origin;
    return awardAndSpawnDoobers(spaceType, reward, copy, grantMode, 1);
}

std::vector<FloatEventInfo> DooberManager::awardForFloatEvents(const DooberSpaceType& spaceType, const Reward& reward,
                                                               int grantMode)
{
    const std::size_t before = queuedDoobers(spaceType).size();
    std::optional<sg::Vec3> origin = playSpaceTo3D(defaultDropOrigin(), 0.0f);
    awardAndSpawnDoobers(spaceType, reward, origin, grantMode, 0);

    std::vector<FloatEventInfo> events;
    auto queueIt = m_queuedDoobers.find(spaceType);
    if (queueIt == m_queuedDoobers.end()) return events;
    std::vector<DooberSpawnInfo>& queue = queueIt->second;
    for (std::size_t i = before; i < queue.size(); ++i) {
        const DooberSpawnInfo& record = queue[i];
        FloatEventInfo event;
        event.type = static_cast<uint32_t>(record.floaterType);
        event.icon = record.image;
        event.amount = record.amount;
        const std::string currencyType = floaterTypeToCurrencyType(record.floaterType);
        if (!currencyType.empty()) {
            event.currencies = WalletPrice(currencyType, record.amount);
            // These doobers never fly: their amounts are no longer pending.
            m_pendingAmounts[spaceType][currencyType] -= record.amount;
        }
        event.lootId = record.itemId;
        events.push_back(event);
    }
    queue.erase(queue.begin() + std::ptrdiff_t(before), queue.end());
    return events;
}

bool DooberManager::grantWithoutDoobers(const Reward& reward)
{
    ZOPlayerServices* player = ZOPlayerServices::local();
    if (!player) return false;
    return player->grantThroughLootCache(reward, true) != nullptr;
}

// --- Origins -----------------------------------------------------------------------------------

sg::Vec2 DooberManager::defaultDropOrigin()
{
    sg::Vec2 tile;
    ArcBallCamera* camera = sceneArcBallCamera();
    DecoPlayArea* playArea = currentDooberPlayArea();
    Campus* campus = localCampus();
    if (camera && playArea) {
        const sg::Size window = sg::Director::getInstance()->getWindowSize();
        const float z = camera->zoomFraction();
        const sg::Vec2 point(window.width * 0.5f, window.height * (0.75f - 0.25f * z));
        tile = IsoMath::nodePointToTile(screenPointToRay(point, camera), playArea);
    } else if (campus && campus->orderBoard()) {
        tile = campus->orderBoard()->getLeftCorner();
    }
    if (campus) tile = campus->floorPlan().nearestOpenPoint(tile);
    return tile;
}

float DooberManager::zoomedLandDistance()
{
    const GameLogicParameters& params = GameLogicParameters::instance();
    const DooberSpaceInfo* space = spaceInfo(DooberSpaceType::Campus);
    const auto* camera = space ? dynamic_cast<const ArcBallCamera*>(space->camera) : nullptr;
    if (!camera || !currentDooberPlayArea()) return params.minDooberLandDistance;
    const float low = camera->getMinZoom();
    const float high = camera->getMaxZoom();
    const float threshold = std::clamp(params.minDooberZoomThreshold, std::min(low, high), std::max(low, high));
    const float c = std::min(camera->getZoom(), threshold);
    const float g = (c - low) / (threshold - low);
    if (std::isnan(g)) return params.minDooberLandDistance;
    return std::max(params.minDooberLandDistance, g * params.maxDooberLandDistance);
}

sg::Vec2 DooberManager::randomDropOffset(float requestedDistance, float spreadDegrees)
{
    const GameLogicParameters& params = GameLogicParameters::instance();
    const float t = randomFloat(-spreadDegrees, spreadDegrees);
    float angle = 0.0f;
    float zoomed = params.minDooberLandDistance;
    if (DecoPlayArea* playArea = currentDooberPlayArea()) {
        angle = t - playArea->getRotation3D().y;
        zoomed = zoomedLandDistance();
    } else {
        angle = t + 45.0f;
    }
    if (t > 0.0f) angle += 180.0f;
    float distance = 0.0f;
    if (requestedDistance < 0.0f) {
        distance = randomFloat(params.minDooberLandDistance, zoomed);
    } else {
        const float wanted =
            std::clamp(requestedDistance, params.minDooberLandDistance, std::max(params.minDooberLandDistance, params.maxDooberLandDistance));
        distance = randomFloat(zoomed, std::max(wanted, zoomed));
    }
    return sg::Vec2(distance * std::cos(angle * kDegrees), distance * std::sin(angle * kDegrees));
}

}  // namespace Vrn
