// The default content the game ships with, read as the game reads it: every document of the
// built set merged into the configuration, the configuration step run over it, and the new
// player's save decoded by the engine's save manager.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "PriceFactory.h"
#include "Torvik.pb.h"
#include "TutorialProgressManager.h"
#include "Campus.h"
#include "Character.h"
#include "ZOGame.h"
#include "ZOPlayer.h"
#include "common/Base64.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/JsonMap.h"
#include "common/StringUtils.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "core/SaveManager.h"
#include "deco/Animation3DFactory.h"
#include "model/PlayerLevelManager.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/MaterialFactory.h"
#include "view/Model3DConfigFactory.h"
#include "view/ShaderFactory.h"
#include "view/TexAnimFactory.h"
#include "support/FileText.h"
#include "support/LogCapture.h"

using namespace Vrn;
using json = nlohmann::json;

namespace {

const std::filesystem::path kConfigDir = std::filesystem::path(KESTRIN_CONTENT_DIR) / "config";

std::string contentFile(const std::filesystem::path& path)
{
    return TestSupport::readFileText(path.string());
}

json manifest()
{
    return json::parse(contentFile(kConfigDir / "manifest.json"));
}

// Every section of the built set, JSON and binary, as one object (for checks on the content).
json allSections()
{
    json sections = json::object();
    const json m = manifest();
    for (const auto& entry : m["cks"]) {
        if (!entry["b"].empty()) continue;
        const json document = json::parse(contentFile(kConfigDir / entry["f"].get<std::string>()));
        for (const auto& [name, value] : document.items()) sections[name] = value;
    }
    return sections;
}

// Fills the configuration set and the binary configuration from the built set, as game loading
// does with the documents it fetched; every document must match its manifest checksum.
void loadBuiltSet()
{
    ConfigurationSet& set = ConfigurationSet::getInstance();
    set.clear();
    BinaryConfiguration::getInstance().clear();
    const json m = manifest();
    for (const auto& entry : m["cks"]) {
        const std::string name = entry["f"];
        if (entry["b"].empty()) {
            const std::string text = contentFile(kConfigDir / name);
            ASSERT_EQ(StringUtils::md5Hex(text), entry["m"]) << name;
            set.addJson(JsonMap(text));
            continue;
        }
        for (const auto& index : entry["b"][2]) {
            const std::string type = m["bson_types"][index.get<int>()];
            const std::string bytes = contentFile(kConfigDir / (name + "-" + type + ".bson"));
            ASSERT_EQ(StringUtils::md5Hex(bytes), entry["m"]) << name;
            BinaryConfiguration::getInstance().addData(base64Encode(bytes));
        }
    }
}

TEST(DefaultContentTest, TheConfigurationStepRunsOverTheWholeSet)
{
    TestSupport::LogCapture log;
    // The application files the program ships with (its localisation), from the resources.
    const Hooks::Registry savedHooks = Hooks::registry();
    Hooks::registry().readFile = [](std::string& out, std::string_view name) {
        const std::filesystem::path path = std::filesystem::path(KESTRIN_RESOURCES_DIR) / name;
        if (name.find('/') != std::string_view::npos || !std::filesystem::is_regular_file(path)) return false;
        out = contentFile(path);
        return true;
    };
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
    ZOGame& game = TestSupport::testGame();
    // The engine registers the game's currency types before any configuration is read.
    game.registerCurrencyTypes();
    loadBuiltSet();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_NO_THROW(game.onConfigReady());
    for (const std::string& line : log.lines()) {
        // No assertion and no content-error report.
        for (const char* fault : {"Assertion", "not found", "rror", "mpty", "nknown", "issing"})
            EXPECT_EQ(line.find(fault), std::string::npos) << line;
    }
    // Every placeable's price is read with its cost.
    const auto sections = allSections();
    for (const auto& [id, placeable] : sections.at("Placeable").items()) {
        const std::string priceId = placeable["priceId"];
        ASSERT_TRUE(PriceFactory::instance().hasConfig(priceId)) << id;
        if (id == "rent_cafe") EXPECT_EQ(PriceFactory::instance().getConfig(priceId)->getWalletPrice().getAmount("regular"), 50);
    }
    // The programs, material replacements and texture animations the campus draws with.
    EXPECT_TRUE(ShaderFactory::instance().hasConfig("Highlight"));
    for (const char* id : {"CharacterRim", "LightMapColor", "LightMapMix", "SimpleTextureColorMix", "UICutout", "UICutoutSkinned"})
        EXPECT_TRUE(MaterialFactory::instance().hasConfig(id)) << id;
    for (const char* id : {"buildingSmokeGround", "buildingSmokeSphere"}) EXPECT_TRUE(TexAnimFactory::instance().hasConfig(id)) << id;
    // The binary tables read record by record: every model has a level with a mesh and a box.
    const auto& models = Model3DConfigFactory::instance().getIds();
    EXPECT_EQ(models.count("b_Construction_skin_L1"), 1u);
    for (const std::string& id : models) {
        const Model3DConfig* model = Model3DConfigFactory::instance().getConfig(id);
        ASSERT_NE(model, nullptr) << id;
        ASSERT_FALSE(model->lods().empty()) << id;
        for (const auto& level : model->lods()) {
            EXPECT_FALSE(level.mesh.empty()) << id;
            EXPECT_LT(level.boundingBox.min.x, level.boundingBox.max.x) << id;
        }
    }
    EXPECT_EQ(Model3DConfigFactory::instance().getConfig("b_Construction_skin_L1")->lod(0).mesh,
              "ConstructionBuilding_buildingMesh1.c3t");
    for (const char* clip : {"hero_idle", "hero_walk"}) EXPECT_NE(Animation3DFactory::instance().getConfig(clip), nullptr) << clip;
    for (const char* sequence : {"hero_idle", "constructionSequence"})
        EXPECT_NE(CharAnimSequenceFactory::instance().getConfig(sequence), nullptr) << sequence;
    ConfigurationSet::getInstance().clear();
    BinaryConfiguration::getInstance().clear();
    Hooks::registry() = savedHooks;
}

TEST(DefaultContentTest, EveryTableThatStopsTheGameWhenEmptyHasRecords)
{
    const json sections = allSections();
    for (const char* name :
         {"Level", "CharAnimMapping", "CharModelMapping", "CurrencyThreshold", "ShardThreshold", "Placeable", "TileMapping",
          "HintOverrides", "ProceduralMissionPoolConfig", "ProceduralMissionPoolParams", "Notification",
          "NotificationCategory", "NotificationStackGroup", "InactivityNotification", "ShopGeneralConfig", "Shop",
          "CombatGlobals", "Districts", "ExpansionMapData", "EnvironmentData", "BuildingRent", "Price", "Reward",
          "TextureConfig", "CustomShaders", "ShaderReplacement", "TexAnimMesh", "CameraInfo", "Character", "CharacterSkin",
          "CharacterLevel", "HangoutsCandidate", "FeaturedButtonCategory", "DeviceConfig", "Localization",
          "LoadingScreenTips", "AnalyticsEvent", "SafeAction"}) {
        ASSERT_TRUE(sections.contains(name)) << name;
        EXPECT_FALSE(sections[name].empty()) << name;
    }
    EXPECT_GE(sections["Level"].size(), 2u);
    EXPECT_EQ(sections["CombatGlobals"]["winChanceThreshold"].size(), 3u);
    EXPECT_TRUE(sections["Buildings"].empty()) << "the placeables come from \"Placeable\"";
    for (const auto& [id, placeable] : sections["Placeable"].items()) {
        for (const char* key : {"id", "class", "name", "modelName", "footprint", "constructionTime", "priceId"})
            EXPECT_TRUE(placeable.contains(key)) << id << " lacks " << key;
        bool priced = false;
        for (const auto& price : sections["Price"]) priced = priced || price["priceId"] == placeable["priceId"];
        EXPECT_TRUE(priced) << id << " has no price " << placeable["priceId"];
    }
    for (const auto& rent : sections["BuildingRent"]) {
        EXPECT_GT(rent["interval"].get<double>(), 0);
        EXPECT_EQ(rent["amount"].size(), rent["currencyType"].size());
    }
    std::set<std::string> ids;
    for (const auto& camera : sections["CameraInfo"]) ids.insert(camera["id"].get<std::string>() + ":" + camera["class"].get<std::string>());
    EXPECT_EQ(ids.count("mainCam:ArcBall"), 1u);
}

TEST(DefaultContentTest, TheNewPlayersSaveDecodesWithItsCampusAndHero)
{
    const json built = json::parse(contentFile(std::filesystem::path(KESTRIN_CONTENT_DIR) / "save" / "new_player.json"));
    SaveManager saves;
    ASSERT_TRUE(saves.loadSerialized(built["save"], true));
    EXPECT_EQ(saves.getSaveHash(), built["hash"]);
    const KestrinMessages::Player& player = saves.getPlayerMessage();
    EXPECT_TRUE(player.IsInitialized()) << player.InitializationErrorString();
    EXPECT_EQ(player.level(), 1);
    int64_t regular = 0;
    for (const auto& amount : player.wallet().earned().amounts())
        if (amount.key() == "regular") regular = amount.value();
    EXPECT_GT(regular, 0);

    ASSERT_TRUE(player.HasExtension(KestrinMessages::zo_player));
    const KestrinMessages::ZOPlayer& zo = player.GetExtension(KestrinMessages::zo_player);
    ASSERT_EQ(zo.campuses_size(), 1);
    const KestrinMessages::Campus& campus = zo.campuses(0);
    const json sections = allSections();
    // No district is listed as unlocked: the first load unlocks the one without an unlock goal and
    // places its buildings (a listed district counts as placed already).
    EXPECT_EQ(campus.unlocked_district_ids_size(), 0);
    std::string district;
    for (const auto& record : sections["Districts"])
        if (record["unlockGoalId"] == "") district = record["id"];
    ASSERT_FALSE(district.empty());
    // The district's placements bring the rent building and the loot cache.
    std::set<std::string> placedClasses;
    for (const auto& map : sections["ExpansionMapData"])
        if (map["id"] == district)
            for (const auto& placement : map["placeableData"])
                placedClasses.insert(sections["Placeable"][placement["id"].get<std::string>()]["class"]);
    EXPECT_EQ(placedClasses.count("RentBuilding"), 1u);
    EXPECT_EQ(placedClasses.count("LootCache"), 1u);

    ASSERT_EQ(campus.actors_size(), 1);
    const auto& tiled = campus.actors(0).GetExtension(KestrinMessages::tiled_entity);
    const auto& actor = tiled.GetExtension(KestrinMessages::zo_actor);
    EXPECT_EQ(actor.GetExtension(KestrinMessages::character).level(), 1);
    bool skinKnown = false;
    for (const auto& skin : sections["CharacterSkin"]) skinKnown = skinKnown || skin["skinId"] == actor.skin_id();
    EXPECT_TRUE(skinKnown) << actor.skin_id();
    ASSERT_TRUE(zo.has_tutorial_progress());
    EXPECT_EQ(std::set<std::string>(zo.tutorial_progress().completed_groups().begin(), zo.tutorial_progress().completed_groups().end()).count("main"), 1u);
}

TEST(DefaultContentTest, TheNewPlayersSaveLoadsIntoTheGamePlayer)
{
    const json built = json::parse(contentFile(std::filesystem::path(KESTRIN_CONTENT_DIR) / "save" / "new_player.json"));
    SaveManager saves;
    ASSERT_TRUE(saves.loadSerialized(built["save"], true));
    ZOGame& game = TestSupport::testGame();
    game.registerCurrencyTypes();
    loadBuiltSet();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    PlayerLevelManager::getInstance().configReady();

    const std::shared_ptr<Player> made = game.newPlayerFromSave(saves.getPlayerMessage(), false);
    const auto player = std::dynamic_pointer_cast<ZOPlayer>(made);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->isRemote());
    EXPECT_EQ(player->getLevel(), 1);
    EXPECT_EQ(player->loadCount(), 1);
    EXPECT_GT(player->walletAmount("regular"), 0);
    // The campus holds its default district with the district's buildings, and its hero.
    ASSERT_EQ(player->campuses().size(), 1u);
    const Campus& campus = player->currentCampus();
    const KestrinMessages::Campus& saved = saves.getPlayerMessage().GetExtension(KestrinMessages::zo_player).campuses(0);
    EXPECT_EQ(campus.unlockedDistrictIds().size(), 1u);
    EXPECT_EQ(campus.zoPlaceablesOfClass("RentBuilding").size(), 1u);
    EXPECT_EQ(campus.zoPlaceablesOfClass("LootCache").size(), 1u);
    ASSERT_EQ(campus.characters().size(), 1u);
    EXPECT_EQ(campus.characters()[0]->getId(), saved.actors(0).id());
    EXPECT_EQ(player->tutorialProgress().completedGroups().size(), 1u);
    // Written back, the campus keeps them and the tutorial is unchanged.
    KestrinMessages::Player again;
    player->saveValues(&again);
    const KestrinMessages::ZOPlayer& out = again.GetExtension(KestrinMessages::zo_player);
    EXPECT_EQ(out.campuses(0).unlocked_district_ids_size(), 1);
    EXPECT_EQ(static_cast<std::size_t>(out.campuses(0).placeables_size()), campus.getPlaceables().size());
    EXPECT_GT(out.campuses(0).placeables_size(), 0);
    ASSERT_EQ(out.campuses(0).actors_size(), 1);
    EXPECT_EQ(out.campuses(0).actors(0).id(), saved.actors(0).id());
    const KestrinMessages::TutorialProgress& tutorial =
        saves.getPlayerMessage().GetExtension(KestrinMessages::zo_player).tutorial_progress();
    EXPECT_EQ(out.tutorial_progress().in_step(), tutorial.in_step());
    EXPECT_EQ(out.tutorial_progress().current_step_id(), tutorial.current_step_id());
    EXPECT_EQ(std::vector<std::string>(out.tutorial_progress().completed_groups().begin(),
                                       out.tutorial_progress().completed_groups().end()),
              std::vector<std::string>(tutorial.completed_groups().begin(), tutorial.completed_groups().end()));
    ConfigurationSet::getInstance().clear();
    BinaryConfiguration::getInstance().clear();
}

}  // namespace
