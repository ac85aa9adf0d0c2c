#include "CharacterActionInfo.h"

#include <algorithm>

#include "Campus.h"
#include "Character.h"
#include "CharacterInfo.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevel.h"
#include "CharacterSkinFactory.h"
#include "HangoutsManager.h"
#include "HintSources.h"
#include "LootDrop.h"
#include "LootDropFactory.h"
#include "PriceFactory.h"
#include "RewardInfo.h"
#include "RewardInfoFactory.h"
#include "ZOPlayer.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "math/JsonTraitsMath.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// A JSON array of strings (other elements skipped); empty when absent or not an array.
std::vector<std::string> stringList(const JsonMap& record, std::string_view key)
{
    std::vector<std::string> out;
    if (record.getType(key) != JsonValueType::Array) return out;
    const JsonArray list = record.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (list.getType(i) == JsonValueType::String) out.push_back(list.getString(i));
    return out;
}

// Arrays of at least two numbers; elements that are not arrays are skipped.
std::vector<sg::Vec2> pointList(const JsonMap& record, std::string_view key)
{
    std::vector<sg::Vec2> out;
    if (record.getType(key) != JsonValueType::Array) return out;
    const JsonArray list = record.getArray(key);
    for (std::size_t i = 0; i < list.getSize(); ++i)
        if (list.getType(i) == JsonValueType::Array) out.push_back(list.getOr<sg::Vec2>(i, sg::Vec2(0.0f, 0.0f)));
    return out;
}

// The localised text of the "local:" member when it holds a token, else the plain member.
std::string localizedOrPlain(const JsonMap& record, const std::string& key)
{
    const std::string& token = record.getString(std::string(LocalDataManager::kLocalPrefix) + key);
    if (!token.empty()) return LocalDataManager::getInstance().localize(token);
    return record.getString(key);
}

CharacterActionInfo::ActionPerformer::Type parsePerformerType(const std::string& text)
{
    using Type = CharacterActionInfo::ActionPerformer::Type;
    if (text == "Character") return Type::Character;
    if (text == "CharacterGroup") return Type::CharacterGroup;
    if (text == "Skin") return Type::Skin;
    if (text == "SkinGroup") return Type::SkinGroup;
    if (text == "All") return Type::All;
    VRN_FAIL("Unknown character action type '%s'", text.c_str());
    return Type::All;
}

// The lead or support entries from the parallel type and id lists.
std::vector<CharacterActionInfo::ActionPerformer> readPerformers(const JsonMap& record, const std::string& actionId,
                                                                 const char* typeKey, const char* idKey,
                                                                 const char* mismatch)
{
    using Performer = CharacterActionInfo::ActionPerformer;
    const std::vector<std::string> types = stringList(record, typeKey);
    const std::vector<std::string> ids = stringList(record, idKey);
    if (contains(types, "All")) return {Performer{Performer::Type::All, std::string()}};
    if (types.size() != ids.size()) VRN_FAIL(mismatch, actionId.c_str());
    std::vector<Performer> out;
    for (std::size_t i = 0; i < types.size(); ++i) out.push_back(Performer{parsePerformerType(types[i]), ids[i]});
    return out;
}

bool skinInGroup(const CharacterSkinInfo* skin, const std::string& group)
{
    return skin && skin->groups().count(group) > 0;
}

// The skin record of an owned id; null for an id the table no longer has.
const CharacterSkinInfo* skinRecord(const std::string& skinId)
{
    CharacterSkinFactory& skins = CharacterSkinFactory::instance();
    return skins.hasConfig(skinId) ? skins.getConfig(skinId) : nullptr;
}

bool meetsLevel(const Character& hero, int32_t required)
{
    const CharacterLevel* level = hero.levelInfo();
    return level && level->level() >= required;
}

bool rewardGivesMaterial(const std::string& rewardId, const std::string& materialId)
{
    return !rewardId.empty() && RewardInfoFactory::instance().getConfig(rewardId)->hasLootMatching(materialId);
}

bool rewardGivesCurrency(const std::string& rewardId, const std::string& currencyType)
{
    return !rewardId.empty() && RewardInfoFactory::instance().getConfig(rewardId)->hasCurrency(currencyType);
}

}  // namespace

