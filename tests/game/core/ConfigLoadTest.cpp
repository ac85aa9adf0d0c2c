#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ConfigPlaceholder.h"
#include "GameFixture.h"
#include "GameLogicParameters.h"
#include "HintTooltipActionElement.h"
#include "PlaceableInfoFactory.h"
#include "ValueMappingFactory.h"
#include "ZOConfigLoad.h"
#include "ZOPlaceableManager.h"
#include "ZOSoundManager.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "core/FileCacheManager.h"
#include "model/FeaturedModalManager.h"
#include "model/GoalManager.h"
#include "support/FileText.h"
#include "support/LocalTexts.h"
#include "support/LogCapture.h"
#include "view/ScriptedView.h"

using namespace Vrn;

namespace {

// Every table the step cannot do without, and a few keyed tables with records.
JsonMap fixtureTables()
{
    static const std::string text = TestSupport::readFileText(KESTRIN_TESTS_DIR "/game/core/fixtures/game-tables.json");
    return JsonMap(text);
}

// The required tables, with the step that reads each and its message when it is missing.
struct RequiredTable {
    const char* section;
    int step;
    const char* message;
};

const std::vector<RequiredTable>& requiredTables()
{
    static const std::vector<RequiredTable> tables = {
        {"CharacterPosse", 1, "Map not found for key CharacterPosse"},
        {"Level", 5, "Array not found for key Level"},
        {"CurrencyThreshold", 6, "Array not found for key CurrencyThreshold"},
        {"ShardThreshold", 6, "Array not found for key ShardThreshold"},
        {"HintOverrides", 28, "Map not found for key HintOverrides"},
        {"LODConfig", 40, "Map not found for key LODConfig"},
        {"ProceduralMissionPoolConfig", 52, "Map not found for key ProceduralMissionPoolConfig"},
        {"ProceduralMissionPoolParams", 52, "Map not found for key ProceduralMissionPoolParams"},
        {"NPCFriend", 53, "Map not found for key NPCFriend"},
        {"NeighborActionsConfig", 54, "Map not found for key NeighborActionsConfig"},
        {"NeighborActionsCharacter", 54, "Map not found for key NeighborActionsCharacter"},
        {"NeighborActionsBuilding", 54, "Map not found for key NeighborActionsBuilding"},
        {"RelationshipLevel", 55, "Array not found for key RelationshipLevel"},
        {"ChargeLevel", 56, "Map not found for key ChargeLevel"},
        {"NotificationCategory", 61, "Map not found for key NotificationCategory"},
        {"NotificationVariables", 61, "Map not found for key NotificationVariables"},
        {"CharacterBribeNotifications", 61, "Map not found for key CharacterBribeNotifications"},
        {"BossTimeNotifications", 61, "Map not found for key BossTimeNotifications"},
        {"PanConfig", 66, "Map not found for key PanConfig"},
        {"Localization", 79, "Map not found for key Localization"},
        {"LatcherTimerSet", 110, "Map not found for key LatcherTimerSet"},
        {"LatcherSpawnInfo", 112, "Map not found for key LatcherSpawnInfo"},
        {"LeaderboardPayout", 123, "Map not found for key LeaderboardPayout"},
        {"LeaderboardPrizeTier", 123, "Map not found for key LeaderboardPrizeTier"},
        {"LeaderboardPrizeItem", 123, "Map not found for key LeaderboardPrizeItem"},
        {"OBMultiplier", 131, "Map not found for key OBMultiplier"},
        {"StaminaPurchase", 137, "Map not found for key StaminaPurchase"},
        {"CombatGlobals", 145, "Map not found for key CombatGlobals"},
        {"Campaign", 148, "Map not found for key Campaign"},
        {"HideOutParameters", 149, "Map not found for key HideOutParameters"},
        {"QuestCategory", 153, "Map not found for key QuestCategory"},
    };
    return tables;
}

class ConfigLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file cache registers its reader first, so that the hooks put back are the cache's.
        FileCacheManager::getInstance();
        localisation.emplace("{}");
        game = &TestSupport::testGame();
        ZOConfigLoad::setObserver([this](const ZOConfigLoad::Step& step) { ran.push_back(step.number); });
    }

    void TearDown() override
    {
        ZOConfigLoad::setObserver(nullptr);
        set.clear();
        localisation.reset();
    }

    // The fixture set, with the named section left out and the given sections replaced.
    void fill(const std::string& without = {}, const std::map<std::string, std::string>& replaced = {})
    {
        set.clear();
        const JsonMap document = fixtureTables();
        ASSERT_FALSE(document.isEmpty());
        for (const std::string& name : document.getKeys()) {
            if (name == without) continue;
            const auto found = replaced.find(name);
            const JSONNode node = found == replaced.end() ? document.getMap(name).node() : JsonMap(found->second).node();
            if (found == replaced.end() && document.getType(name) == JsonValueType::Array)
                set.setSection(name, document.getArray(name).node());
            else if (found != replaced.end() && found->second.front() == '[')
                set.setSection(name, JsonArray(found->second).node());
            else
                set.setSection(name, node);
        }
    }

    // Runs the step; the failure's message, or "" when it ran through.
    std::string run()
    {
        ran.clear();
        try {
            game->onConfigReady();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return {};
    }

    std::optional<TestSupport::LocalTexts> localisation;
    ZOGame* game = nullptr;
    ConfigurationSet& set = ConfigurationSet::getInstance();
    std::vector<int> ran;
    TestSupport::LogCapture log;
};

