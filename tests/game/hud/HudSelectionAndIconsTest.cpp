// The back key ending the play area's selection, the character finder's icon by whether hangouts
// run, and the storage drawer opening for items that fly into storage.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DooberTypes.h"
#include "FloatEventInfo.h"
#include "HudStage.h"
#include "HudStorageDrawer.h"
#include "ZOGenericModal.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/SelectionCursor.h"
#include "deco/TargetRequester.h"
#include "view/Sprite.h"

namespace hudtest {
namespace {

constexpr int kBackKey = 6;

// A play area that can run a selection, as one set up by its engine does.
class SelectingArea : public HudArea {
public:
    explicit SelectingArea(Vrn::Campus* campus) : HudArea(campus)
    {
        m_selectionCursor = std::make_unique<Vrn::SelectionCursor>(this);
    }
};

struct RecordingRequester : Vrn::TargetRequester {
    void targetChosen(Vrn::Placeable*) override { calls.push_back("chosen"); }
    void targetCancelled() override { calls.push_back("cancelled"); }
    std::vector<std::string> calls;
};

class HudSelectionAndIconsTest : public HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        area->release();
        area = new SelectingArea(campus.get());
    }
    void TearDown() override
    {
        manager().setQueuePaused(false);
        HudStage::TearDown();
    }
    static void hangouts(const std::string& json)
    {
        Vrn::ConfigurationSet::getInstance().setSection("HangoutsParameters", Vrn::JsonMap(json).node());
    }
    // The file name of the finder's icon.
    std::string finderIcon() const
    {
        const std::string path =
            Vrn::AugmentedNode::findChild<Vrn::Sprite>(element("tvk_chracter_finder"), "icon_finder")->getImagePath();
        return path.substr(path.find_last_of('/') + 1);
    }
};

TEST_F(HudSelectionAndIconsTest, TheBackKeyCancelsASelectionBeforeItAsksToExit)
{
    makeHud();
    RecordingRequester requester;
    area->setTargetMode(true, Vrn::TargetNeededNotification{&requester, {}});
    run(0.5f);
    ASSERT_TRUE(hud->isHidden()) << "a selection hides the HUD";

    manager().onKeyReleased(kBackKey, nullptr);
    EXPECT_EQ(requester.calls, (std::vector<std::string>{"cancelled"}));
    EXPECT_FALSE(area->isTargetMode());
    EXPECT_FALSE(area->getSelectionCursor()->isPicking());
    EXPECT_FALSE(hud->isHidden()) << "the HUD comes back with the end of the selection";
    EXPECT_TRUE(manager().getViewControllers().empty()) << "no exit prompt while a selection ran";

    manager().onKeyReleased(kBackKey, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Vrn::ZOGenericModal>(manager().getTopViewController()), nullptr);
    EXPECT_EQ(requester.calls.size(), 1u);
}

TEST_F(HudSelectionAndIconsTest, TheFinderShowsWhetherHangoutsRun)
{
    struct Case {
        const char* what;
        const char* parameters;
        const char* icon;
    } cases[] = {
        {"enabled", R"({"hangoutsEnabledPredicate": "true", "hangoutsEnabledHudIcon": "on.png",
                        "hangoutsDisabledHudIcon": "off.png"})", "on.png"},
        {"predicate false", R"({"hangoutsEnabledPredicate": "false", "hangoutsEnabledHudIcon": "on.png",
                                "hangoutsDisabledHudIcon": "off.png"})", "off.png"},
        {"no predicate", R"({"hangoutsEnabledHudIcon": "on.png", "hangoutsDisabledHudIcon": "off.png"})", "off.png"},
        {"enabled without an icon", R"({"hangoutsEnabledPredicate": "true", "hangoutsDisabledHudIcon": "off.png"})",
         "invisible.png"},
    };
    viewtest::writePng("on.png", 6, 6, 0, 255, 0);
    viewtest::writePng("off.png", 6, 6, 255, 0, 0);
    for (const Case& c : cases) {
        hangouts(c.parameters);
        makeHud();
        EXPECT_EQ(finderIcon(), c.icon) << c.what;
        manager().reset();
        hud.reset();
    }
}

TEST_F(HudSelectionAndIconsTest, AnItemFlyingIntoStorageOpensTheStorageDrawer)
{
    makeHud();
    Vrn::HudStorageDrawer* drawer = hud->storageDrawer();
    ASSERT_NE(drawer, nullptr);
    Vrn::FloatEventInfo drop;
    drop.icon = "tile.png";
    for (Vrn::FloaterType kind : {Vrn::FloaterType::SoftCurrency, Vrn::FloaterType::Stamina}) {
        drop.type = uint32_t(kind);
        hud->floaterTarget(drop);
    }
    EXPECT_FALSE(drawer->isOpen()) << "other kinds leave it shut";
    drop.type = uint32_t(Vrn::FloaterType::Inventory);
    hud->floaterTarget(drop);
    EXPECT_TRUE(drawer->isOpen());
}

}  // namespace
}  // namespace hudtest