CharacterActionType parseCharacterActionType(const std::string& text)
{
    if (text == "Playspace") return CharacterActionType::Playspace;
    if (text == "Building") return CharacterActionType::Building;
    if (text == "Hidden") return CharacterActionType::Hidden;
    if (text == "Debris") return CharacterActionType::Debris;
    VRN_FAIL("Unaccounted CharacterActionType '%s'", text.c_str());
    return CharacterActionType::Playspace;
}

PlayspaceActionBehavior parsePlayspaceActionBehavior(const std::string& text)
{
    if (text == "WanderIndependently") return PlayspaceActionBehavior::WanderIndependently;
    if (text == "MeetAndWanderIndependently") return PlayspaceActionBehavior::MeetAndWanderIndependently;
    if (text == "MeetAndWanderTogether") return PlayspaceActionBehavior::MeetAndWanderTogether;
    if (text == "MeetAndFollowTogether") return PlayspaceActionBehavior::MeetAndFollowTogether;
    VRN_FAIL("Unknown PlayspaceActionBehavior type '%s'", text.c_str());
    return PlayspaceActionBehavior::WanderIndependently;
}

// --- Performer entries ----------------------------------------------------------------------

bool CharacterActionInfo::ActionPerformer::matches(const Character& hero) const
{
    const CharacterInfo* info = hero.characterInfo();
    if (type == Type::All) return true;
    return info && matches(*info, hero.getSkin());
}

bool CharacterActionInfo::ActionPerformer::matches(const Character& hero, bool useOwnedSkins) const
{
    if (!useOwnedSkins) return matches(hero);
    const CharacterInfo* info = hero.characterInfo();
    switch (type) {
        case Type::Character:
        case Type::CharacterGroup: return info && matchesInfo(*info);
        case Type::Skin: return hero.ownedSkins().contains(id);
        case Type::SkinGroup:
            for (const std::string& skinId : hero.ownedSkins().owned())
                if (skinInGroup(skinRecord(skinId), id)) return true;
            return false;
        case Type::All: return true;
    }
    return false;
}

bool CharacterActionInfo::ActionPerformer::matches(const CharacterInfo& info, const CharacterSkinInfo* skin) const
{
    switch (type) {
        case Type::Character:
        case Type::CharacterGroup:
        case Type::All: return matchesInfo(info);
        case Type::Skin: return skin && skin->skinId() == id;
        case Type::SkinGroup: return skinInGroup(skin, id);
    }
    return false;
}

bool CharacterActionInfo::ActionPerformer::matchesInfo(const CharacterInfo& info) const
{
    switch (type) {
        case Type::Character: return info.characterId() == id;
        case Type::CharacterGroup: return info.groups().count(id) > 0;
        case Type::Skin:
        case Type::SkinGroup: return false;
        case Type::All: return true;
    }
    return false;
}

bool CharacterActionInfo::ActionPerformer::matchesAnySkin(const CharacterInfo& info) const
{
    if (type != Type::Skin && type != Type::SkinGroup) return matchesInfo(info);
    CharacterSkinFactory& skins = CharacterSkinFactory::instance();
    if (!skins.hasSkinsFor(info.characterId())) return false;
    for (const CharacterSkinInfo* skin : skins.skinsForCharacter(info.characterId()))
        if (type == Type::Skin ? skin->skinId() == id : skinInGroup(skin, id)) return true;
    return false;
}

// --- Reading --------------------------------------------------------------------------------

