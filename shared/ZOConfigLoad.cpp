#include "ZOConfigLoad.h"

#include <algorithm>
#include <memory>

#include "ActionGroupFactory.h"
#include "AttributionPurchaseEvents.h"
#include "BattleArenaFactory.h"
#include "BattleAttackFactory.h"
#include "BattleBuffFactory.h"
#include "BattleChoiceInfoFactory.h"
#include "BattleConfigFactory.h"
#include "BattleFilterFactory.h"
#include "BattleGlobalsFactory.h"
#include "BattleGroupInfoFactory.h"
#include "BattlePerkFactory.h"
#include "BattlePerkLockStyleFactory.h"
#include "BattlePotionFactory.h"
#include "BattlePredicatedRegenFactory.h"
#include "BattleSkinFactory.h"
#include "BattleStatsFactory.h"
#include "BlockManager.h"
#include "BoostedActionFactory.h"
#include "CameraManager.h"
#include "CharacterActionManager.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "ConfigPlaceholder.h"
#include "CrafterExt.h"
#include "DebrisDropInfo.h"
#include "DistrictManager.h"
#include "FingerInfoFactory.h"
#include "HUDDialogueFactory.h"
#include "TutorialStep.h"
#include "GameLogicParameters.h"
#include "HangoutsCandidateInfoFactory.h"
#include "HintOverrideManager.h"
#include "HintTooltipActionElement.h"
#include "LootCategoryFactory.h"
#include "LootDropFactory.h"
#include "LootFactory.h"
#include "Migration/Material.h"
#include "PlaceableInfoFactory.h"
#include "PriceFactory.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "ProgressionGateInfoFactory.h"
#include "RecipeCategory.h"
#include "RecipeInfo.h"
#include "RentManager.h"
#include "RewardInfoFactory.h"
#include "RewardListFactory.h"
#include "SmartFingerRulesFactory.h"
#include "SquatterGroup.h"
#include "UIJsonOverrideManager.h"
#include "ValueMappingFactory.h"
#include "XPExchangeClassFactory.h"
#include "XPExchangeRateFactory.h"
#include "common/DLog.h"
#include "ZOFeaturedModalFactory.h"
#include "ZOGame.h"
#include "ZOPlaceableManager.h"
#include "ZOPlayArea.h"
#include "ZOCurrencies.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOEvent.h"
#include "ZOEventEpisode.h"
#include "ZOEventLevel.h"
#include "ZOExpansionMapDataManager.h"
#include "ObjectiveExtension.h"
#include "ZOGoalFactory.h"
#include "ZOSoundManager.h"
#include "combat/CombatProc.h"
#include "core/FileCacheManager.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DFactory.h"
#include "model/FeaturedModalManager.h"
#include "model/GoalManager.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/MaterialFactory.h"
#include "view/Model3DConfigFactory.h"
#include "view/ScriptedView.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"
#include "view/TextureConfigFactory.h"

