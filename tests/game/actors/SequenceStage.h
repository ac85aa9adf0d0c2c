#pragma once
// The stage of the sequence-runner tests: sequences read from JSON text, characters whose current
// action has a settable remaining time, worn skins from a small skin table, and an action record
// from the action table.

#include <memory>
#include <string>

#include "../core/GameFixture.h"
#include "ActorsFixture.h"
#include "Character.h"
#include "CharacterActionManager.h"
#include "CharacterSkinFactory.h"
#include "common/BsonView.h"
#include "deco/ai/SimpleAnimationBehavior.h"
#include "support/BsonFromJson.h"
#include "view/CharActionAnimSequence.h"

namespace ActorsTest {

// A hero whose current action (when it has one) has the given seconds left.
class TimedCharacter : public Vrn::Character {
public:
    explicit TimedCharacter(const std::string& id) : Vrn::Character(id, sg::Vec2(2.5f, 2.5f))
    {
        setId(id);
        setDefaultBehavior(std::make_shared<Vrn::SimpleAnimationBehavior>(1, "rest", this, "rest", 0));
    }
    bool hasCurrentAction() const override { return timeLeft >= 0.0f; }
    float actionTimeLeft() const override { return timeLeft < 0.0f ? 0.0f : timeLeft; }

    // Below 0: no action.
    float timeLeft = -1.0f;
};

class SequenceStage : public ActorsFixture {
protected:
    void SetUp() override
    {
        // Names go through the game's mapper, which keeps a name whose animation or model exists.
        Vrn::TestSupport::testGame();
        records({"sit", "nap", "leave", "bye", "glow", "stride", "dance", "pause", "lunge", "hold", "cheer", "hop", "tip",
                 "wave", "rest", "curtsy", "idle_t", "idle_s", "idle_m", "idle_p"},
                {"hat", "lamp", "flag", "m"});
        section("CharacterSkin", R"({
            "tall": {"skinId": "tall", "modelId": "m", "idleAnimId": "idle_t", "walkAnimId": "walk_t",
                     "modelSizeType": "tall"},
            "small": {"skinId": "small", "modelId": "m", "idleAnimId": "idle_s", "modelSizeType": "small"},
            "mid": {"skinId": "mid", "modelId": "m", "idleAnimId": "idle_m", "modelSizeType": "mid"},
            "plain": {"skinId": "plain", "modelId": "m", "idleAnimId": "idle_p"}})");
        Vrn::CharacterSkinFactory::instance().reload();
        section("CharacterAction", R"({"together": {"actionId": "together", "actionType": "Playspace", "leadAnimSequenceId": "together_seq", "validLeadType": ["All"], "isLockstep": true},
                                       "apart": {"actionId": "apart", "actionType": "Playspace", "leadAnimSequenceId": "apart_seq", "validLeadType": ["All"]}})");
        Vrn::CharacterActionManager::instance().reload();
    }
    static std::shared_ptr<Vrn::CharActionAnimSequence> sequence(const std::string& json)
    {
        const std::string bytes = Vrn::TestSupport::bsonFromJson(json);
        auto read = std::make_shared<Vrn::CharActionAnimSequence>();
        read->readBson(Vrn::Bson::View(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return read;
    }

    // A hero wearing the skin (none for an empty id).
    static std::unique_ptr<TimedCharacter> hero(const std::string& id, const std::string& skin = "")
    {
        auto made = std::make_unique<TimedCharacter>(id);
        if (!skin.empty()) made->setSkin(Vrn::CharacterSkinFactory::instance().getConfig(skin));
        return made;
    }

    static const Vrn::CharacterActionInfo* action(const std::string& id)
    {
        return Vrn::CharacterActionManager::instance().get(id);
    }
};

}  // namespace ActorsTest
