// Choosing and applying playspaces, their fog masks, and the files they need.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PlayAreaFixture.h"
#include "PlayspaceManager.h"
#include "PlayspaceNotes.h"
#include "ZOEvent.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/BinaryConfiguration.h"
#include "core/RunInfo.h"
#include "view/Model3DConfigFactory.h"
#include "view/ModelTestSupport.h"
#include "view/ShaderFactory.h"

using namespace Vrn;
using PlayAreaTest::failure;
using PlayAreaTest::section;

namespace {

struct ChangeCounter : Lifetime {
    int count = 0;
};

class PlayspaceManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RunInfo::setSoftwareVersionSource([this] { return m_version; });
        Notif::NC<Notif::Generic>::instance().subscribe<PlayspaceChangedNote>(
            LifetimeCallback<void()>([](ChangeCounter& self) { ++self.count; }, m_changes));
    }
    void TearDown() override
    {
        RunInfo::setSoftwareVersionSource(nullptr);
        PlayspaceManager::instance().setDistrictModelSource(nullptr);
        ConfigurationSet::getInstance().clear();
    }

    // Loads the section as the configuration-ready note does.
    static PlayspaceManager& load(const std::string& json)
    {
        section("Playspace", json);
        PlayspaceManager& manager = PlayspaceManager::instance();
        manager.onLoadingConfigReady();
        return manager;
    }
    void runningVersion(const std::string& version)
    {
        m_version = version;
        RunInfo::setSoftwareVersionSource([this] { return m_version; });
    }

    std::string m_version = "1.10.0";
    ChangeCounter m_changes;
};

}  // namespace

// Runs first: it sees the manager as the process made it.
TEST_F(PlayspaceManagerTest, AnEmptySectionKeepsTheDefaultsAndStillAnnouncesTheChoice)
{
    PlayspaceManager& manager = load("[]");
    manager.onLoadingPlayerLoaded();
    EXPECT_EQ(manager.id(), "default");
    EXPECT_EQ(manager.environmentFile(), "");
    const sg::Color4B colour = manager.clearColor();
    EXPECT_EQ((std::array<int, 4>{colour.r, colour.g, colour.b, colour.a}), (std::array<int, 4>{138, 176, 231, 255}));
    EXPECT_TRUE(manager.shouldPanSky());
    EXPECT_TRUE(manager.shouldShowSunPlane());
    EXPECT_EQ(m_changes.count, 1);
}

TEST_F(PlayspaceManagerTest, ChoosesTheFirstRecordInsideItsVersionWindowWhosePredicateHolds)
{
    const std::string records = R"([
        5,
        {"id": "old", "maxVersion": "1.9", "activePredicate": "true"},
        {"id": "silent", "minVersion": "1.0"},
        {"id": "off", "activePredicate": "false"},
        {"id": "new", "minVersion": "1.9", "maxVersion": "1.10.0", "activePredicate": "true"},
        {"id": "later", "activePredicate": "true"}])";
    const struct {
        const char* version;
        const char* chosen;
    } cases[] = {
        {"1.10.0", "new"},  // numeric components: 1.10 is above 1.9; an equal bound is inside
        {"1.9", "old"},
        {"1.10.1", "later"},
    };
    for (const auto& c : cases) {
        runningVersion(c.version);
        PlayspaceManager& manager = load(records);
        manager.chooseActivePlayspace();
        EXPECT_EQ(manager.id(), c.chosen) << c.version;
    }

    // A record without a predicate is never chosen by the rule, but applies by id.
    PlayspaceManager& manager = load(R"([{"id": "silent", "environmentFile": "env_silent"}])");
    manager.setPlayspace("new");
    manager.chooseActivePlayspace();
    EXPECT_EQ(manager.id(), "new") << "no record qualifies: the id stays";
    manager.setPlayspace("silent");
    EXPECT_EQ(manager.environmentFile(), "env_silent");

    // A bound that is no version fails in the compare.
    load(R"([{"id": "bad", "minVersion": "1.x", "activePredicate": "true"}])");
    EXPECT_NE(failure([&] { manager.chooseActivePlayspace(); }).find("Invalid conversion from"), std::string::npos);
}

