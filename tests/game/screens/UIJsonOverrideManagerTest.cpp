#include <memory>
#include <set>

#include "EventsFixture.h"
#include "UIJsonOverrideManager.h"

using namespace Vrn;

namespace EventsTest {
namespace {

class TutorialOwner : public Owner {
public:
    std::optional<std::string> activeTutorialGroup() const override { return group; }
    std::optional<std::string> group;
};

class OverrideManagerTest : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        section("ZOEvent", R"([{"eventId": "e1", "timedPromoId": "p1"}, {"eventId": "e2", "timedPromoId": "p2"}])");
        ZOEventFactory::instance().reload();
        section("UIJSONOverride", R"([
            {"eventId": "e1", "objectId": "shop", "filename": "A.json", "needed": true},
            {"eventId": "e1", "objectId": "shop", "filename": "second.json"},
            {"eventId": "default", "objectId": "shop", "filename": "B.json", "needed": true},
            {"eventId": "e2", "objectId": "hud", "filename": "past.json", "needed": true},
            {"eventId": "grp", "objectId": "shop", "filename": "T.json"},
            {"eventId": "e1.RentComplex", "objectId": "b7", "filename": "complex.json"},
            {"eventId": "e1", "objectId": "noFile"},
            "not a row"])");
        overrides().configReady();
        owner = std::make_unique<TutorialOwner>();
        ZOPlayerServices::setLocal(owner.get());
    }

    void TearDown() override
    {
        ZOPlayerServices::setLocal(nullptr);
        owner.reset();
        set.clear();
        overrides().configReady();
        EventsFixture::TearDown();
    }

    static UIJson::OverrideManager& overrides() { return UIJson::OverrideManager::instance(); }

    void enter(const char* eventId)
    {
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(eventId);
        owner->events.load(saved);
    }

    std::unique_ptr<TutorialOwner> owner;
};

TEST_F(OverrideManagerTest, LookupOrder)
{
    // No event: the default row, then the caller's file.
    EXPECT_EQ(overrides().getJsonFilename("shop", "C.json"), "B.json");
    EXPECT_EQ(overrides().getJsonFilename("other", "C.json"), "C.json");
    EXPECT_EQ(failure([] { overrides().getJsonFilename("noFile", ""); }),
              "Failed to find matching override for event = '', object = 'noFile'");

    // During e1 its row wins (the first of two equal keys); a tutorial group wins over it.
    enter("e1");
    EXPECT_EQ(overrides().getJsonFilename("shop", "C.json"), "A.json");
    owner->group = "grp";
    EXPECT_EQ(overrides().getJsonFilename("shop", "C.json"), "T.json");
    owner->group.reset();

    EXPECT_EQ(overrides().getJsonFilenameForEvent("e2", "hud", "d.json"), "past.json");
    EXPECT_EQ(overrides().getJsonFilenameForEventSuffix("RentComplex", "b7", "d.json"), "complex.json");
    EXPECT_EQ(overrides().getJsonFilenameForEventSuffix("", "shop", "d.json"), "A.json");

    // Without a local player no event applies.
    ZOPlayerServices::setLocal(nullptr);
    EXPECT_EQ(overrides().getJsonFilename("shop", "C.json"), "B.json");
}

TEST_F(OverrideManagerTest, NeededAndWantedFiles)
{
    KestrinMessages::ZOEventManager saved;
    saved.add_finished_event_ids("e2");
    owner->events.load(saved);
    std::set<std::string> needed;
    std::set<std::string> wanted;
    overrides().addNeededAndWantedFiles(needed, wanted);
    // e1's promotion is not deactivated: its needed row counts; e2 was taken part in.
    EXPECT_EQ(needed, (std::set<std::string>{"A.json", "B.json"}));
    EXPECT_EQ(wanted, (std::set<std::string>{"A.json", "B.json", "past.json", "T.json", "complex.json"}));

    owner->promos.expired.insert("p1");
    needed.clear();
    overrides().addNeededFiles(needed);
    EXPECT_EQ(needed, (std::set<std::string>{"B.json"}));
}

}  // namespace
}  // namespace EventsTest
