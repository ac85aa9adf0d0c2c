#pragma once
// The local player's scripted battle shown by a real arena play area in the running scene: the
// environment model with the grid locators, grid models and the combatants' model as small
// meshes (a combatant's bounds are 100 across), combat skins whose sequences are short (their
// animations last half a second), and the runner silenced after the arena's opening so each test
// posts the runner's notes itself.

#include <string>

#include "../../view/ModelTestSupport.h"
#include "ArenaFixture.h"
#include "CameraManager.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "core/FileCacheManager.h"
#include "deco/AnimTransitionFactory.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/Model3DConfigFactory.h"

namespace arenatest {

class ArenaSceneFixture : public ArenaFixture {
protected:
    // The environment carries the grid locators (stored at half their position); every model is
    // one small mesh.
    static constexpr const char* kModels = R"({
      "arena_env": {"name": "arena_env", "jsonData": [{"mesh": "grid.obj"}], "locators": {"actionSlots": [
          {"name": "g_p1", "position": [2, 4, 6], "direction": [1, 0]},
          {"name": "g_e1", "position": [-8, 0, 10], "direction": [0, 1]}]}},
      "m": {"name": "m", "jsonData": [{"mesh": "grid.obj", "boundingBox": [-50, -50, -50, 50, 50, 50]}]},
      "occ": {"name": "occ", "jsonData": [{"mesh": "grid.obj"}]},
      "act": {"name": "act", "jsonData": [{"mesh": "grid.obj"}]},
      "tgt": {"name": "tgt", "jsonData": [{"mesh": "grid.obj"}]},
      "heal": {"name": "heal", "jsonData": [{"mesh": "grid.obj"}]}})";
    // Two looping idles, and "jab" and the actions' "s": a blank wind-up, the "swing" animation, the stop.
    static constexpr const char* kSequences = R"({"CharAnimSequence": {
      "idle_a": {"sequenceId": "idle_a", "data": {"startEdge": {"destinationId": "rest"},
          "nodes": [{"type": "Animation", "nodeId": "rest", "animName": "rest", "edges": [{"destinationId": "rest"}]}]}},
      "idle_b": {"sequenceId": "idle_b", "data": {"startEdge": {"destinationId": "rest"},
          "nodes": [{"type": "Animation", "nodeId": "rest", "animName": "slump", "edges": [{"destinationId": "rest"}]}]}},
      "jab": {"sequenceId": "jab", "data": {"startEdge": {"destinationId": "wind"},
          "nodes": [{"type": "Blank", "nodeId": "wind", "edges": [{"destinationId": "swing"}]},
                    {"type": "Animation", "nodeId": "swing", "animName": "swing", "edges": [{"destinationId": "done"}]},
                    {"type": "Stop", "nodeId": "done", "edges": []}]}},
      "s": {"sequenceId": "s", "data": {"startEdge": {"destinationId": "wind"},
          "nodes": [{"type": "Blank", "nodeId": "wind", "edges": [{"destinationId": "swing"}]},
                    {"type": "Animation", "nodeId": "swing", "animName": "swing", "edges": [{"destinationId": "done"}]},
                    {"type": "Stop", "nodeId": "done", "edges": []}]}}},
      "Animation3D": {"swing": {"name": "swing", "fileName": "swing.c3t"},
                      "rest": {"name": "rest", "fileName": "rest.c3t"},
                      "slump": {"name": "slump", "fileName": "slump.c3t"},
                      "c": {"name": "c", "fileName": "cam.c3t"}}})";
    // The actions' camera track: a second of the camera bone moving.
    static constexpr const char* kCameraTrack = R"({"version": "0.3", "animations": [{"id": "c", "length": 1,
        "bones": [{"boneId": "jt_cam_bind", "keyframes": [{"keytime": 0, "translation": [0, 0, 0]},
        {"keytime": 1, "translation": [0, 0, 10]}]}]}]})";
    // Half a second of the clip's root bone moving.
    static std::string clip(const std::string& id)
    {
        return R"({"version": "0.3", "animations": [{"id": ")" + id + R"(", "length": 0.5,
            "bones": [{"boneId": "jt_all_bind", "keyframes": [{"keytime": 0, "translation": [0, 0, 0]},
            {"keytime": 1, "translation": [0, 0, 1]}]}]}]})";
    }

    void SetUp() override
    {
        ArenaFixture::SetUp();
        modeltest::installShaderSources();
        modeltest::loadSections();
        modeltest::writeMeshFile("grid.obj", {"plate"});
        modeltest::addModelConfigs(kModels);
        Vrn::BinaryConfiguration::getInstance().addData(Vrn::base64Encode(Vrn::TestSupport::bsonFromJson(kSequences)));
        Vrn::CharAnimSequenceFactory::instance().reload();
        Vrn::TestSupport::setSection("AnimTransitionInfo", "[]");
        Vrn::AnimTransitionFactory::instance().reload();
        for (const char* id : {"swing", "rest", "slump"})
            Vrn::FileCacheManager::getInstance().writeFile(clip(id), std::string(id) + ".c3t");
        Vrn::FileCacheManager::getInstance().writeFile(kCameraTrack, "cam.c3t");
        Vrn::Animation3DFactory::instance().reload();
    }
    void TearDown() override
    {
        if (area) {
            if (area->getCombatCamera()) Vrn::CameraManager::instance().popCamera(area->getCombatCamera());
            area->detachFromParentWithCleanup(true);
        }
        ArenaFixture::TearDown();
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::CharAnimSequenceFactory::instance().reload();
        Vrn::Animation3DFactory::instance().reload();
    }

    // The battle on its grid, its play area set up in the running scene; "e1" has no healing model.
    void start()
    {
        loadScripted(R"(, "env": "arena_env")");
        Vrn::TestSupport::setSection("CombatFormation", R"({
            "p1": {"id": "p1", "activeLoc": "loc_p1", "gridLoc": "g_p1", "occupiedGridModel": "occ",
                   "vacantGridModel": "vac", "activeGridModel": "act", "targetedGridModel": "tgt",
                   "healingGridModel": "heal"},
            "e1": {"id": "e1", "activeLoc": "loc_e1", "gridLoc": "g_e1", "occupiedGridModel": "occ",
                   "activeGridModel": "act", "targetedGridModel": "tgt"}})");
        Vrn::Combat::FormationInfoFactory::instance().reload();
        const std::string sequences = R"("model": "m", "idle": "idle_a", "damaged": "idle_b", "recovery": "jab",
            "intro": "jab", "lose": "jab", "flinch": "jab")";
        Vrn::TestSupport::setSection("CombatSkin", R"({"hero": {"id": "hero", )" + sequences +
                                                       R"(}, "goon": {"id": "goon", )" + sequences + "}}");
        Vrn::Combat::SkinInfoFactory::instance().reload();
        // The local player's battle: the actors' tooltips ask for it.
        battle = launchAsPlayer([this](Vrn::Combat::ArenaSpace* launched) {
            auto made = std::make_unique<Vrn::Combat::ArenaPlayArea>(launched, 2);
            EXPECT_TRUE(made->init());
            scene->attachChild(made.get());
            return made;
        });
        ASSERT_NE(battle, nullptr);
        // Scene actions at normal speed, whatever battle speed an earlier battle chose.
        director->getScheduler()->setTimeScale(1.0f);
        ASSERT_TRUE(area->isInitialized());
        for (const auto& [key, slot] : battle->runner()->slots()) {
            if (slot.position && slot.position->m_id == "p1") hero = slot.uid;
            if (slot.position && slot.position->m_id == "e1") goon = slot.uid;
        }
    }

    // The battle that start() launched (the player's).
    Vrn::Combat::ArenaSpace* battle = nullptr;
    int64_t hero = -1;
    int64_t goon = -1;
};

}  // namespace arenatest
