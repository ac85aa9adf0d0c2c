#include "ZOActorInfo.h"

#include "common/DLog.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

const std::string kDefaultPortrait = "tvk_wireframe_tooltip_one_character_icon.png";

}  // namespace

sg::Vec2 ZOActorInfo::readPoint(const JsonMap& record, const std::string& key, const sg::Vec2& fallback)
{
    if (record.getType(key) != JsonValueType::Array) return fallback;
    const JsonArray point = record.getArray(key);
    if (point.getSize() < 2)
        VRN_FAIL("Point '%s' needs two elements, has %zu", key.c_str(), point.getSize());
    return sg::Vec2(point.getFloatOr(0, 0.0f), point.getFloatOr(1, 0.0f));
}

LocalizedText ZOActorInfo::readText(const JsonMap& record, const std::string& key)
{
    return LocalizedText(record.getString(key).c_str());
}

void ZOActorInfo::initFromJson(const JsonMap& record)
{
    m_characterId = record.getString("characterId");
    m_class = record.getString("class");
    m_fullName = readText(record, "fullName");
    m_shortName = readText(record, "shortName");
    m_defaultSkinId = record.getString("defaultSkinId");
    m_actionPortrait = record.getStringOr("actionPortrait", kDefaultPortrait);
    m_missionPortrait = record.getStringOr("m_missionPortrait", m_actionPortrait);
    m_idleSequenceId = record.getString("idleSequenceId");
    m_runSequenceId = record.getString("runSequenceId");
    m_runInBuildingSequenceId = record.getString("runInBuildingSequenceId");
    m_waitSequenceId = record.getString("waitSequenceId");
    m_simpleAnimationId = record.getString("simpleAnimationId");
    m_walkLockedDistrict = record.getString("walkLockedDistrict");
    m_wanderOnGrassChance = record.getFloatOr("wanderOnGrassChance", 0.0f);
    m_isFemale = record.getBoolOr("isFemale", false);
    m_isNPC = record.getBoolOr("isNPC", false);
    m_spawnCutSceneId = record.getString("spawnCutSceneId");
    m_spawnPosition = readPoint(record, "spawnPosition", sg::Vec2(17, 17));
    m_spawnElevation = record.getFloatOr("spawnElevation", 0.0f);
    m_lockedPosition = readPoint(record, "lockedPosition", sg::Vec2(13, 13));
    m_spawnDirection = readPoint(record, "spawnDirection", sg::Vec2(-1, 1));
    m_ignoresModel = record.getBoolOr("ignoresModel", false);
    m_tooltipOffset3DY = record.getFloatOr("tooltipOffset3DY", 0.0f);
    m_tooltipOffset2D = readPoint(record, "tooltipOffset2D", sg::Vec2(0, 0));
    m_tooltipEnabled = record.getBoolOr("tooltipEnabled", true);
    m_tooltipOffset = readPoint(record, "tooltipOffset", sg::Vec2(0, 0));
    m_tooltipHeight = static_cast<float>(record.getIntOr("tooltipHeight", 225));
    m_animationScale = record.getFloatOr("animationScale", 1.0f);
    m_headAnimationScale = record.getFloatOr("headAnimationScale", 1.0f);
}

}  // namespace Vrn