void CharacterActionInfo::readConfig(const JsonMap& record)
{
    m_eventId = record.getString("eventId");
    m_actionId = record.getString("actionId");
    const int32_t kind = record.getIntOr("type", Standard);
    m_type = kind >= Standard && kind <= HideOut ? static_cast<Kind>(kind) : Standard;
    m_name = LocalizedText(record, "name");
    m_flavorText = localizedOrPlain(record, "flavorText");
    m_icon = record.getString("icon");
    m_priceId = record.getString("priceId");
    m_rewardId = record.getString("rewardId");
    m_isUnique = record.getBoolOr("isUnique", false);
    m_duration = record.getIntOr("duration", 0);
    m_dropIds = stringList(record, "dropIds");
    m_actionGroup = stringList(record, "actionGroup");
    m_actionType = parseCharacterActionType(record.getString("actionType"));
    m_boostSkin = record.getString("boostSkin");
    m_boostDuration = record.getIntOr("boostDuration", m_duration);
    m_boostDropMultiplier = record.getIntOr("boostDropMultiplier", 1);
    m_difficulty = record.getIntOr("difficulty", 0);
    m_hidePredicate = record.getString("hidePredicate");
    m_lockedPredicate = jsonGetStringOr(record, "lockedPredicate", Predicate::alwaysFalse);
    m_lockedReason = localizedOrPlain(record, "lockedReason");
    m_order = record.getIntOr("order", 2147483647);
    m_zoomLevel = record.getFloatOr("zoomLevel", 0.0f);
    m_cameraOffsetX = record.getFloatOr("cameraOffsetX", 0.0f);
    m_cameraOffsetY = record.getFloatOr("cameraOffsetY", 0.0f);
    m_cameraBoneFollow = record.getBoolOr("cameraBoneFollow", true);
    m_useFixedY = record.getBoolOr("useFixedY", false);
    m_cameraElevationOffset = record.getFloatOr("cameraElevationOffset", 0.0f);
    m_canFastFinish = record.getBoolOr("canFastFinish", true);
    m_themes = stringList(record, "themes");
    m_tooltipBoneId = record.getString("tooltipBoneId");
    m_contextual = record.getBoolOr("contextual", false);
    m_buyPriceId = record.getString("buyPriceId");
    m_totalFFCostOverride = record.getIntOr("totalFFCostOverride", 0);
    m_unavailableBuyPriceId = record.getString("unavailableBuyPriceId");
    const bool hidden = m_actionType == CharacterActionType::Hidden;
    m_delayCompletionAnimation = hidden || record.getBoolOr("delayCompletionAnimation", false);
    m_showIfNeeded = record.getBoolOr("showIfNeeded", false);

    m_validLeads = readPerformers(record, m_actionId, "validLeadType", "validLeadId",
                                  "Action '%s' has mismatched validLeadType/validLeadId lists");
    m_leadAnimSequenceId = record.getString("leadAnimSequenceId");
    m_validSupports = readPerformers(record, m_actionId, "validSupportType", "validSupportId",
                                     "Action '%s' has mismatched validSupportType/validSupportId lists");
    m_supportAnimSequenceId = record.getString("supportAnimSequenceId");
    m_startingPlaceable = record.getString("startingPlaceable");
    m_animationDirection = record.getOr<sg::Vec2>("animationDirection", sg::Vec2(-1.0f, 0.0f));
    m_requiredBuilding = record.getString("requiredBuilding");
    m_activeBuildingSequences = stringList(record, "activeBuildingSequences");
    m_validLeadSlots = stringList(record, "validLeadSlots");
    m_validSupportSlots = stringList(record, "validSupportSlots");
    m_shadowBuildingSlots = stringList(record, "shadowBuildingSlots");
    const std::vector<std::string> buildingSlots = stringList(record, "validBuildingSlots");
    if (m_validLeadSlots.empty()) m_validLeadSlots = buildingSlots;
    if (m_validSupportSlots.empty()) m_validSupportSlots = buildingSlots;
    m_requiredLevel = record.getIntOr("requiredLevel", 0);
    m_requiredSupportLevel = record.getIntOr("requiredSupportLevel", 0);
    m_supportNeeded = record.getIntOr("supportNeeded", 0);
    m_perimeterIds = stringList(record, "perimeterIds");
    if (m_perimeterIds.empty() && !record.getString("perimeterId").empty())
        m_perimeterIds.push_back(record.getString("perimeterId"));
    m_upperPerimeterIds = stringList(record, "upperPerimeterIds");
    m_useExitDoors = record.getBoolOr("useExitDoors", true);
    m_useElevator = record.getBoolOr("useElevator", false);
    if (!m_useElevator) m_useDoors = hidden || record.getBoolOr("useDoors", false);
    m_allowPathfinding = record.getBoolOr("allowPathfinding", true);
    m_isLockstep = record.getBoolOr("isLockstep", false);

    if (m_actionType == CharacterActionType::Playspace && !m_requiredBuilding.empty())
        VRN_FAIL("Action '%s' is a playspace action but specifies a required building (%s)", m_actionId.c_str(),
                 m_requiredBuilding.c_str());
    if (m_actionType != CharacterActionType::Playspace && !m_startingPlaceable.empty())
        VRN_FAIL("Action '%s' isn't a playspace action but specifies a starting placeable (%s)", m_actionId.c_str(),
                 m_startingPlaceable.c_str());
    if (hidden) {
        if (m_requiredBuilding.empty())
            VRN_FAIL("CharacterAction '%s' must have a building id (HiddenAction)", m_actionId.c_str());
        m_leadAnimSequenceId.clear();
        m_hiddenBuildingSequenceId = record.getString("hiddenBuildingSequenceId");
        if (!m_hiddenBuildingSequenceId.empty() &&
            !CharAnimSequenceFactory::instance().hasConfig(m_hiddenBuildingSequenceId))
            m_hiddenBuildingSequenceId.clear();
    } else {
        if (m_leadAnimSequenceId.empty())
            VRN_FAIL("CharacterAction '%s' isn't a hidden action, so it must have a lead animation sequence id",
                     m_actionId.c_str());
        if (m_supportNeeded > 0 && m_supportAnimSequenceId.empty())
            VRN_FAIL("CharacterAction '%s' isn't a hidden action and requires support characters, so it must have a "
                     "support animation sequence id",
                     m_actionId.c_str());
    }

    m_explicitSlotIdAssignment = record.getBoolOr("explicitSlotIdAssignment", false);
    m_enabled = record.getBoolOr("enabled", true);
    if (m_type == Hangout) {
        m_relationshipXP = record.getIntOr("relationshipXP", 0);
        m_requiredRelationshipLevel = record.getIntOr("requiredRelationshipLevel", 1);
        m_normalHangoutReward = record.getString("normalHangoutReward");
        m_specialHangoutReward = record.getString("specialHangoutReward");
        m_displayImage = record.getString("displayImage");
    }
    m_playspaceActionSupportOffsets = pointList(record, "playspaceActionSupportOffsets");
    m_playspaceActionSupportDirections = pointList(record, "playspaceActionSupportDirections");
    m_playspaceActionSupportFormationOffsets = pointList(record, "playspaceActionSupportFormationOffsets");
    const std::string& mode = record.getString("playspaceActionSupportMode");
    if (!mode.empty()) m_playspaceActionSupportMode = parsePlayspaceActionBehavior(mode);
    m_rotationRadsPerSecond = record.getFloatOr("rotationRadsPerSecond", 0.0f);
    if (record.getType("updateProgressTimes") == JsonValueType::Array) {
        const JsonArray marks = record.getArray("updateProgressTimes");
        for (std::size_t i = 0; i < marks.getSize(); ++i)
            if (marks.getType(i) == JsonValueType::Integer || marks.getType(i) == JsonValueType::Float)
                m_updateProgressTimes.insert(static_cast<int32_t>(marks.getNumberOr(i, 0)));
    }
}

