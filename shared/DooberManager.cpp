#include "DooberManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Doober.h"
#include "DooberSprite.h"
#include "GameLogicParameters.h"
#include "TutorialProgress.h"
#include "ZOPlayerServices.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Camera.h"
#include "3d/Sprite3D.h"
#include "common/Notif/NC.h"
#include "common/Random.h"
#include "common/Scene/EngineActions.h"
#include "common/Scene/IsoMath.h"
#include "core/ConfigurationSet.h"
#include "core/GameInterface.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/Placeable.h"
#include "deco/Space.h"
#include "model/Player.h"
#include "view/ArcBallCamera.h"
#include "view/Sprite.h"

namespace Vrn {

namespace {

constexpr float kLift = 100.0f;
constexpr float kFlightTime = 0.75f;
constexpr float kHitAreaScale = 2.5f;

// The configured default autocollect time, read once per process.
float defaultAutocollectTime()
{
    static const float seconds =
        ConfigurationSet::getInstance().getMap("GameLogicParameters", true).getFloatOr("autocollectDoobers", 5.0f);
    return seconds;
}

// Distance fraction → (random threshold → extra jumps).
const std::map<float, std::map<float, int>>& jumpTable()
{
    static const std::map<float, std::map<float, int>> table{
        {0.75f, {{1.0f, 0}}},
        {0.85f, {{0.8f, 0}, {1.0f, 1}}},
        {1.0f, {{0.3f, 0}, {1.0f, 1}}},
    };
    return table;
}

float distance3(const sg::Vec3& a, const sg::Vec3& b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

// The game's play area when one exists; null otherwise.
DecoPlayArea* currentDooberPlayArea()
{
    if (!GameInterface::hasInstance()) return nullptr;
    auto* game = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!game || !game->hasPlayArea()) return nullptr;
    return game->getPlayArea();
}

DooberManager::DooberManager() = default;
DooberManager::~DooberManager() = default;

DooberManager& DooberManager::local()
{
    if (ZOPlayerServices* player = ZOPlayerServices::local())
        if (DooberManager* manager = player->dooberManager()) return *manager;
    static DooberManager* fallback = new DooberManager;
    return *fallback;
}

// --- Queue -------------------------------------------------------------------------------------

void DooberManager::queueDoober(const DooberSpawnInfo& info)
{
    m_queuedDoobers[info.spaceType].push_back(info);
    const std::string currencyType = floaterTypeToCurrencyType(info.floaterType);
    if (!currencyType.empty()) m_pendingAmounts[info.spaceType][currencyType] += info.amount;
}

const std::vector<DooberSpawnInfo>& DooberManager::queuedDoobers(DooberSpaceType spaceType) const
{
    static const std::vector<DooberSpawnInfo> none;
    const auto it = m_queuedDoobers.find(spaceType);
    return it == m_queuedDoobers.end() ? none : it->second;
}

int64_t DooberManager::pendingAmount(const DooberSpaceType& spaceType, const std::string& currencyType)
{
    return m_pendingAmounts[spaceType][currencyType];
}

int32_t DooberManager::pendingItemCount(const DooberSpaceType& spaceType, const std::string& itemId) const
{
    int32_t queued = 0;
    for (const DooberSpawnInfo& info : queuedDoobers(spaceType))
        if (info.itemId == itemId) queued += int32_t(info.amount);
    int32_t live = 0;
    for (const std::shared_ptr<Doober>& doober : m_doobers)
        if (doober->itemId() == itemId) live += int32_t(doober->amount());
    return queued + live;
}

// --- Spawning ----------------------------------------------------------------------------------

std::shared_ptr<Doober> DooberManager::makeDoober(const DooberSpawnInfo& info, const sg::Vec3& position)
{
    const float autocollect =
        info.autocollectTime == DooberSpawnInfo::kDefaultAutocollect ? defaultAutocollectTime() : info.autocollectTime;
    auto doober = std::make_shared<Doober>(info.floaterType, info.spaceType, info.amount, info.image, info.itemId,
                                           info.collectAction, info.collectActionParam, autocollect);
    doober->setWorldPosition(position);
    doober->setPosition(IsoMath::worldVec3ToTile(position));
    m_doobers.insert(doober);
    return doober;
}

sg::Vec3 DooberManager::landingPoint(const DooberSpawnInfo& info, float angleDegrees)
{
    const sg::Vec3 centre = info.originEntity ? playSpaceTo3D(info.originEntity->getCenter(), 0.0f) : info.origin;
    const GameLogicParameters& params = GameLogicParameters::instance();
    const float r = randomFloat(params.minDooberLandDistance, params.maxDooberLandDistance);
    const DooberSpaceInfo* space = spaceInfo(info.spaceType);
    const float d = space ? space->distScale : 1.0f;
    const float radians = angleDegrees * float(M_PI) / 180.0f;
    return sg::Vec3(centre.x + d * r * std::cos(radians), centre.y, centre.z + d * r * std::sin(radians));
}

int DooberManager::jumpCountFor(float distance)
{
    const float most = GameLogicParameters::instance().maxDooberLandDistance;
    const float f = most > 0.0f ? std::min(std::max(distance, 0.0f), most) / most : 1.0f;
    const float u = randomFloat(0.0f, 1.0f);
    for (const auto& [fraction, rows] : jumpTable()) {
        if (fraction < f) continue;
        for (const auto& [threshold, jumps] : rows)
            if (threshold >= u) return jumps;
        return 0;
    }
    return 0;
}

void DooberManager::spawnDoobers(DooberSpaceType spaceType)
{
    const auto queueIt = m_queuedDoobers.find(spaceType);
    if (queueIt == m_queuedDoobers.end() || queueIt->second.empty()) return;
    // The records are taken first: sprites that load at once may call back into the manager.
    const std::vector<DooberSpawnInfo> records = std::move(queueIt->second);
    queueIt->second.clear();
    m_pendingAmounts[spaceType].clear();

    const int n = int(records.size());
    float yaw = 0.0f;
    if (DecoPlayArea* playArea = currentDooberPlayArea()) yaw = playArea->getRotation3D().y;
    const float b = std::trunc(-yaw);
    const float step = 180.0f / float(n + 2);
    const float q = step / 4.0f;
    std::vector<std::pair<float, float>> sectors;
    for (int i = 0; i < n; ++i) {
        if (i == 0)
            sectors.emplace_back(b, b + step + q);
        else if (i == n - 1)
            sectors.emplace_back(b + step * float(n) - q, b + 180.0f);
        else
            sectors.emplace_back(b + step * float(i + 1) - q, b + step * float(i + 1) + q);
    }

    const float most = GameLogicParameters::instance().maxDooberLandDistance;
    float delay = 0.0f;
    for (const DooberSpawnInfo& record : records) {
        const int pick = randomInt(0, int(sectors.size()) - 1);
        const auto [low, high] = sectors[std::size_t(pick)];
        sectors.erase(sectors.begin() + pick);
        const sg::Vec3 landing = record.scatter ? landingPoint(record, randomFloat(low, high)) : record.target;
        const float d = distance3(record.origin, landing);
        const int jumps = jumpCountFor(d) + 1;
        std::shared_ptr<Doober> doober = makeDoober(record, landing);
        createDooberSprite(doober, spaceType, record.origin, record.originEntity, delay, jumps,
                           most > 0.0f ? clamp01(d / most) : 1.0f);
        delay += randomFloat(0.0667f, 0.1667f);
    }
    Notif::NC<Notif::Generic>::instance().post(DoobersDispatched{});
}

std::shared_ptr<Doober> DooberManager::spawnDooberNow(const DooberSpawnInfo& info)
{
    const sg::Vec3 landing = info.scatter ? landingPoint(info, 0.0f) : info.target;
    const float d = distance3(info.origin, landing);
    const float most = GameLogicParameters::instance().maxDooberLandDistance;
    std::shared_ptr<Doober> doober = makeDoober(info, landing);
    createDooberSprite(doober, info.spaceType, info.origin, info.originEntity, -1.0f, jumpCountFor(d) + 1,
                       most > 0.0f ? clamp01(d / most) : 1.0f);
    return doober;
}

void DooberManager::createDooberSprite(std::shared_ptr<Doober> doober, DooberSpaceType spaceType, sg::Vec3 origin,
                                       const TiledEntity* originEntity, float delay, int jumps, float flightFraction)
{
    const DooberSpaceInfo* space = spaceInfo(spaceType);
    if (!space || !space->parent || !doober) return;
    std::weak_ptr<Doober> weak = doober;
    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    DooberSprite::create(doober, space->parent, [=, this](DooberSprite* sprite) {
        if (alive.expired()) return;
        std::shared_ptr<Doober> held = weak.lock();
        if (!held || !sprite || held->spaceType() != spaceType) return;
        onSpriteReady(held, spaceType, sprite, origin, originEntity, delay, jumps, flightFraction);
    });
}

void DooberManager::onSpriteReady(const std::shared_ptr<Doober>& doober, DooberSpaceType spaceType,
                                  DooberSprite* sprite, const sg::Vec3& origin, const TiledEntity* originEntity,
                                  float delay, int jumps, float flightFraction)
{
    const DooberSpaceInfo* space = spaceInfo(spaceType);
    sprite->setUniformScale(spriteScaleFor(spaceType, sprite, space ? space->spriteScale : 1.0f));
    m_doobersToSprites[spaceType][doober.get()] = sprite;
    if (spaceType == DooberSpaceType::CampaignMap) sprite->setGlobalOrder(4.0f);

    float lift = kLift;
    if (originEntity) {
        if (DecoPlayArea* playArea = currentDooberPlayArea()) {
            auto* entity = const_cast<TiledEntity*>(originEntity);
            const bool isPlaceable = dynamic_cast<Placeable*>(entity) != nullptr;
            if (auto* model = dynamic_cast<sg::Sprite3D*>(playArea->findNodeForEntity(entity, isPlaceable))) {
                const sg::AABB& box = model->getWorldAABB();
                if (!box.isEmpty()) lift = box.max.y - box.min.y - 50.0f;
            }
        }
    }
    if (doober->isLanded()) return;

    sprite->setHitAreaScale(kHitAreaScale);
    sprite->setPosition3D(sg::Vec3(origin.x, origin.y + lift, origin.z));
    sprite->setOpacity(0);

    const float flight = flightFraction * kFlightTime;
    const float height = lift + 100.0f + randomFloat(0.0f, 90.0f * float(jumps));
    const float decay = 0.2f + (0.1f - 0.2f) * clamp01(float(std::min(jumps, 2)) * 0.5f);
    std::vector<sg::FiniteTimeAction*> steps;
    if (delay > 0.0f) steps.push_back(sg::DelayTime::make(delay));
    steps.push_back(sg::Spawn::make(sg::FadeIn::make(flight * 0.2f),
                                    Jump3DTo::create(flight, doober->worldPosition(), height, jumps, decay)));
    std::weak_ptr<Lifetime::tag> alive = m_lifetime.token();
    std::shared_ptr<Doober> held = doober;
    steps.push_back(sg::CallFunc::make([this, alive, held]() {
        if (!alive.expired()) onDooberLanded(held);
    }));
    sprite->runNodeAction(sg::Sequence::make(steps));
}

void DooberManager::onDooberLanded(std::shared_ptr<Doober> doober)
{
    if (!doober) return;
    doober->markLanded();
    // A doober collected in flight has given up its sprite: nothing more to do for it.
    DooberSprite* sprite = doober->isCollected() ? nullptr : spriteFor(doober.get());
    if (!sprite) return;
    raiseDooberSound("DooberLanded", doober->floaterType());
    sprite->playCollectionCycle();
    sprite->runNodeAction(sg::RepeatForever::make(sg::Sequence::make(
        sg::MoveBy::make(1.0f, sg::Vec3(0.0f, 10.0f, 0.0f)), sg::MoveBy::make(1.0f, sg::Vec3(0.0f, -10.0f, 0.0f)))));
}

// --- Spaces and scales -------------------------------------------------------------------------

void DooberManager::registerSpace(const DooberSpaceType& spaceType, const DooberSpaceInfo& info)
{
    if (spaceType == DooberSpaceType::None) return;
    m_spaces[spaceType] = info;
}

const DooberSpaceInfo* DooberManager::spaceInfo(DooberSpaceType spaceType) const
{
    const auto it = m_spaces.find(spaceType);
    return it == m_spaces.end() ? nullptr : &it->second;
}

float DooberManager::spriteScaleFor(DooberSpaceType spaceType, DooberSprite* sprite, float factor)
{
    float zoom = 1.0f;
    if (const DooberSpaceInfo* space = spaceInfo(spaceType))
        if (const auto* camera = dynamic_cast<const ArcBallCamera*>(space->camera)) {
            zoom = camera->zoomFraction();
            if (std::isnan(zoom)) zoom = 1.0f;
        }
    const GameLogicParameters& params = GameLogicParameters::instance();
    const float target = params.minDooberHeight + (params.maxDooberHeight - params.minDooberHeight) * zoom * factor;
    const float height = sprite ? sprite->getBoundsInParent().size.height : 0.0f;
    // A sprite without a height keeps its scale rather than growing without bound.
    return height > 0.0f ? target / height : 1.0f;
}

void DooberManager::rescaleSprites(DooberSpaceType spaceType, float factor)
{
    for (const auto& [doober, sprite] : spritesFor(spaceType)) sprite->setUniformScale(spriteScaleFor(spaceType, sprite, factor));
}

std::map<Doober*, DooberSprite*> DooberManager::spritesFor(const DooberSpaceType& spaceType) const
{
    const auto it = m_doobersToSprites.find(spaceType);
    return it == m_doobersToSprites.end() ? std::map<Doober*, DooberSprite*>{} : it->second;
}

DooberSprite* DooberManager::spriteFor(const Doober* doober) const
{
    if (!doober) return nullptr;
    const auto space = m_doobersToSprites.find(doober->spaceType());
    if (space == m_doobersToSprites.end()) return nullptr;
    const auto it = space->second.find(const_cast<Doober*>(doober));
    return it == space->second.end() ? nullptr : it->second;
}

// --- Collection and time -----------------------------------------------------------------------

void DooberManager::collectDoober(Doober* doober, DooberSpaceType spaceType)
{
    DooberSprite* sprite = spriteFor(doober);
    if (!sprite) return;
    const DooberSpaceInfo* space = spaceInfo(spaceType);

    FloatEventInfo event;
    event.type = static_cast<uint32_t>(doober->floaterType());
    // In the space of the sprite's parent (the registration's node, the play area on the campus),
    // where the floater maps it to the screen; the play area's own turn is applied once, there.
    event.position = sprite->getPosition3D();
    event.tilePosition = IsoMath::worldVec3ToTile(event.position);
    event.icon = doober->image();
    event.amount = doober->amount();
    event.currencies = doober->currencies();
    event.lootId = doober->itemId();
    if (space) {
        event.camera = space->camera;
        event.sourceNode = space->parent;
        if (space->camera && sprite->imageSprite())
            event.scale = sprite->screenScale(space->camera, sprite->imageSprite()->getContentSize());
    }

    if (Sprite* image = sprite->imageSprite()) {
        if (doober->floaterType() == FloaterType::Action)
            image->runNodeAction(sg::FadeOut::make(0.25f));
        else
            image->setVisible(false);
    }
    sprite->runNodeAction(sg::Sequence::make(sg::DelayTime::make(0.5f), sg::FadeOut::make(0.5f), sg::RemoveSelf::make(true)));

    if (space && space->camera) {
        // The note names an empty space of the current player; it lives as long as the manager.
        const std::shared_ptr<Player> shown = Player::getShownPlayer();
        if (!m_floatSpace || m_floatSpacePlayer != shown.get()) {
            m_floatSpace = std::make_shared<Space>(shown.get());
            m_floatSpacePlayer = shown.get();
        }
        Notif::NC<Notif::Generic>::instance().post(ZOFloatEventNote{m_floatSpace.get(), event});
    }

    auto& sprites = m_doobersToSprites[spaceType];
    sprites.erase(doober);
    if (sprites.empty()) updateTutorialProgress("allDoobersCollected", "");
}

void DooberManager::dropCollected()
{
    for (auto it = m_doobers.begin(); it != m_doobers.end();) {
        if ((*it)->isCollected())
            it = m_doobers.erase(it);
        else
            ++it;
    }
}

void DooberManager::collectAutocollectDoobers()
{
    const std::vector<std::shared_ptr<Doober>> doobers(m_doobers.begin(), m_doobers.end());
    for (const std::shared_ptr<Doober>& doober : doobers) doober->collectIfAutocollect();
    dropCollected();
}

void DooberManager::collectPendingDoobers()
{
    const std::vector<std::shared_ptr<Doober>> doobers(m_doobers.begin(), m_doobers.end());
    for (const std::shared_ptr<Doober>& doober : doobers)
        if (doober->isLanded()) doober->collect();
    dropCollected();
}

void DooberManager::passTime(double seconds)
{
    if (m_autocollectPaused) return;
    const std::vector<std::shared_ptr<Doober>> doobers(m_doobers.begin(), m_doobers.end());
    for (const std::shared_ptr<Doober>& doober : doobers) doober->passTime(seconds);
    dropCollected();
}

void DooberManager::expireAutocollectTimers()
{
    for (const std::shared_ptr<Doober>& doober : m_doobers) doober->expireAutocollect();
}

int DooberManager::dooberCount() const
{
    return int(m_doobers.size());
}

void DooberManager::removeDoober(const std::shared_ptr<Doober>& doober)
{
    if (!doober) return;
    for (auto& [spaceType, sprites] : m_doobersToSprites) {
        if (auto it = sprites.find(doober.get()); it != sprites.end()) {
            if (it->second) it->second->detachFromParentWithCleanup(true);
            sprites.erase(it);
        }
    }
    m_doobers.erase(doober);
}

void DooberManager::collectActionlessDoobers(DooberSpaceType spaceType)
{
    const std::vector<std::shared_ptr<Doober>> doobers(m_doobers.begin(), m_doobers.end());
    for (const std::shared_ptr<Doober>& doober : doobers)
        if (doober && !doober->hasCollectAction() && doober->spaceType() == spaceType) doober->collect();
}

void DooberManager::forgetSpace(DooberSpaceType spaceType)
{
    for (auto it = m_doobers.begin(); it != m_doobers.end();) {
        if ((*it)->spaceType() == spaceType)
            it = m_doobers.erase(it);
        else
            ++it;
    }
    m_doobersToSprites.erase(spaceType);
}

}  // namespace Vrn
