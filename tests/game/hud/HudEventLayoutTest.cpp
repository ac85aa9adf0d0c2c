// Which layout the HUD loads while a live event runs.

#include <gtest/gtest.h>

#include <string>

#include "HudStage.h"
#include "Torvik.pb.h"
#include "ZOEvent.h"
#include "ZOEventLevel.h"
#include "ZOEventManager.h"
#include "common/JsonMap.h"

namespace hudtest {
namespace {

class HudEventLayoutTest : public HudStage {
protected:
    // Makes the event of the record the player's current one, as a loaded save would.
    void enterEvent(const std::string& record)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("ZOEventCurrency", Vrn::JsonArray(R"([{"id": "tokens"}])").node());
        set.setSection("ZOEventXp", Vrn::JsonArray(R"([{"id": "stars"}])").node());
        set.setSection("ZOEvent", Vrn::JsonArray("[" + record + "]").node());
        set.setSection("ZOEventLevel", Vrn::JsonArray("[]").node());
        Vrn::ZOEventFactory::instance().reload();
        Vrn::ZOEventLevelFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id(Vrn::JsonMap(record).getString("eventId"));
        player->eventManager().load(saved);
        ASSERT_TRUE(player->eventManager().hasActiveEvent());
    }
};

TEST_F(HudEventLayoutTest, TheEventsFullLayoutWinsOverItsEmbeddedOne)
{
    // The event's own layout: the standard one with its soft label renamed, and the event hub
    // button every event layout carries.
    std::string full = hudLayout(R"(,{"class":"button","name":"event_hub_button","image":"tile.png","width":4,"height":4})");
    full.replace(full.find("label_softcurrency"), 18, "label_eventfull");
    writeLayout("event_full.json", full);
    enterEvent(R"({"eventId": "fall", "currencyId": "tokens",
                   "eventFullHudJson": "event_full.json", "eventHudJson": "event_embedded.json"})");
    makeHud();
    EXPECT_EQ(hud->hudKind(), 2u);
    EXPECT_NE(element<Vrn::Label>("label_eventfull"), nullptr);
    EXPECT_EQ(element<Vrn::Label>("label_softcurrency"), nullptr);
}

TEST_F(HudEventLayoutTest, AnEmbeddedEventHudKeepsTheStandardLayout)
{
    enterEvent(R"({"eventId": "fall", "currencyId": "tokens",
                   "eventHudJson": "event_embedded.json"})");
    makeHud();
    EXPECT_EQ(hud->hudKind(), 1u);
    EXPECT_NE(element<Vrn::Label>("label_softcurrency"), nullptr);

    // With the layout built, the event only loads its embedded HUD: no new layout, no new load.
    Vrn::View* layout = hud->hudView();
    hud->loadHudView(true);
    EXPECT_EQ(hud->hudView(), layout);
    EXPECT_TRUE(hud->isLoaded());
    EXPECT_EQ(notes.count("loaded"), 1);

    // Without the event flag the standard layout comes back as kind 0.
    hud->loadHudView(false);
    ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    EXPECT_EQ(hud->hudKind(), 0u);
}

}  // namespace
}  // namespace hudtest
