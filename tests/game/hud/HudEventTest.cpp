// The event HUD: embedded in the standard layout or making up the whole layout, swapped in and
// out as an event starts and ends, its floater targets, and the hub button whose content follows
// the first true predicate and is replaced (never stacked) at each refresh.

#include <gtest/gtest.h>

#include <string>

#include "DialogNotes.h"
#include "HudFloaterTargets.h"
#include "HudStage.h"
#include "ZOEvent.h"
#include "ZOEventManager.h"
#include "model/Wallet.h"
#include "Torvik.pb.h"

namespace hudtest {
namespace {

using Vrn::TestSupport::failure;
namespace Targets = Vrn::HudFloaterTargets;

// A note whose type name an event lists as a refresh message.
struct HubRefreshProbeNote {};

const char* const kLoader = R"(,{"class":"view","name":"event_hud_loader","width":64,"height":64})";
const char* const kEventParts = R"(
    {"class":"label","name":"label_event_currency","text":"","font":"TestSans","width":20,"height":8},
    {"class":"button","name":"event_hub_button","image":"tile.png","position-x":2,"position-y":2,"width":8,"height":8},
    {"class":"view","name":"event_left","width":4,"height":4})";

class HudEventTest : public HudStage {
protected:
    void SetUp() override
    {
        // The player's wallet knows the event currency.
        Vrn::Wallet::getCurrencyTypes().setTypes(
            {{"regular", 0}, {"premium", 1}, {"bronze", 2}, {"silver", 3}, {"gold", 4}, {"event", 5}});
        HudStage::SetUp();
        writeLayout(Vrn::HudController::kLayoutFile, hudLayout(kLoader));
        writeLayout("event_embedded.json", std::string(R"({"view":{"children":[)") + kEventParts + "]}}");
        writeLayout("event_full.json", hudLayout(std::string(",") + kEventParts));
        writeLayout("hub_hidden.json", R"({"view":{"children":[{"class":"view","name":"hidden_marker"}]}})");
        writeLayout("hub_shown.json", R"({"view":{"children":[
            {"class":"view","name":"event_xp_icon","width":4,"height":4},
            {"class":"label","name":"label_event_level","text":"x","font":"TestSans","width":8,"height":8}]}})");
        notes.follow<Vrn::ShowEventHubNote>("eventHub");
    }
    void TearDown() override
    {
        Targets::restoreStandard();
        HudStage::TearDown();
    }
    // Makes the event with the layout keys current for the player.
    void startEvent(const std::string& layoutKeys)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("ZOEvent", Vrn::JsonArray(R"([{"eventId": "fest", )" + layoutKeys + R"(,
            "hudButtonJson": ["hub_hidden.json", "hub_shown.json"],
            "showHudButtonPredicate": ["false", "true"],
            "predicateEvalMessage": ["HubRefreshProbeNote"]}])").node());
        set.setSection("ZOEventCurrency", Vrn::JsonArray(R"([{"id": "tokens"}])").node());
        Vrn::ZOEventFactory::instance().reload();
        KestrinMessages::ZOEventManager saved;
        saved.set_current_event_id("fest");
        player->eventManager().load(saved);
    }
    static void post(const auto& note) { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(note); }
    Vrn::Button* hubButton() const { return element<Vrn::Button>("event_hub_button"); }
    // The views the HUD put into the hub button.
    int hubContents() const
    {
        int n = 0;
        for (sg::Node* child : hubButton()->getChildNodesConst()) n += dynamic_cast<Vrn::View*>(child) != nullptr;
        return n;
    }
    bool hubLoaded() const { return hud->eventXpIcon() != nullptr; }
};