// --- Record queries -------------------------------------------------------------------------

int32_t CharacterActionInfo::getEffectiveDuration() const
{
    if (m_boostSkin.empty()) return m_duration;
    const std::string& characterId = CharacterSkinFactory::instance().getConfig(m_boostSkin)->characterId();
    Campus* campus = HintSources::localCampus();
    if (!campus) return m_duration;
    for (const std::shared_ptr<Character>& hero : campus->characters())
        if (hero->getId() == characterId) return hero->ownedSkins().contains(m_boostSkin) ? m_boostDuration : m_duration;
    return m_duration;
}

CharacterActionInfo::BoostKind CharacterActionInfo::boostKind() const
{
    if (m_boostDuration != m_duration) return BoostKind::Time;
    return m_boostDropMultiplier != 1 ? BoostKind::Drops : BoostKind::None;
}

Price* CharacterActionInfo::getPrice() const
{
    return m_priceId.empty() ? nullptr : PriceFactory::instance().getConfig(m_priceId);
}

bool CharacterActionInfo::isHidden() const
{
    // No procedural mission needs an action yet: one shown only when needed stays hidden.
    if (m_showIfNeeded) return true;
    if (!m_hidePredicate.empty()) return Predicate{m_hidePredicate, false}.evaluate();
    return false;
}

bool CharacterActionInfo::isInGroup(const std::string& groupId) const
{
    return contains(m_actionGroup, groupId);
}

bool CharacterActionInfo::matchesIdOrGroup(const std::string& idOrGroup) const
{
    return m_actionId == idOrGroup || isInGroup(idOrGroup);
}