std::vector<int> oneTo(int last)
{
    std::vector<int> numbers(last);
    for (int i = 0; i < last; ++i) numbers[i] = i + 1;
    return numbers;
}

TEST_F(ConfigLoadTest, StepsAreNumberedInTableOrder)
{
    std::vector<int> numbers;
    for (const auto& step : ZOConfigLoad::steps()) numbers.push_back(step.number);
    EXPECT_EQ(numbers, oneTo(153));
}

// Step 62 is the game's sound manager reading its seven tables; a set without them has no
// sounds and stops nothing.
TEST_F(ConfigLoadTest, TheSoundStepFillsTheGamesSoundManager)
{
    fill();
    ASSERT_EQ(run(), "");
    const ZOSoundManager& sounds = ZOSoundManager::instance();
    const ZOPlaylist* taps = sounds.getPlaylist("taps");
    ASSERT_NE(taps, nullptr);
    EXPECT_EQ(taps->soundIds, std::vector<std::string>{"tap"});
    EXPECT_EQ(sounds.getSound("tap").filename, "tap.ogg");
    for (const char* section : {"Frequency", "Sounds", "Playlist", "CharSFX", "CharActionSFX", "SFX", "BGMusic"})
        EXPECT_THROW(set.getArray(section, true), std::runtime_error) << section << " is taken";

    fill("Sounds");
    ASSERT_EQ(run(), "");
    EXPECT_EQ(sounds.getSound("tap").filename, "");
    EXPECT_TRUE(log.contains("Playlist taps has an invalid sound id: tap"));
}

// A featured-modal factory that tells when the step replaced it.
struct WatchedModalFactory : FeaturedModalFactory {
    explicit WatchedModalFactory(bool& destroyed) : destroyed(destroyed) {}
    ~WatchedModalFactory() override { destroyed = true; }
    std::shared_ptr<FeaturedModalModel> createModal(const JsonMap&) override { return nullptr; }
    bool& destroyed;
};

TEST_F(ConfigLoadTest, StartUpAndLightReloadReadEveryTableInOrderIntoTheSameReaders)
{
    fill();
    ASSERT_EQ(run(), "");
    EXPECT_EQ(ran, oneTo(153));

    GoalFactory* goals = GoalManager::getInstance().getGoalFactory();
    ASSERT_NE(goals, nullptr);
    ConfigPlaceholder* investigations = ConfigPlaceholder::find("Vrn::InvestigationFactory");
    ConfigPlaceholder* posse = ConfigPlaceholder::find("Vrn::BossPosse");
    ASSERT_NE(investigations, nullptr);
    ASSERT_NE(posse, nullptr);
    const int loadsBefore = posse->loadCount();
    ValueMappingFactory* mappings = &ValueMappingFactory::instance();
    EXPECT_TRUE(mappings->hasConfig("curve"));
    EXPECT_EQ(GameLogicParameters::instance().tosPromptOnRunNumber, 7);
    // Keyed tables re-key arrays and report duplicate ids without stopping.
    EXPECT_EQ(investigations->ids(), (std::vector<std::string>{"i1", "i2"}));
    EXPECT_TRUE(log.contains("Length does not match; Duplicate IDs in Investigation?"));
    // The placeable manager takes "Buildings" and leaves the tile mapping; the placeable records
    // are their own table's. "Objectives" stays in the set for the goal manager.
    EXPECT_EQ(ZOPlaceableManager::instance().getIds(), (std::set<std::string>{"house", "shop"}));
    EXPECT_TRUE(ZOPlaceableManager::instance().tileModelIds().empty());
    EXPECT_TRUE(PlaceableInfoFactory::instance().hasConfig("shop"));
    EXPECT_FALSE(set.getArray("TileMapping", true).isEmpty());
    EXPECT_FALSE(set.getMap("Objectives", true).isEmpty());
    // Taken sections are gone from the set.
    EXPECT_THROW(set.getMap("CharacterPosse"), std::runtime_error);
    EXPECT_THROW(set.getMap("Buildings"), std::runtime_error);
    EXPECT_THROW(set.getArray("Placeable"), std::runtime_error);

    // The light reload: the documents come again and every table is read again.
    bool firstFactoryDestroyed = false;
    FeaturedModalManager::getInstance().setModalFactory(new WatchedModalFactory(firstFactoryDestroyed));
    fill("", {{"GameLogicParameters", R"({"connectionRetryDelay": 40})"}});
    ASSERT_EQ(run(), "");
    EXPECT_EQ(ran, oneTo(153));
    EXPECT_EQ(GoalManager::getInstance().getGoalFactory(), goals) << "the goal factory is kept";
    EXPECT_TRUE(firstFactoryDestroyed) << "the featured-modal factory is replaced";
    EXPECT_EQ(ConfigPlaceholder::find("Vrn::InvestigationFactory"), investigations);
    EXPECT_EQ(posse->loadCount(), loadsBefore + 1);
    EXPECT_EQ(&ValueMappingFactory::instance(), mappings);
    EXPECT_EQ(GameLogicParameters::instance().tosPromptOnRunNumber, 3) << "back to the default";

    // The scripted views make hint tooltips; the file cache knows the two extensions once.
    const auto element = ScriptedViewFactory::getInstance().createElement(JsonMap(R"({"type": "hintTooltip", "action": ["noAction", ""]})"));
    EXPECT_NE(dynamic_cast<HintTooltipActionElement*>(element.get()), nullptr);
    const auto& extensions = FileCacheManager::getInstance().knownExtensions();
    EXPECT_EQ(std::count(extensions.begin(), extensions.end(), ".compressed"), 1);
    EXPECT_EQ(std::count(extensions.begin(), extensions.end(), ".bin"), 1);
    EXPECT_TRUE(FileCacheManager::getInstance().sizesKnown());
}

