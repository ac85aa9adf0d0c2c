#pragma once
// The campus tests' tables: "Placeable" records, an optional "Buildings" section and road tile
// mapping, read by the two placeable tables in the order of the configuration step; a campus
// whose district and live-event answers the test sets; and a recorder of posted notes.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "Campus.h"
#include "PlaceableInfoFactory.h"
#include "ZOPlaceableManager.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "core/ConfigurationSet.h"
#include "support/FailureText.h"

// Exact comparison and printing of tile points in expectations.
namespace sg {
inline bool operator==(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
inline void PrintTo(const Vec2& v, std::ostream* out) { *out << "(" << v.x << ", " << v.y << ")"; }
}  // namespace sg

namespace CampusTest {

// A campus whose answers about districts and the live event's area are the test's.
struct TestCampus : Vrn::Campus {
    TestCampus() : Vrn::Campus(nullptr) {}
    bool isInUnlockedDistrict(const sg::Vec2& point) const override
    {
        asked.push_back("district");
        return unlocked;
    }
    bool isInEventArea(const sg::Vec2& point) const override
    {
        asked.push_back("liveEvent");
        return inLiveEvent;
    }
    bool unlocked = true;
    bool inLiveEvent = false;
    mutable std::vector<std::string> asked;
};

// Notes as they arrive, in order, by the names the test gives them.
struct NoteLog : Vrn::Lifetime {
    ~NoteLog() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

    template <class Note>
    void follow(const std::string& name, std::function<void(const Note&)> seen = {})
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(
            Vrn::LifetimeCallback<void(const Note&)>(
                [name, seen](NoteLog& self, const Note& note) {
                    self.names.push_back(name);
                    if (seen) seen(note);
                },
                *this));
    }

    std::vector<std::string> names;
};

class CampusFixture : public ::testing::Test {
protected:
    // The names of the records localise from a small table.
    void SetUp() override
    {
        m_hooks = Vrn::Hooks::registry();
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name == "GameLocalData.json") out = R"({"BENCH": {"en_US": "Park Bench"}})";
            else if (name == "EngineLocalData.json") out = "{}";
            else return false;
            return true;
        };
        Vrn::Hooks::registry().platformLocale = [] {
            return std::vector<std::string>{"en_US", "en_US", "en", "en", "US", ""};
        };
        Vrn::Hooks::registry().getUserDefaultString = nullptr;
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
    }

    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::Hooks::registry() = m_hooks;
        Vrn::JsonCache::registry().clear();
    }

    // Sets the sections and reads both tables as the configuration step does: the manager
    // first, then the records.
    static void load(const std::string& placeables, const std::string& buildings = "{}",
                     const std::string& tiles = R"([{"modelId": "road_tile"}])")
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.clear();
        set.setSection("Placeable", Vrn::JsonMap(placeables).node());
        set.setSection("Buildings", Vrn::JsonMap(buildings).node());
        set.setSection("TileMapping", Vrn::JsonArray(tiles).node());
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }

    static std::unique_ptr<Vrn::ZOPlaceable> make(const std::string& id)
    {
        return std::unique_ptr<Vrn::ZOPlaceable>(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

private:
    Vrn::Hooks::Registry m_hooks;
};

}  // namespace CampusTest
