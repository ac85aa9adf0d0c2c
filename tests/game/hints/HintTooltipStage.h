#pragma once
// The tooltip tests' stage: the hint bubble stage (HUD stage, texts, file-cache layouts) with a
// local player on one campus holding premium currency, the currency catalogue, one material
// ("book") whose hints are configured as overrides, small tooltip, info and row layouts, and a
// host screen that records the hints chosen from its tooltips. The host's 64 x 64 view holds
// three buttons at the middle height: one left, one at exactly half the width, one right.

#include <memory>
#include <string>
#include <vector>

#include "HintBubbleStage.h"
#include "HintOverrideManager.h"
#include "HintTooltipDelegate.h"
#include "HintTooltipView.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ZOCurrencies.h"
#include "ZOPlayer.h"
#include "base/EventDispatcher.h"
#include "base/Touch.h"
#include "core/ActionPerformer.h"
#include "model/PlayerLevelManager.h"
#include "view/Button.h"
#include "view/TableView.h"

namespace hintstest {

// Tooltip 30 x 20 points; its list's top edge 4 below its top; background hung from the top.
inline const char* kTooltipLayout = R"({"view":{"width":30,"height":20,"children":[
    {"class":"image","name":"modal_glass_bkg","image":"tipbg.png","position-y":20,"anchor-y":1,"width":30,"height":20},
    {"class":"view","name":"frame_direction_left","width":30,"height":20,"children":[
        {"class":"image","name":"caret_left","image":"tile.png","position-x":-4,"position-y":14,"width":4,"height":4}]},
    {"class":"view","name":"frame_direction_right","width":30,"height":20,"children":[
        {"class":"image","name":"caret_right","image":"tile.png","position-x":30,"position-y":14,"width":4,"height":4}]},
    {"class":"view","name":"frame","width":30,"height":20},
    {"class":"label","name":"title_label","font":"TestSans","dynamic-text":true,"position-y":18},
    {"class":"label","name":"quantity_label","font":"TestSans","dynamic-text":true,"position-x":20,"position-y":18},
    {"class":"label","name":"no_hints_label","font":"TestSans","dynamic-text":true,"position-y":10},
    {"class":"table-view","name":"mission_loader","position-y":16,"anchor-y":1,"width":30,"height":10},
    {"class":"image","name":"scroll_btm","image":"tile.png","width":30,"height":1},
    {"class":"view","name":"buy_view","width":30,"height":8,"children":[
        {"class":"button","name":"gold_btn","image":"tile.png","width":30,"height":8,"children":[
            {"class":"image","name":"currency_icon","image":"tile.png","width":4,"height":4},
            {"class":"label","name":"coin_amnt_label","font":"TestSans","dynamic-text":true}]}]}]}})";

inline const char* kInfoLayout = R"({"view":{"width":30,"height":20,"children":[
    {"class":"view","name":"frame_direction_left","width":30,"height":20},
    {"class":"view","name":"frame_direction_right","width":30,"height":20},
    {"class":"view","name":"frame","width":30,"height":20},
    {"class":"label","name":"title_label","font":"TestSans","dynamic-text":true},
    {"class":"label","name":"label_text","font":"TestSans","dynamic-text":true}]}})";

inline const char* kRowLayout = R"({"view":{"width":194,"height":44,"children":[
    {"class":"image","name":"material_loader","image":"tile.png","width":8,"height":8},
    {"class":"image","name":"material_shadow","image":"tile.png","width":8,"height":8},
    {"class":"image","name":"materials_frame","image":"tile.png","width":8,"height":8},
    {"class":"image","name":"loader_character_portrait","image":"tile.png","width":8,"height":8},
    {"class":"image","name":"tvk_character_portrait_frame_noshadow","image":"tile.png","width":8,"height":8},
    {"class":"label","name":"mission_label","font":"TestSans","dynamic-text":true},
    {"class":"button","name":"green_btn","image":"tile.png","position-x":20,"width":8,"height":8}]}})";

inline const char* kHostLayout = R"({"view":{"width":64,"height":64,"children":[
    {"class":"button","name":"left_btn","image":"tile.png","position-x":4,"position-y":50,"width":8,"height":8},
    {"class":"button","name":"half_btn","image":"tile.png","position-x":32,"position-y":50,"width":8,"height":8},
    {"class":"button","name":"right_btn","image":"tile.png","position-x":50,"position-y":50,"width":8,"height":8}]}})";

// A screen that hosts tooltips and records the hints chosen from them.
class TooltipHost : public Vrn::ViewController, public Vrn::HintTooltipDelegate {
public:
    void onHintSelected(const std::shared_ptr<Vrn::Hint>& hint) override { selected.push_back(hint->m_text); }
    std::vector<std::string> selected;
};

inline std::vector<std::string>& tooltipActions()
{
    static std::vector<std::string> log;
    return log;
}

