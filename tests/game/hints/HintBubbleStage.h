#pragma once
// The hint bubble tests' stage: the HUD tests' headless stage with the HUD as the root screen, a
// small "tvk_hud_dialog.json" whose bubble hangs from the top of the 480 x 320 virtual screen,
// English texts of the test's choosing and a "HUDDialogue" section set from JSON text.

#include <string>

#include "../hud/HudStage.h"
#include "HUDDialogueFactory.h"
#include "HintContextModal.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "support/ConfigSections.h"
#include "view/Label.h"
#include "view/Sprite.h"

namespace hintstest {

inline const char* kBubbleLayout = R"({"view":{"children":[
    {"class":"view","name":"hud_dialog","anchor-x":0.5,"anchor-y":1,"width":40,"height":24,"children":[
        {"class":"image","name":"loader_character_thumbnail","image":"tile.png","width":8,"height":8},
        {"class":"view","name":"dialog_bubble","position-x":10,"width":20,"height":24,"children":[
            {"class":"image","name":"dialog_bubble_bg","image":"tile.png","width":20,"height":24},
            {"class":"label","name":"centered_label_description","font":"TestSans","font-size":14,
             "dynamic-text":true,"position-y":2}]},
        {"class":"button","name":"cta_btn","image":"tile.png","position-x":30,"position-y":4,"width":10,"height":10,
         "children":[{"class":"label","name":"cta_btn_label","font":"TestSans","dynamic-text":true}]}]}]}})";

inline std::string& bubbleTexts()
{
    static std::string table;
    return table;
}

class HintBubbleStage : public hudtest::HudStage {
protected:
    void SetUp() override
    {
        HudStage::SetUp();
        writeLayout(Vrn::HintContextModal::kLayoutFile, kBubbleLayout);
        texts(R"({"NUX_NEXT": {"en_US": "Next"}, "GO_ON": {"en_US": "Go on"},
                  "HELLO": {"en_US": "Hello %1%, %2%"}, "SHORT": {"en_US": "Hi"},
                  "TWO_LINES": {"en_US": "Hi\nthere"}})");
    }
    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::HUDDialogueFactory::instance().reload();
        HudStage::TearDown();
        Vrn::LocalDataManager::getInstance().reload();
    }
    // The game's texts (token to {"en_US": text}); layouts still come from the file cache.
    static void texts(const std::string& table)
    {
        bubbleTexts() = table;
        Vrn::Hooks::Registry& hooks = Vrn::Hooks::registry();
        hooks.readFile = [](std::string& out, std::string_view name) {
            if (name == "GameLocalData.json") out = bubbleTexts();
            else if (name == "EngineLocalData.json") out = "{}";
            else return Vrn::FileCacheManager::getInstance().readFile(out, name);
            return true;
        };
        hooks.platformLocale = [] { return std::vector<std::string>{"en_US", "en_US", "en", "en", "US", ""}; };
        hooks.getUserDefaultString = nullptr;
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
    }
    static void dialogues(const std::string& json)
    {
        Vrn::TestSupport::setSection("HUDDialogue", json);
        Vrn::HUDDialogueFactory::instance().reload();
    }
    static std::string labelText(Vrn::View* root, const char* name)
    {
        auto* label = root ? Vrn::AugmentedNode::findChild<Vrn::Label>(root, name) : nullptr;
        return label ? label->getText() : "<none>";
    }
    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }
    static Vrn::AugmentedNode* node(Vrn::View* root, const char* name)
    {
        return root ? Vrn::AugmentedNode::findChild<Vrn::AugmentedNode>(root, name) : nullptr;
    }
};

}  // namespace hintstest