TEST_F(ConfigLoadTest, AMissingRequiredTableStopsTheStepAtItsReaderWithItsMessage)
{
    for (const RequiredTable& table : requiredTables()) {
        fill(table.section);
        const std::string error = run();
        EXPECT_NE(error.find(table.message), std::string::npos) << table.section << ": " << error;
        EXPECT_EQ(ran, oneTo(table.step)) << table.section << ": no later step runs";
    }
}

TEST_F(ConfigLoadTest, ASectionTakenTwiceStopsTheStep)
{
    fill();
    ASSERT_EQ(run(), "");
    // The same set again, without the documents coming anew.
    const std::string error = run();
    EXPECT_NE(error.find("Config map CharacterPosse was already dropped"), std::string::npos) << error;
    EXPECT_EQ(ran, oneTo(1));
}

TEST_F(ConfigLoadTest, ReadersChecksStopTheStep)
{
    struct Case {
        const char* section;
        const char* records;
        int step;
        const char* message;
    };
    const Case cases[] = {
        {"CharacterLevel", R"([{"levelSetId": "hero", "level": 1}, {"levelSetId": "hero", "level": 3}])", 21,
         "CharacterLevel set 'hero' must start at level 1 and have no gaps"},
        {"RelationshipLevel", R"([{"eventId": "e1", "level": 2}])", 55,
         "RelationshipLevel set 'e1' must start at level 1 and have no gaps"},
        {"ZOEventLevel",
         R"([{"levelSetId": "ev", "level": 1, "xpAtLevel": 10}, {"levelSetId": "ev", "level": 2, "xpAtLevel": 5}])",
         87, "Level 2 in EventLevel set 'ev' requires less XP than the previous level!"},
        {"CombatantPower", R"([{"setId": "p1", "tier": 1}, {"setId": "p1", "tier": 1}])", 142,
         "CombatantPower set 'p1' must start at tier 1 and have no gaps"},
        {"ZelbornsDatabaseLayout", R"({"heroes": {"active": false}, "villains": "active"})", 132,
         "Could not find any valid and active tabs from ZelbornsDatabaseLayout."},
    };
    for (const Case& c : cases) {
        fill("", {{c.section, c.records}});
        const std::string error = run();
        EXPECT_NE(error.find(c.message), std::string::npos) << c.section << ": " << error;
        EXPECT_EQ(ran, oneTo(c.step)) << c.section;
    }
}

TEST_F(ConfigLoadTest, OptionalTablesMayBeAbsent)
{
    fill("PlayerAlias");
    for (const char* section : {"GameLogicParameters", "ValueMapping", "Investigation", "Buildings", "Objectives",
                                "CharacterLevel"})
        set.setSection(section, JsonMap().node());
    EXPECT_EQ(run(), "");
    EXPECT_EQ(ran, oneTo(153));
    EXPECT_TRUE(log.contains("PlayerAlias is missing or empty"));
    // Without "Buildings" the manager reads the placeable records in place, with the road tiles.
    EXPECT_EQ(ZOPlaceableManager::instance().getIds(), (std::set<std::string>{"house", "shop"}));
    EXPECT_EQ(ZOPlaceableManager::instance().roadTileModelId(0), "road_tile");
    EXPECT_TRUE(PlaceableInfoFactory::instance().hasConfig("house"));

    // The hero database's layout: absent, or without any tab entry, gives the default order.
    for (const char* layout : {"", R"({"notATab": 1})"}) {
        if (*layout) fill("", {{"ZelbornsDatabaseLayout", layout}});
        else fill("ZelbornsDatabaseLayout");
        EXPECT_EQ(run(), "") << layout;
    }
}

}  // namespace