bool CharacterActionInfo::hasDropOrRewardMaterial(const std::string& materialId) const
{
    LootDropFactory& drops = LootDropFactory::instance();
    for (const std::string& dropId : m_dropIds) {
        const LootDrop* drop = drops.getConfig(dropId);
        if (drop->isEligible() && drop->hasLootMatching(materialId)) return true;
    }
    if (rewardGivesMaterial(m_rewardId, materialId)) return true;
    return m_type == Hangout && (rewardGivesMaterial(m_normalHangoutReward, materialId) ||
                                 rewardGivesMaterial(m_specialHangoutReward, materialId));
}

bool CharacterActionInfo::rewardsCurrency(const std::string& currencyType) const
{
    return rewardGivesCurrency(m_rewardId, currencyType) || rewardGivesCurrency(m_normalHangoutReward, currencyType) ||
           rewardGivesCurrency(m_specialHangoutReward, currencyType);
}

// --- Leads and supports ---------------------------------------------------------------------

bool CharacterActionInfo::refusesByRelationship(const std::string& characterId) const
{
    if (m_type != Hangout) return false;
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player) return false;
    const Hangouts::Manager* hangouts = nullptr;
    player->forEachHangoutsManager([&](Hangouts::Manager& manager) {
        if (manager.eventId() == m_eventId) hangouts = &manager;
    });
    return hangouts && !hangouts->hasEntry(characterId);
}

bool CharacterActionInfo::matchesLead(const Character& hero, bool useOwnedSkins) const
{
    if (refusesByRelationship(hero.getId())) return false;
    return std::any_of(m_validLeads.begin(), m_validLeads.end(),
                       [&](const ActionPerformer& lead) { return lead.matches(hero, useOwnedSkins); });
}

bool CharacterActionInfo::canLeadNow(const Character& hero, bool useOwnedSkins) const
{
    return matchesLead(hero, useOwnedSkins) && meetsLevel(hero, m_requiredLevel);
}

bool CharacterActionInfo::matchesLeadInfo(const CharacterInfo& info) const
{
    if (refusesByRelationship(info.characterId())) return false;
    return std::any_of(m_validLeads.begin(), m_validLeads.end(),
                       [&](const ActionPerformer& lead) { return lead.matchesInfo(info); });
}

bool CharacterActionInfo::matchesLeadInfo(const CharacterInfo& info, const CharacterSkinInfo* skin) const
{
    if (refusesByRelationship(info.characterId())) return false;
    return std::any_of(m_validLeads.begin(), m_validLeads.end(),
                       [&](const ActionPerformer& lead) { return lead.matches(info, skin); });
}

bool CharacterActionInfo::matchesLeadAnySkin(const CharacterInfo& info) const
{
    if (refusesByRelationship(info.characterId())) return false;
    return std::any_of(m_validLeads.begin(), m_validLeads.end(),
                       [&](const ActionPerformer& lead) { return lead.matchesAnySkin(info); });
}

bool CharacterActionInfo::canSupport(const Character& hero, bool useOwnedSkins) const
{
    if (!meetsLevel(hero, m_requiredSupportLevel) || refusesByRelationship(hero.getId())) return false;
    return std::any_of(m_validSupports.begin(), m_validSupports.end(),
                       [&](const ActionPerformer& support) { return support.matches(hero, useOwnedSkins); });
}

bool CharacterActionInfo::matchesSupportInfo(const CharacterInfo& info, const CharacterSkinInfo* skin) const
{
    if (refusesByRelationship(info.characterId())) return false;
    return std::any_of(m_validSupports.begin(), m_validSupports.end(),
                       [&](const ActionPerformer& support) { return support.matches(info, skin); });
}

std::vector<std::string> CharacterActionInfo::fixedSupportIds(const Character& lead) const
{
    std::set<std::string> ids;
    for (const ActionPerformer& support : m_validSupports) {
        if (support.type == ActionPerformer::Type::Character) ids.insert(support.id);
        if (support.type == ActionPerformer::Type::CharacterGroup)
            for (std::string& id : CharacterInfoFactory::instance().idsForGroup(support.id)) ids.insert(std::move(id));
    }
    ids.erase(lead.getId());
    if (ids.empty() || static_cast<int32_t>(ids.size()) != m_supportNeeded) return {};
    return std::vector<std::string>(ids.begin(), ids.end());
}

}  // namespace Vrn