TEST_F(PlayspaceManagerTest, ApplyingCopiesTheRecordWithItsDefaults)
{
    PlayspaceManager& manager = load(R"([
        {"id": "dusk", "environmentFile": "env_dusk", "envFiles": ["a", 3, "b"], "shouldPanSky": false,
         "shouldShowSunPlane": false, "glClearColor": {"r": 1, "g": 2, "b": 3, "a": 4}},
        {"id": "red", "environmentFile": "first"},
        {"id": "red", "glClearColor": {"r": 300}}])");
    m_changes.count = 0;
    manager.setPlayspace("dusk");
    EXPECT_EQ(manager.environmentFile(), "env_dusk");
    EXPECT_EQ(manager.envFiles(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(manager.shouldPanSky());

    // The last record of an id wins; absent flags keep the previous playspace's; only the low
    // 8 bits of a colour component count.
    manager.setPlayspace("red");
    EXPECT_EQ(manager.environmentFile(), "");
    EXPECT_TRUE(manager.envFiles().empty());
    const sg::Color4B colour = manager.clearColor();
    EXPECT_EQ((std::array<int, 4>{colour.r, colour.g, colour.b, colour.a}), (std::array<int, 4>{44, 176, 231, 255}));
    EXPECT_FALSE(manager.shouldPanSky());
    EXPECT_FALSE(manager.shouldShowSunPlane());

    // An id no record carries keeps the record; an event's empty playspace id too.
    manager.setPlayspace("nowhere");
    EXPECT_EQ(manager.id(), "nowhere");
    EXPECT_EQ(manager.clearColor().r, 44);
    ZOEvent event;
    manager.setPlayspaceForEvent(event);
    EXPECT_EQ(manager.id(), "");
    EXPECT_EQ(manager.clearColor().r, 44);
    event.m_playspaceId = "dusk";
    manager.setPlayspaceForEvent(event);
    EXPECT_EQ(manager.environmentFile(), "env_dusk");

    manager.setPlayspace("dusk");
    EXPECT_EQ(m_changes.count, 6) << "every application is announced, also an unchanged id";
}

TEST_F(PlayspaceManagerTest, FogMasksAccumulateAndMalformedListsStop)
{
    PlayspaceManager& manager = load(R"([
        {"id": "a", "fogSprites": ["fogA", "fogShared"], "fogSpriteMasks": [[1, 2, 3, 4], [5, "x", 7, 8]]},
        {"id": "b", "fogSprites": ["fogShared"], "fogSpriteMasks": [[9, 9, 9, 9]]},
        {"id": "short", "environmentFile": "env_short", "fogSprites": ["f1", "f2"], "fogSpriteMasks": [[1, 1, 1, 1]]},
        {"id": "three", "fogSprites": ["fogB", "f3"], "fogSpriteMasks": [[2, 2, 2, 2], [1, 2, 3]]}])");
    manager.setPlayspace("a");
    manager.setPlayspace("b");
    const auto& masks = manager.fogSpriteMasks();
    ASSERT_EQ(masks.count("fogA"), 1u) << "masks of sprites the new playspace does not list stay";
    EXPECT_EQ(masks.at("fogA"), (FogSpriteMask{1, 2, 3, 4}));
    EXPECT_EQ(masks.at("fogShared"), (FogSpriteMask{9, 9, 9, 9}));

    m_changes.count = 0;
    EXPECT_NE(failure([&] { manager.setPlayspace("short"); })
                  .find("fog sprite list must match the size of the fogSpriteMasks"),
              std::string::npos);
    EXPECT_EQ(manager.environmentFile(), "env_short") << "the record's values are applied before the check";
    EXPECT_NE(failure([&] { manager.setPlayspace("three"); }).find("Fog mask must have 4 channels"), std::string::npos);
    EXPECT_EQ(masks.at("fogB"), (FogSpriteMask{2, 2, 2, 2})) << "masks before the bad one are stored";
    EXPECT_EQ(m_changes.count, 0) << "a failed application is not announced";

    manager.setPlayspace("a");
    EXPECT_EQ(masks.at("fogShared"), (FogSpriteMask{5, 0, 7, 8})) << "a channel that is no number reads 0";
}

TEST_F(PlayspaceManagerTest, GathersEveryLevelOfTheEnvironmentAndTheFirstOfEachDistrictModel)
{
    section("CustomShaders", R"([{"id": "glow", "vertexShader": "glow.vsh", "fragmentShader": "glow.fsh"}])");
    ShaderFactory::instance().reload();
    modeltest::addModelConfigs(R"({
        "env_three": {"name": "env_three", "jsonData": [{"mesh": "env_l0.c3b"}, {"mesh": "env_l1.c3b"},
            {"mesh": "env_l2.c3b", "materials": [{"nodeName": "n", "shaderName": "glow"}]}]},
        "piece": {"name": "piece", "jsonData": [{"mesh": "piece.c3b"}]},
        "d_locked": {"name": "d_locked", "jsonData": [{"mesh": "locked_l0.c3b"}, {"mesh": "locked_l1.c3b"}]},
        "d_open": {"name": "d_open", "jsonData": [{"mesh": "open_l0.c3b"}]},
        "d_empty": {"name": "d_empty"}})");
    PlayspaceManager& manager =
        load(R"([{"id": "full", "environmentFile": "env_three", "envFiles": ["piece"]}, {"id": "bare"}])");
    manager.setDistrictModelSource([] {
        return std::vector<PlayspaceManager::DistrictModels>{{"d_locked", "", "d_open"}, {"", "", ""}};
    });

    manager.setPlayspace("full");
    std::set<std::string> files;
    manager.addNeededFiles(files);
    EXPECT_EQ(files, (std::set<std::string>{"env_l0.c3b", "env_l1.c3b", "env_l2.c3b", "glow.fsh", "glow.vsh",
                                            "piece.c3b", "locked_l0.c3b", "open_l0.c3b"}));

    manager.setPlayspace("bare");
    files.clear();
    manager.addNeededFiles(files);
    EXPECT_EQ(files, (std::set<std::string>{"locked_l0.c3b", "open_l0.c3b"}));

    // A model without a record gives no files and stops nothing.
    manager.setDistrictModelSource([] { return std::vector<PlayspaceManager::DistrictModels>{{"d_gone", "", "d_open"}}; });
    files.clear();
    manager.addNeededFiles(files);
    EXPECT_EQ(files, (std::set<std::string>{"open_l0.c3b"}));

    manager.setDistrictModelSource([] { return std::vector<PlayspaceManager::DistrictModels>{{"", "d_empty", ""}}; });
    EXPECT_NE(failure([&] { manager.addNeededFiles(files); }).find("Empty LODs for d_empty"), std::string::npos);

    BinaryConfiguration::getInstance().clear();
    Model3DConfigFactory::instance().reload();
}