class HintTooltipStage : public HintBubbleStage {
protected:
    void SetUp() override
    {
        HintBubbleStage::SetUp();
        texts(R"({"BOOK": {"en_US": "Book"}, "NO_BOOK": {"en_US": "Nobody has books"},
                  "HINT_GENERIC_NO_SOURCES": {"en_US": "Nowhere"}})");
        viewtest::writePng("tipbg.png", 8, 8, 0, 0, 255);
        writeLayout(Vrn::HintTooltipView::kLayoutFile, kTooltipLayout);
        writeLayout(Vrn::HintTooltipView::kInfoLayoutFile, kInfoLayout);
        writeLayout(Vrn::HintTooltipView::kCellLayoutFile, kRowLayout);
        writeLayout("tvk_tooltip_host.json", kHostLayout);
        tooltipActions().clear();
        Vrn::ActionPerformer::addActions(
            {{"tooltipGo", [](const std::string& argument) { tooltipActions().push_back(argument); }}});

        Vrn::TestSupport::setSection("CurrencyThreshold", R"([{"amount": 100}])");
        Vrn::TestSupport::setSection("ShardThreshold", R"([{"amount": 10}])");
        Vrn::ZOCurrencies::instance().init();
        Vrn::TestSupport::setSection(
            "LootItem", R"([{"lootId": "book", "local:friendlyName": "BOOK", "local:noSourcesReason": "NO_BOOK"}])");
        Vrn::LootFactory::instance().reload();
        overrides(R"([
            {"overrideId": "book", "hintText": "Library", "action": "tooltipGo", "actionParam": "library", "priority": 1},
            {"overrideId": "book", "hintText": "Shop", "action": "tooltipGo", "actionParam": "shop", "priority": 2},
            {"overrideId": "two", "hintText": "A", "action": "tooltipGo"},
            {"overrideId": "two", "hintText": "B", "action": "tooltipGo"},
            {"overrideId": "three", "hintText": "A", "action": "tooltipGo"},
            {"overrideId": "three", "hintText": "B", "action": "tooltipGo"},
            {"overrideId": "three", "hintText": "C", "action": "tooltipGo"}])");

        Vrn::PlayerLevelManager::getInstance().buildLevels(Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}])"),
                                                          Vrn::JsonArray("[]"));
        local = std::make_shared<Vrn::ZOPlayer>();
        KestrinMessages::Player document;
        document.set_level(1);
        document.MutableExtension(KestrinMessages::zo_player)->add_campuses()->set_map_id("default");
        Vrn::Player::setCurrentPlayer(local);
        local->loadValues(document);
        local->getWallet().earn(Vrn::WalletPrice("premium", 10));

        dispatcher()->setDispatchEnabled(true);
        host = std::make_shared<TooltipHost>();
        host->setName("TooltipHost");
        host->loadView("tvk_tooltip_host.json");
        manager().pushViewController(host, false);
        ASSERT_TRUE(waitFor([&] { return button("left_btn") != nullptr; }));
        host->getView()->setPositionXY(0.0f, 0.0f);
    }
    void TearDown() override
    {
        manager().reset();
        host.reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        local.reset();
        overrides("[]");
        HintBubbleStage::TearDown();
    }
    static void overrides(const std::string& json)
    {
        Vrn::TestSupport::setSection("HintOverrides", json);
        Vrn::HintOverrideManager::instance().load();
    }
    static sg::EventDispatcher* dispatcher() { return sg::Director::getInstance()->getEventDispatcher(); }
    Vrn::Button* button(const char* name) const
    {
        return Vrn::AugmentedNode::findChild<Vrn::Button>(host->getView(), name);
    }
    // The tooltip named "hintTooltip" in the host's view, depth first.
    Vrn::HintTooltipView* openTooltip() const
    {
        std::vector<Vrn::HintTooltipView*> tooltips;
        Vrn::AugmentedNode::collectChildren(host->getView(), tooltips);
        for (Vrn::HintTooltipView* tooltip : tooltips)
            if (tooltip->getName() == "hintTooltip") return tooltip;
        return nullptr;
    }
    sg::Node* marker(sg::Node* root) const { return root ? root->findChildByName("hintThrobber") : nullptr; }
    // One finger down and up at a point of the scene, through the director's dispatcher.
    void touch(const sg::Vec2& at)
    {
        sg::Touch* finger = touchAt(at);
        for (const auto phase : {sg::EventTouch::Phase::Began, sg::EventTouch::Phase::Ended}) {
            sg::EventTouch event;
            event.setPhase(phase);
            event.addTouch(finger);
            dispatcher()->dispatchEvent(&event);
        }
    }
    // The world bounds of a node.
    static sg::Rect world(sg::Node* node)
    {
        const sg::Size size = node->getContentSize();
        const sg::Vec2 lower = node->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f));
        const sg::Vec2 upper = node->nodePointToWorldSpace(sg::Vec2(size.width, size.height));
        return sg::Rect(lower.x, lower.y, upper.x - lower.x, upper.y - lower.y);
    }

    std::shared_ptr<Vrn::ZOPlayer> local;
    std::shared_ptr<TooltipHost> host;
};

}  // namespace hintstest
