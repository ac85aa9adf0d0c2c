#include "District.h"

#include "DialogNotes.h"
#include "DistrictNotes.h"
#include "ZOExpansionMapDataManager.h"
#include "common/CLog.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "math/JsonTraitsMath.h"
#include "model/Goal.h"
#include "model/GoalManager.h"
#include "model/GoalProgress.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"

namespace Vrn {
namespace {

Notif::NC<Notif::Generic>& notes() { return Notif::NC<Notif::Generic>::instance(); }

void readPlacements(const JsonArray& entries, std::vector<DistrictPlacement>& out)
{
    for (std::size_t i = 0; i < entries.getSize(); ++i)
        if (entries.getType(i) == JsonValueType::Object) out.push_back(DistrictPlacement::fromJson(entries.getMap(i)));
}

}  // namespace

District::District() = default;

District::~District() = default;

void District::initFromJson(const JsonMap& config)
{
    ZOExpansion::initFromJson(config);
    LocalDataManager& texts = LocalDataManager::getInstance();
    m_previousDistrictId = config.getString("previousDistrictId");
    m_lockedSpriteId = config.getString("lockedSpriteId");
    m_unlockedNextSpriteId = config.getString("unlockedNextSpriteId");
    m_unlockedSpriteId = config.getString("unlockedSpriteId");
    m_fogSpriteIds = config.getStringList("fogSpriteId");
    m_requiredCharacters = config.getStringList("requiredCharacter");
    m_requiredSkins = config.getStringList("requiredSkin");
    m_numberText = texts.localizeOrEmpty(config.getString("districtNumber"));
    m_descriptionText = texts.localizeOrEmpty(config.getString("description"));
    m_image = config.getString("districtImage");
    m_characterImageOne = config.getStringOr("districtCharacterImageOne", m_characterImageOne);
    m_characterImageOneScale = config.getFloatOr("districtCharacterImageOneScale", m_characterImageOneScale);
    m_characterImageTwo = config.getStringOr("districtCharacterImageTwo", m_characterImageTwo);
    m_characterImageTwoScale = config.getFloatOr("districtCharacterImageTwoScale", m_characterImageTwoScale);
    m_lockedImage = config.getString("districtLockedImage");
    m_unlockGoalId = config.getString("unlockGoalId");
    m_eventId = config.getString("eventId");
    m_unlockOrder = config.getIntOr("unlockOrder", m_unlockOrder);
    m_unlockZoom = config.getFloatOr("unlockZoom", 180.0f);
    const char* channelKeys[4] = {"enableRChannel", "enableGChannel", "enableBChannel", "enableAChannel"};
    for (int i = 0; i < 4; ++i) m_channels[i] = config.getIntOr(channelKeys[i], 0);
    m_silhouettes = config.getStringList("sillouettes");
    m_tapAction = config.getString("tapAction");
    m_actionParameter = config.getString("actionParameter");
    for (std::string& id : config.getStringList("allowedPlaceables")) m_allowedPlaceables.insert(std::move(id));
    if (config.getType("fogClearCenter") == JsonValueType::Array)
        m_fogClearCenter = config.getOr<sg::Vec3>("fogClearCenter", m_fogClearCenter);
    for (std::string& id : config.getStringList("smashers")) m_smashers.insert(std::move(id));

    ZOExpansionMapDataManager& maps = ZOExpansionMapDataManager::instance();
    const ZOExpansionMapData* data = maps.getConfig(m_id);
    m_blockIds = data->blockIds();
    readPlacements(data->placeableData(), m_placements);
    if (data->placeableData().isEmpty() && !m_blockIds.empty())
        readPlacements(maps.getConfig(m_blockIds.front())->placeableData(), m_placements);
    if (m_placements.empty()) VRN_CLOG_NAMED(m_id.c_str(), "no placeables for district %s", m_id.c_str());
}

void District::select()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    if (player && !player->isInteractionAllowed(5, m_id)) return;
    onSelected(true);
}

void District::onSelected(bool)
{
    if (!m_tapAction.empty()) {
        ActionPerformer::performAction(m_tapAction, m_actionParameter);
        return;
    }
    notes().post(ShowDistrictModalNote{this});
}

bool District::isUnlockGoalComplete() const
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    GoalProgressManager* goals = player ? player->getGoalProgressManager() : nullptr;
    Goal* goal = GoalManager::getInstance().findGoal(m_unlockGoalId);
    if (!goals || !goal) return false;
    const int32_t state = goals->getGoalState(goal);
    return state >= GoalProgress::RequiredComplete && state <= GoalProgress::Acknowledged;
}

void District::tickGlow(float seconds)
{
    if (m_glowTimer <= 0.0f) return;
    m_glowTimer -= seconds;
    if (m_glowTimer < 0.0f) {
        m_glowTimer = 0.0f;
        notes().post(GlowDistrictNote{this, 0.0f});
    }
}

bool District::allowsPlaceable(const std::string& placeableId) const
{
    return m_allowedPlaceables.empty() || m_allowedPlaceables.count(placeableId) > 0;
}

}  // namespace Vrn