TEST_F(HudEventTest, EmbeddedEventHudSwapsInAndOutOfTheStandardLayout)
{
    makeHud();
    Vrn::View* layout = hud->hudView();
    auto* loader = element("event_hud_loader");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(Targets::eventCurrency(), "hud_voucher_floater_target");

    startEvent(R"("eventHudJson": "event_embedded.json")");
    post(Vrn::StartEventNote{"fest"});
    ASSERT_TRUE(waitFor([&] { return hubLoaded(); }));
    EXPECT_EQ(hud->hudView(), layout) << "the standard layout stays";
    EXPECT_EQ(hud->hudKind(), 1u);
    EXPECT_EQ(loader->getAugmentedName(), "event_hud_loader");
    EXPECT_NE(hud->eventCurrencyLabel(), nullptr);
    EXPECT_EQ(Targets::eventCurrency(), "event_currency_icon");
    EXPECT_EQ(Targets::eventXp(), "event_xp_icon");
    // The first pair whose predicate holds chose the hub's layout.
    EXPECT_EQ(element("hidden_marker"), nullptr);
    EXPECT_EQ(hud->eventLevelLabel()->getText(), "0");

    post(Vrn::EventEndedNote{"fest"});
    EXPECT_TRUE(loader->getChildNodesConst().empty()) << "no old event HUD left on screen";
    EXPECT_EQ(element<Vrn::Button>("event_hub_button"), nullptr);
    EXPECT_EQ(hud->eventXpIcon(), nullptr);
    EXPECT_EQ(hud->eventCurrencyLabel(), nullptr);
    EXPECT_EQ(Targets::eventCurrency(), "hud_voucher_floater_target");
    EXPECT_EQ(Targets::eventXp(), "hud_xpbar_floater_target");
    EXPECT_EQ(hud->hudView(), layout);

    // Started again: one event HUD, not two.
    post(Vrn::StartEventNote{"fest"});
    ASSERT_TRUE(waitFor([&] { return hubLoaded(); }));
    EXPECT_EQ(loader->getChildNodesConst().size(), 3u) << "one copy of the event HUD's three entries";
}

TEST_F(HudEventTest, HubRefreshReplacesItsContentAndStopsWithTheEventHud)
{
    makeHud();
    startEvent(R"("eventHudJson": "event_embedded.json")");
    post(Vrn::StartEventNote{"fest"});
    ASSERT_TRUE(waitFor([&] { return hubLoaded(); }));
    const Vrn::scene_ptr<Vrn::View> first(hud->eventHubContent());

    // A message the event lists refreshes the hub: the new content takes the old one's place.
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(HubRefreshProbeNote{});
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(HubRefreshProbeNote{});
    ASSERT_TRUE(waitFor([&] { return hubLoaded(); }));
    EXPECT_EQ(hubContents(), 1);
    EXPECT_NE(hud->eventHubContent(), first.get());
    EXPECT_EQ(first->getParentNode(), nullptr);

    // Its tap is tracked and asks for the hub.
    tap(hubButton());
    EXPECT_EQ(notes.count("eventHub"), 1);

    // Once the event HUD is gone the message refreshes nothing.
    post(Vrn::EventEndedNote{"fest"});
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(HubRefreshProbeNote{});
    EXPECT_EQ(hud->eventHubContent(), nullptr);
}

TEST_F(HudEventTest, FullEventLayoutIsReplacedByTheStandardOneWhenTheEventEnds)
{
    startEvent(R"("eventHudJson": "event_embedded.json", "eventFullHudJson": "event_full.json")");
    makeHud();
    EXPECT_EQ(hud->hudKind(), 2u) << "the full layout wins";
    ASSERT_TRUE(waitFor([&] { return hubLoaded(); }));
    const Vrn::scene_ptr<Vrn::View> eventLayout(hud->hudView());
    EXPECT_EQ(Targets::eventCurrency(), "event_currency_icon");

    post(Vrn::EventEndedNote{"fest"});
    ASSERT_TRUE(waitFor([&] { return hud->isLoaded(); }));
    EXPECT_EQ(hud->hudKind(), 0u);
    EXPECT_EQ(eventLayout->getParentNode(), nullptr) << "the event layout was taken off the screen";
    EXPECT_EQ(element("label_event_currency"), nullptr);
    EXPECT_EQ(hubButton(), nullptr);
    EXPECT_EQ(Targets::eventCurrency(), "hud_voucher_floater_target");
    EXPECT_EQ(Targets::eventXp(), "hud_xpbar_floater_target");
}

TEST_F(HudEventTest, HubRefreshWithoutItsButtonIsFatal)
{
    makeHud();
    startEvent(R"("eventHudJson": "event_embedded.json")");
    EXPECT_EQ(failure([&] { hud->refreshEventHubButton(""); }), "Child 'event_hub_button' not found");
}

}  // namespace
}  // namespace hudtest
