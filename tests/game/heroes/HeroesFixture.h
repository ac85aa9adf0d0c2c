#pragma once
// The stage of the hero tests: a play-space test game, configuration sections set from JSON text and the tables of
// actor records reloaded from them, a log capture, and the message of a fatal failure.

#include <gtest/gtest.h>

#include <functional>

#include <ostream>
#include <stdexcept>
#include <string>

#include "BattlePerkLockStyleFactory.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoGameInterface.h"
#include "model/ModelFixtures.h"
#include "math/Vec2.h"
#include "math/Vec3.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"

// Exact comparison and printing of points and colours in expectations.
namespace sg {
inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline bool operator==(const Vec3& a, const Vec3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
inline std::ostream& operator<<(std::ostream& out, const Vec2& v) { return out << "(" << v.x << ", " << v.y << ")"; }
inline std::ostream& operator<<(std::ostream& out, const Vec3& v)
{
    return out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
}  // namespace sg

namespace HeroesTest {

// The play-space game of the tests: no play area, no tooltips; it records the actions it runs.
struct HeroesTestGame : ModelTest::BasicTestGame<Vrn::DecoGameInterface> {
    Vrn::TooltipFactory* getTooltipFactory() override { return nullptr; }
    Vrn::DecoPlayArea* createPlayArea(std::shared_ptr<Vrn::Player>) override { return nullptr; }
    bool hasPlayArea() override { return false; }
};

class HeroesFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        reloadActorTables();
    }

    // Sets a section from an object or array text.
    static void section(const std::string& name, const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // Reloads the actor tables in the order of the configuration load.
    static void reloadActorTables()
    {
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::BattlePerkLockStyleFactory::instance().reload();
    }

    // Sets the actor sections and reloads their tables.
    static void characters(const std::string& json, const std::string& earlyUnlock = "[]",
                           const std::string& lockStyles = "[]")
    {
        section("CharacterEarlyUnlock", earlyUnlock);
        section("Character", json);
        section("BattlePerkLockStyle", lockStyles);
        reloadActorTables();
    }

    // The message of the failure f raises, or "no failure".
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
};

}  // namespace HeroesTest
