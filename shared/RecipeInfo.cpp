#include "RecipeInfo.h"

#include "PriceFactory.h"
#include "ZOPlayerServices.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

void RecipeLevelInfo::readJson(const JsonMap& record)
{
    id = record.getStringOr("id", "");
    itemId = record.getStringOr("itemId", "");
    nameToken = record.getStringOr("nameToken", "");
    craftImage = record.getStringOr("craftImage", "");
    queueImage = record.getStringOr("queueImage", "");
    playspaceIcon = record.getStringOr("playspaceIcon", "");
    craftTime = record.getDoubleOr("craftTime", 0.0);
    researchTime = record.getDoubleOr("researchTime", 0.0);
    quantityAwarded = record.getInt64Or("quantityAwarded", 1);
    lockPredicate = jsonGetStringOr(record, "lockPredicate", Predicate::alwaysFalse);
    predicateLockedDescriptionToken = record.getStringOr("local:predicateLockedDescriptionToken", "");
    craftPrice = PriceFactory::instance().getShared(record.getStringOr("craftPrice", ""));
    researchPrice = PriceFactory::instance().getShared(record.getStringOr("researchPrice", ""));
    levelUnlocked = record.getOr<uint64_t>("levelUnlocked", 0);
}

bool RecipeLevelInfo::isLocked() const
{
    const ZOPlayerServices* player = ZOPlayerServices::local();
    const int level = player ? player->flooredLevel() : 0;
    if (level < 0 || uint64_t(level) < levelUnlocked) return true;
    return lockPredicate.evaluate();
}

RecipeLevelTable& RecipeLevelTable::instance()
{
    static RecipeLevelTable table;
    return table;
}

void RecipeLevelTable::load()
{
    m_setIdToRecipeLevels.clear();
    const auto add = [&](const JsonMap& record) {
        auto level = std::make_shared<RecipeLevelInfo>();
        level->readJson(record);
        m_setIdToRecipeLevels[level->id].push_back(std::move(level));
    };
    // An array in its order, or an object's members in theirs; entries that are not objects are
    // skipped.
    auto& config = ConfigurationSet::getInstance();
    if (const JsonMap keyed = config.takeMap("RecipeLevel", true); !keyed.isEmpty()) {
        for (const std::string& name : keyed.getKeys())
            if (keyed.getType(name) == JsonValueType::Object) add(keyed.getMap(name));
        return;
    }
    const JsonArray entries = config.takeArray("RecipeLevel", true);
    for (std::size_t i = 0; i < entries.getSize(); ++i)
        if (entries.getType(i) == JsonValueType::Object) add(entries.getMap(i));
}

const RecipeLevelSet& RecipeLevelTable::levelSet(const std::string& levelSetId) const
{
    const auto found = m_setIdToRecipeLevels.find(levelSetId);
    if (found == m_setIdToRecipeLevels.end()) VRN_INVALID_KEY("m_setIdToRecipeLevels", "levelSetId", levelSetId);
    return found->second;
}

void RecipeInfo::readJson(const JsonMap& record)
{
    m_id = record.getStringOr("id", "");
    m_type = record.getStringOr("type", "");
    m_category = record.getStringOr("category", "");
    m_stickerJson = record.getStringOr("stickerJson", "");
    m_unlockJson = record.getStringOr("unlockJson", "");
    m_specialPredicate = jsonGetStringOr(record, "specialPredicate", Predicate::alwaysFalse);
    m_crafterHidePredicate = jsonGetStringOr(record, "crafterHidePredicate", Predicate::alwaysFalse);
    m_researcherHidePredicate = jsonGetStringOr(record, "researcherHidePredicate", Predicate::alwaysFalse);
    m_crafterId = record.getStringOr("crafterId", "");
    m_researcherId = record.getStringOr("researcherId", "");

    const RecipeLevelTable& table = RecipeLevelTable::instance();
    m_regularRecipeSet = table.levelSet(record.getStringOr("regRecipeLevelSet", ""));
    m_specialRecipeSet.clear();
    const std::string special = record.getStringOr("specRecipeLevelSet", "");
    if (!special.empty()) m_specialRecipeSet = table.levelSet(special);
    if (!m_specialRecipeSet.empty() && m_specialRecipeSet.size() != m_regularRecipeSet.size())
        VRN_FAIL("Most have same number or regular and special recipes for %s", m_id.c_str());
}

const std::shared_ptr<RecipeLevelInfo>& RecipeInfo::recipeAtLevel(uint64_t level, RecipeLevelMode mode) const
{
    const bool special =
        mode == RecipeLevelMode::Special || (mode == RecipeLevelMode::BySpecialPredicate && isSpecial());
    const RecipeLevelSet& set = special ? m_specialRecipeSet : m_regularRecipeSet;
    if (level >= set.size())
        VRN_INVALID_KEY(special ? "m_specialRecipeSet" : "m_regularRecipeSet", "level", std::to_string(level));
    return set[level];
}

RecipeInfoFactory& RecipeInfoFactory::instance()
{
    static RecipeInfoFactory factory;
    return factory;
}

}  // namespace Vrn