namespace Vrn {

namespace {

using Kind = ConfigPlaceholder::Kind;
using Step = ZOConfigLoad::Step;

std::function<void(const Step&)>& observer()
{
    static std::function<void(const Step&)> registered;
    return registered;
}

// A step read by a real reader.
Step real(int number, std::string reader, std::function<void(ZOGame&)> run)
{
    return Step{number, std::move(reader), false, std::move(run)};
}

// A reader's shape; the members not given keep their defaults.
ConfigPlaceholder::Shape shapeOf(Kind kind, std::string reader, std::vector<std::string> sections = {},
                                 std::string key = {})
{
    ConfigPlaceholder::Shape shape;
    shape.kind = kind;
    shape.name = std::move(reader);
    shape.sections = std::move(sections);
    shape.key = std::move(key);
    return shape;
}

// A step read by the stand-in reader of its table.
Step stub(int number, ConfigPlaceholder::Shape shape)
{
    std::string reader = shape.name;
    return Step{number, std::move(reader), true,
                [shape = std::move(shape)](ZOGame&) { ConfigPlaceholder::instance(shape).load(); }};
}

Step keyed(int number, std::string reader, std::string section, std::string key)
{
    return stub(number, shapeOf(Kind::Keyed, std::move(reader), {std::move(section)}, std::move(key)));
}

Step binary(int number, std::string reader, std::string section, std::string key)
{
    return stub(number, shapeOf(Kind::Binary, std::move(reader), {std::move(section)}, std::move(key)));
}

// Parameter or array sections, taken in the order given.
Step sections(int number, std::string reader, std::vector<std::string> names, bool required)
{
    ConfigPlaceholder::Shape shape = shapeOf(Kind::Sections, std::move(reader), std::move(names));
    shape.required = required;
    return stub(number, std::move(shape));
}

Step levelSets(int number, std::string reader, std::string section, std::string setKey, std::string levelKey,
               std::string increasingKey = {})
{
    ConfigPlaceholder::Shape shape = shapeOf(Kind::LevelSets, std::move(reader), {std::move(section)}, std::move(setKey));
    shape.required = true;
    shape.levelKey = std::move(levelKey);
    shape.increasingKey = std::move(increasingKey);
    return stub(number, std::move(shape));
}

Step action(int number, std::string reader)
{
    return stub(number, shapeOf(Kind::Action, std::move(reader)));
}

std::vector<Step> buildSteps()
{
    std::vector<Step> s;
    s.push_back(sections(1, "Vrn::BossPosse", {"CharacterPosse"}, true));
    s.push_back(real(2, "Vrn::GoalManager (goal factory)", [](ZOGame&) {
        GoalManager& goals = GoalManager::getInstance();
        if (!goals.getGoalFactory()) goals.setGoalFactory(new ZOGoalFactory());
    }));
    s.push_back(real(3, "Vrn::FeaturedModalManager (featured-modal factory)", [](ZOGame&) {
        FeaturedModalManager::getInstance().setModalFactory(new ZOFeaturedModalFactory());
    }));
    s.push_back(real(4, "Vrn::ScriptedViewFactory (\"hintTooltip\")", [](ZOGame&) {
        ScriptedViewFactory::getInstance().registerElementCreator(
            HintTooltipActionElement::kTypeName, &HintTooltipActionElement::create);
    }));
    s.push_back(real(5, "Vrn::GameInterface::onConfigReady", [](ZOGame& game) { game.runEngineConfigStep(); }));
    s.push_back(real(6, "Vrn::ZOCurrencies", [](ZOGame&) { ZOCurrencies::instance().init(); }));
    s.push_back(real(7, "Vrn::FileCacheManager", [](ZOGame&) {
        FileCacheManager& cache = FileCacheManager::getInstance();
        for (const char* extension : {".compressed", ".bin"}) {
            const auto& known = cache.knownExtensions();
            if (std::find(known.begin(), known.end(), extension) == known.end()) cache.addKnownExtension(extension);
        }
        if (cache.totalSize() == 0 && !cache.sizesKnown()) cache.computeSizes();
        cache.setSizesKnown(true);
    }));
    s.push_back(keyed(8, "Vrn::InvestigationFactory", "Investigation", "objectId"));
    s.push_back(keyed(9, "Vrn::InvestigationPoolFactory", "InvestigationPool", "objectId"));
    s.push_back(real(10, "Vrn::Model3DConfigFactory", [](ZOGame&) { Model3DConfigFactory::instance().reload(); }));
    s.push_back(real(11, "Vrn::TextureConfigFactory", [](ZOGame&) { TextureConfigFactory::instance().reload(); }));
    s.push_back(real(12, "Vrn::ZOPlaceableManager", [](ZOGame&) { ZOPlaceableManager::instance().reload(); }));
    s.push_back(real(13, "Vrn::CrafterExtFactory", [](ZOGame&) { CrafterExtFactory::instance().reload(); }));
    s.push_back(real(14, "Vrn::PriceFactory", [](ZOGame&) { PriceFactory::instance().reload(); }));
    s.push_back(real(15, "Vrn::RewardInfoFactory", [](ZOGame&) { RewardInfoFactory::instance().reload(); }));
    s.push_back(real(16, "Vrn::PlaceableInfoFactory", [](ZOGame&) { PlaceableInfoFactory::instance().reload(); }));
    s.push_back(real(17, "Vrn::CharacterEarlyUnlockInfoFactory",
                     [](ZOGame&) { CharacterEarlyUnlockInfoFactory::instance().reload(); }));
    s.push_back(real(18, "Vrn::Hangouts::CandidateInfoFactory",
                     [](ZOGame&) { Hangouts::CandidateInfoFactory::instance().reload(); }));
    s.push_back(real(19, "Vrn::CharacterInfoFactory", [](ZOGame&) { CharacterInfoFactory::instance().reload(); }));
    s.push_back(real(20, "Vrn::BattlePerkLockStyleFactory", [](ZOGame&) { BattlePerkLockStyleFactory::instance().reload(); }));
    s.push_back(real(21, "Vrn::CharacterLevelSets", [](ZOGame&) { CharacterLevelSets::instance().load(); }));
    s.push_back(real(22, "Vrn::LootFactory", [](ZOGame&) { LootFactory::instance().reload(); }));
    s.push_back(real(23, "Vrn::LootDropFactory", [](ZOGame&) { LootDropFactory::instance().load(); }));
    s.push_back(real(24, "Vrn::Animation3DFactory", [](ZOGame&) { Animation3DFactory::instance().reload(); }));
    s.push_back(real(25, "Vrn::AnimTransitionFactory", [](ZOGame&) { AnimTransitionFactory::instance().reload(); }));
    s.push_back(real(26, "Vrn::ShaderFactory", [](ZOGame&) { ShaderFactory::instance().reload(); }));
    s.push_back(real(27, "Vrn::MaterialFactory", [](ZOGame&) { MaterialFactory::instance().reload(); }));
    s.push_back(real(28, "Vrn::HintOverrideManager", [](ZOGame&) { HintOverrideManager::instance().load(); }));
    s.push_back(real(29, "Vrn::DebrisDropInfoFactory", [](ZOGame&) { DebrisDropInfoFactory::instance().reload(); }));
    s.push_back(action(30, "Vrn::ZOTracking"));
    s.push_back(real(31, "Vrn::ZOExpansionMapDataManager", [](ZOGame&) { ZOExpansionMapDataManager::instance().reload(); }));
    s.push_back(real(32, "Vrn::ZOEnvironmentDataManager", [](ZOGame&) { ZOEnvironmentDataManager::instance().reload(); }));
    s.push_back(real(33, "Vrn::DistrictManager", [](ZOGame&) { DistrictManager::instance().reload(); }));
    s.push_back(real(34, "Vrn::BlockManager", [](ZOGame&) { BlockManager::instance().reload(); }));
    s.push_back(real(35, "Vrn::RentManager", [](ZOGame&) { RentManager::instance().reload(); }));
    s.push_back(real(36, "Vrn::GameLogicParameters", [](ZOGame&) { GameLogicParameters::instance().load(); }));
    s.push_back(real(37, "Vrn::CharAnimSequenceFactory", [](ZOGame&) { CharAnimSequenceFactory::instance().reload(); }));
    s.push_back(real(38, "Vrn::CharacterActionManager", [](ZOGame&) { CharacterActionManager::instance().reload(); }));
    s.push_back(real(39, "Vrn::ActionGroupFactory", [](ZOGame&) { ActionGroupFactory::instance().reload(); }));
    s.push_back(sections(40, "Vrn::LODLevelLimits", {"LODConfig"}, true));
    s.push_back(real(41, "Vrn::BoostedActionFactory", [](ZOGame&) { BoostedActionFactory::instance().reload(); }));
    s.push_back(real(42, "Vrn::CharacterSkinFactory", [](ZOGame&) { CharacterSkinFactory::instance().reload(); }));
    s.push_back(real(43, "Vrn::TexAnimFactory", [](ZOGame&) { TexAnimFactory::instance().reload(); }));
    s.push_back(binary(44, "Vrn::CharacterDialogManager", "CharacterDialog", "dialogID"));
    s.push_back(binary(45, "Vrn::NewsroomManager", "DialogNewsroom", "newsroomId"));
    // The goal manager reads "Objectives" too: left in the set.
    s.push_back(real(46, "Vrn::ObjectiveExtensionManager", [](ZOGame&) { ObjectiveExtensionManager::instance().reload(); }));
    s.push_back(real(47, "Vrn::GoalManager (per-goal set-up)", [](ZOGame&) { GoalManager::getInstance().finalizeGoals(); }));
    s.push_back(keyed(48, "Vrn::ProceduralMissionFactory", "ProceduralMission", "id"));
    s.push_back(keyed(49, "Vrn::ProceduralMissionIntroFactory", "ProceduralMissionIntro", "id"));
    s.push_back(keyed(50, "Vrn::ProceduralMissionOutroFactory", "ProceduralMissionOutro", "id"));
    s.push_back(keyed(51, "Vrn::ProceduralMissionBoostFactory", "ProceduralMissionBoost", "boostId"));
    s.push_back(sections(52, "Vrn::ProceduralMissionPool", {"ProceduralMissionPoolConfig", "ProceduralMissionPoolParams"}, true));
    s.push_back(sections(53, "Vrn::NPCFriends", {"NPCFriend"}, true));
    s.push_back(sections(54, "Vrn::ZONeighborActionManager",
                         {"NeighborActionsConfig", "NeighborActionsCharacter", "NeighborActionsBuilding"}, true));
    s.push_back(levelSets(55, "Vrn::RelationshipLevels", "RelationshipLevel", "eventId", "level"));
    s.push_back(sections(56, "Vrn::ChargeLevels", {"ChargeLevel"}, true));
    s.push_back(real(57, "Vrn::TutorialStepFactory", [](ZOGame&) { TutorialStepFactory::instance().reload(); }));
    s.push_back(real(58, "Vrn::FingerInfoFactory", [](ZOGame&) { FingerInfoFactory::instance().reload(); }));
    // Cooldowns granted earlier are kept across the reload.
    s.push_back(real(59, "Vrn::SmartFingerRulesFactory", [](ZOGame&) { SmartFingerRulesFactory::instance().reload(); }));
    s.push_back(real(60, "Vrn::HUDDialogueFactory", [](ZOGame&) { HUDDialogueFactory::instance().reload(); }));
    s.push_back(sections(61, "Vrn::ZONotificationManager",
                         {"NotificationCategory", "NotificationVariables", "CharacterBribeNotifications",
                          "BossTimeNotifications"},
                         true));
    s.push_back(real(62, "Vrn::ZOSoundManager", [](ZOGame&) { ZOSoundManager::instance().loadConfig(); }));
    s.push_back(real(63, "Vrn::UIJson::OverrideManager", [](ZOGame&) { UIJson::OverrideManager::instance().configReady(); }));
    s.push_back(keyed(64, "Vrn::CombatSceneInfoFactory", "CombatSetup", "name"));
    s.push_back(real(65, "Vrn::CameraManager", [](ZOGame&) { CameraManager::instance().reload(); }));
    s.push_back(real(66, "Vrn::PanConfig", [](ZOGame&) { ZOPlayArea::loadPanConfig(); }));
    s.push_back(real(67, "Vrn::BattleSkinFactory", [](ZOGame&) { BattleSkinFactory::instance().reload(); }));
    s.push_back(real(68, "Vrn::BattleArenaFactory", [](ZOGame&) { BattleArenaFactory::instance().reload(); }));
    s.push_back(real(69, "Vrn::BattleConfigFactory", [](ZOGame&) { BattleConfigFactory::instance().reload(); }));
    s.push_back(real(70, "Vrn::BattleAttackFactory", [](ZOGame&) { BattleAttackFactory::instance().reload(); }));
    s.push_back(real(71, "Vrn::BattleStatsFactory", [](ZOGame&) { BattleStatsFactory::instance().reload(); }));
    s.push_back(real(72, "Vrn::BattlePredicatedRegenFactory", [](ZOGame&) { BattlePredicatedRegenFactory::instance().reload(); }));
    s.push_back(real(73, "Vrn::BattleFilterFactory", [](ZOGame&) { BattleFilterFactory::instance().reload(); }));
    s.push_back(real(74, "Vrn::BattlePotionFactory", [](ZOGame&) { BattlePotionFactory::instance().reload(); }));
    s.push_back(real(75, "Vrn::BattleGlobalsFactory", [](ZOGame&) { BattleGlobalsFactory::instance().reload(); }));
    s.push_back(real(76, "Vrn::BattlePerkFactory", [](ZOGame&) { BattlePerkFactory::instance().reload(); }));
    s.push_back(real(77, "Vrn::BattleBuffFactory", [](ZOGame&) { BattleBuffFactory::instance().reload(); }));
    s.push_back(action(78, "Vrn::ZOShopOfferManager"));
    s.push_back(sections(79, "Vrn::ZOLanguagesManager", {"Localization"}, true));
    s.push_back(real(80, "Vrn::ZODialogManager", [](ZOGame& game) { game.initDialogManager(); }));
    s.push_back(real(81, "Vrn::AttributionPurchaseEvents", [](ZOGame&) { AttributionPurchaseEvents::instance().load(); }));
    s.push_back(action(82, "Vrn::VideoAdsConfig"));
    s.push_back(keyed(83, "Vrn::QuestBuildingStateFactory", "QuestBuildingState", "stateId"));
    s.push_back(keyed(84, "Vrn::ShopStickerFactory", "ShopSticker", "stickerId"));
    s.push_back(keyed(85, "Vrn::SpawnTriggerFactory", "SpawnTrigger", "triggerId"));
    s.push_back(real(86, "Vrn::ZOEventFactory", [](ZOGame&) { ZOEventFactory::instance().reload(); }));
    s.push_back(real(87, "Vrn::ZOEventLevelFactory", [](ZOGame&) { ZOEventLevelFactory::instance().reload(); }));
    s.push_back(real(88, "Vrn::ZOEventEpisodeFactory", [](ZOGame&) { ZOEventEpisodeFactory::instance().reload(); }));
    s.push_back(keyed(89, "Vrn::ZOEventHubDetailsFactory", "ZOEventHub", "eventHubId"));
    s.push_back(keyed(90, "Vrn::ZOEventHubTabFactory", "ZOEventHubTab", "tabId"));
    s.push_back(keyed(91, "Vrn::ZOEventHubJournalSetFactory", "ZOEventHubJournalSet", "journalSetId"));
    s.push_back(keyed(92, "Vrn::ZOEventHubJournalPageFactory", "ZOEventHubJournalPage", "journalPageId"));
    s.push_back(keyed(93, "Vrn::PrizeInfoFactory", "ZOEventPrize", "prizeId"));
    s.push_back(keyed(94, "Vrn::PrizeLadderInfoFactory", "ZOEventPrizeLadder", "prizeLadderId"));
    s.push_back(keyed(95, "Vrn::ZOEventOrderBoardMultiplierFactory", "ZOEventOBMultiplier", "id"));
    s.push_back(keyed(96, "Vrn::ExplicitFilterOrderFactory", "ExplicitFilterOrder", "id"));
    s.push_back(keyed(97, "Vrn::ConfigKeyFilterFactory", "ConfigKeyFilter", "id"));
    s.push_back(keyed(98, "Vrn::ShopCellStyleFactory", "ShopCellStyle", "styleId"));
    s.push_back(real(99, "Vrn::SquatterGroupFactory", [](ZOGame&) { SquatterGroupFactory::instance().reload(); }));
    s.push_back(sections(100, "Vrn::GoogleCodeRedemption", {"GooglePlayCodeRedemption"}, false));
    s.push_back(keyed(101, "Vrn::BossTierFactory", "BossTier", "tierId"));
    s.push_back(keyed(102, "Vrn::BossTierExtensionFactory", "BossTierExtension", "extensionId"));
    s.push_back(keyed(103, "Vrn::MaterialOfferFactory", "MaterialOffer", "id"));
    s.push_back(keyed(104, "Vrn::BossTierRewardFactory", "BossTierReward", "tierRewardId"));
    s.push_back(keyed(105, "Vrn::BossModalsStyleFactory", "BossModalStyle", "visualsId"));
    s.push_back(keyed(106, "Vrn::RewardBoxSessionFactory", "RewardBoxSession", "sessionId"));
    s.push_back(keyed(107, "Vrn::MysteryBoxFactory", "MysteryBox", "id"));
    s.push_back(keyed(108, "Vrn::LatcherFactory", "Latcher", "id"));
    s.push_back(keyed(109, "Vrn::LatcherTimeRangeFactory", "LatcherTimeRange", "id"));
    s.push_back(sections(110, "Vrn::LatcherTimerSets", {"LatcherTimerSet"}, true));
    s.push_back(keyed(111, "Vrn::LatcherSpawnerFactory", "LatcherSpawner", "id"));
    s.push_back(sections(112, "Vrn::LatcherSpawnSets", {"LatcherSpawnInfo"}, true));
    s.push_back(keyed(113, "Vrn::ManagedRentBuildingDescriptorFactory", "ManagedRentBuildingDescriptor", "descriptorId"));
    s.push_back(keyed(114, "Vrn::GarrisonDefenseFactory", "GarrisonDefense", "id"));
    s.push_back(keyed(115, "Vrn::ChestFactory", "Chest", "chestId"));
    s.push_back(keyed(116, "Vrn::ChestSlotInfoFactory", "ChestSlot", "id"));
    s.push_back(keyed(117, "Vrn::RelicGuardFactory", "RelicGuard", "id"));
    s.push_back(keyed(118, "Vrn::RelicGuardTypeFactory", "RelicGuardType", "id"));
    s.push_back(keyed(119, "Vrn::RelicGuardTypeLevelFactory", "RelicGuardTypeLevel", "id"));
    s.push_back(keyed(120, "Vrn::RelicSpawnerFactory", "RelicSpawner", "id"));
    s.push_back(real(121, "Vrn::ValueMappingFactory", [](ZOGame&) { ValueMappingFactory::instance().reload(); }));
    s.push_back(real(122, "Vrn::LeaderboardAliases", [](ZOGame&) {
        // A missing or empty section is reported and leaves empty name lists.
        ConfigPlaceholder& aliases =
            ConfigPlaceholder::instance(shapeOf(Kind::Sections, "Vrn::LeaderboardAliases", {"PlayerAlias"}));
        aliases.load();
        const auto found = aliases.maps().find("PlayerAlias");
        if (found == aliases.maps().end() || found->second.isEmpty())
            VRN_LOG_ERROR("PlayerAlias is missing or empty; leaderboard aliases have no names");
    }));
    s.back().placeholder = true;
    s.push_back(sections(123, "Vrn::LeaderboardPrizes", {"LeaderboardPayout", "LeaderboardPrizeTier", "LeaderboardPrizeItem"},
                         true));
    s.push_back(keyed(124, "Vrn::Leaderboard::TableInfoFactory", "Leaderboard", "id"));
    s.push_back(real(125, "Vrn::RecipeLevelTable", [](ZOGame&) { RecipeLevelTable::instance().load(); }));
    s.push_back(real(126, "Vrn::RecipeCategoryFactory", [](ZOGame&) { RecipeCategoryFactory::instance().reload(); }));
    s.push_back(real(127, "Vrn::RecipeInfoFactory", [](ZOGame&) { RecipeInfoFactory::instance().reload(); }));
    s.push_back(keyed(128, "Vrn::RetentionStreakFactory", "RetentionStreak", "retentionStreakId"));
    s.push_back(real(129, "Vrn::RewardListFactory", [](ZOGame&) { RewardListFactory::instance().reload(); }));
    s.push_back(keyed(130, "Vrn::CSISetFactory", "CSISet", "id"));
    s.push_back(sections(131, "Vrn::OBMultiplierManager", {"OBMultiplier"}, true));
    s.push_back(stub(132, shapeOf(Kind::ActiveTabs, "Vrn::ZelbornsDatabaseLayout", {"ZelbornsDatabaseLayout"})));
    s.push_back(keyed(133, "Vrn::Gacha::Box::Info::Factory", "GachaBox", "id"));
    s.push_back(keyed(134, "Vrn::Gacha::Bundle::Factory", "GachaBundle", "id"));
    s.push_back(keyed(135, "Vrn::Gacha::PrizeList::Factory", "GachaBundlePrize", "id"));
    s.push_back(keyed(136, "Vrn::Gacha::BoxAnimation::Factory", "GachaBoxAnimation", "id"));
    s.push_back(sections(137, "Vrn::StaminaPurchase", {"StaminaPurchase"}, true));
    s.push_back(real(138, "Vrn::ProgressionCombatantInfoFactory", [](ZOGame&) { ProgressionCombatantInfoFactory::instance().reload(); }));
    s.push_back(real(139, "Vrn::ProgressionCombatantLevel", [](ZOGame&) { ProgressionCombatantLevel::loadLevelSets(); }));
    s.push_back(real(140, "Vrn::CombatantRarityFactory", [](ZOGame&) { CombatantRarityFactory::instance().reload(); }));
    s.push_back(real(141, "Vrn::CombatantPowerSetFactory", [](ZOGame&) { CombatantPowerSetFactory::instance().reload(); }));
    s.push_back(real(142, "Vrn::CombatantPowerTable", [](ZOGame&) { CombatantPowerTable::instance().loadPowers(); }));
    s.push_back(real(143, "Vrn::XPExchangeRateFactory", [](ZOGame&) { XPExchangeRateFactory::instance().reload(); }));
    s.push_back(real(144, "Vrn::XPExchangeClassFactory", [](ZOGame&) { XPExchangeClassFactory::instance().reload(); }));
    s.push_back(real(145, "Vrn::Combat::loadConfigs", [](ZOGame&) { Combat::loadConfigs(); }));
    s.push_back(real(146, "Vrn::BattleChoiceInfoFactory", [](ZOGame&) { BattleChoiceInfoFactory::instance().reload(); }));
    s.push_back(real(147, "Vrn::BattleGroupInfoFactory", [](ZOGame&) { BattleGroupInfoFactory::instance().reload(); }));
    s.push_back(sections(148, "Vrn::CampaignManager", {"Campaign"}, true));
    s.push_back(sections(149, "Vrn::HideOutParameters", {"HideOutParameters"}, true));
    // Converters are read when first fetched: a malformed one fails at its run, not here.
    s.push_back(real(150, "Vrn::Migration::Material::Factory", [](ZOGame&) { Migration::Material::Factory::instance().reload(); }));
    s.push_back(real(151, "Vrn::ProgressionGateInfoFactory", [](ZOGame&) { ProgressionGateInfoFactory::instance().reload(); }));
    s.push_back(real(152, "Vrn::LootCategoryFactory", [](ZOGame&) { LootCategoryFactory::instance().reload(); }));
    s.push_back(sections(153, "Vrn::QuestCategoryInfo::Factory", {"QuestCategory"}, true));
    return s;
}

}  // namespace

const std::vector<Step>& ZOConfigLoad::steps()
{
    static const std::vector<Step> all = buildSteps();
    return all;
}

void ZOConfigLoad::run(ZOGame& game)
{
    for (const Step& step : steps()) {
        if (observer()) observer()(step);
        step.run(game);
    }
}

void ZOConfigLoad::setObserver(std::function<void(const Step&)> o)
{
    observer() = std::move(o);
}

}  // namespace Vrn
