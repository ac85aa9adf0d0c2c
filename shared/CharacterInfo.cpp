#include "CharacterInfo.h"

#include "CharacterEarlyUnlockInfoFactory.h"
#include "HangoutsCandidateInfoFactory.h"
#include "common/JsonMap.h"

namespace Vrn {

namespace {

const std::string kDefaultShopImage = "tvk_wireframe_tooltip_one_character_icon.png";

}  // namespace

CharacterInfo::CharacterInfo()
{
    m_tooltipHeight = 255;
}

void CharacterInfo::initFromJson(const JsonMap& record)
{
    CombatantInfo::initFromJson(record);
    m_tooltipHeight = static_cast<float>(record.getIntOr("tooltipHeight", 255));
    m_unlockDescription1 = record.getString("local:unlockDescription1");
    m_unlockDescription2 = record.getString("local:unlockDescription2");
    m_levelSetId = record.getString("levelSetId");
    m_briberyId = record.getString("briberyId");
    m_pastBriberyIds = record.getStringList("pastBriberyIds");
    m_bribeTooltipBoneId = record.getString("bribeTooltipBoneId");
    m_shopCellImage = record.getStringOr("shopCellImage", kDefaultShopImage);
    m_bribeSequenceId = record.getString("bribeSequenceId");
    m_bribeLockImage = record.getStringOr("bribeLockImage", "tvk_bribe_lock.png");
    m_bribeUnlockImage = record.getStringOr("bribeUnlockImage", "tvk_bribe_unlock.png");
    m_groups.clear();
    const JsonArray groups = record.getArray("groups");
    for (std::size_t i = 0; i < groups.getSize(); ++i) {
        // An element that is not a string counts as the empty group name.
        m_groups.insert(groups.getType(i) == JsonValueType::String ? groups.getString(i) : std::string());
    }
    m_isPremium = record.getBoolOr("isPremium", false);
    m_unlockHidden = record.getBoolOr("unlockHidden", false);
    m_updateUnbribedPosOnLoad = record.getBoolOr("updateUnbribedPosOnLoad", true);
    m_unlockSortOrder = record.getIntOr("unlockSortOrder", 0);
    m_characterColor = sg::Vec3(1, 1, 1);
    if (record.getType("characterColor") == JsonValueType::Array) {
        const JsonArray color = record.getArray("characterColor");
        if (color.getSize() == 3) {
            const auto component = [&](std::size_t i) {
                const JsonValueType type = color.getType(i);
                return type == JsonValueType::Integer || type == JsonValueType::Float ? color.getFloatOr(i, 0.0f)
                                                                                      : 0.0f;
            };
            m_characterColor = sg::Vec3(component(0), component(1), component(2));
        }
    }
    m_isPremiumPredicate = record.getString("isPremiumPredicate");
    m_unlockPredicate = record.getString("unlockPredicate");
    m_spawnedDialogueId = record.getString("spawnedDialogueId");
    auto& offers = CharacterEarlyUnlockInfoFactory::instance();
    if (offers.hasConfig(characterId())) m_earlyUnlock = offers.getShared(characterId());
    else if (offers.hasConfig(CharacterEarlyUnlockInfoFactory::kDefaultId))
        m_earlyUnlock = offers.getShared(CharacterEarlyUnlockInfoFactory::kDefaultId);
    m_eventId = record.getString("eventId");
    m_battlePerkSkinId = record.getString("battlePerkSkinId");
    m_battlePerkPortrait = record.getString("battlePerkPortrait");
    m_selectOnSpawn = record.getBoolOr("selectOnSpawn", true);
    auto& candidates = Hangouts::CandidateInfoFactory::instance();
    if (candidates.hasConfig(characterId())) m_hangoutCandidate = candidates.getShared(characterId());
    else if (candidates.hasConfig(Hangouts::CandidateInfoFactory::kDefaultId))
        m_hangoutCandidate = candidates.getShared(Hangouts::CandidateInfoFactory::kDefaultId);
    m_unlockedPredicate = Predicate{record.getString("unlockedPredicate"), false};
}

bool CharacterInfo::isConsideredEarlyUnlock() const
{
    if (!m_earlyUnlock || !m_earlyUnlock->enabled) return false;
    return Predicate{m_earlyUnlock->consideredEarlyUnlockPredicate, false}.evaluate();
}

}  // namespace Vrn
