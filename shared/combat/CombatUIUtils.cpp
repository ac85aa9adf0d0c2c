#include "combat/CombatUIUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "2d/ActionAppearance.h"
#include <boost/format.hpp>

#include "GameLogicParameters.h"
#include "HintTooltipAttach.h"
#include "HintType.h"
#include "Price.h"
#include "UIItem.h"
#include "ZOPlayer.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantLevel.h"
#include "UIJsonOverrideManager.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatStatusEffect.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/ShaderFactory.h"
#include "view/Sprite.h"
#include "view/View.h"
#include "view/VrnProgramState.h"

namespace Vrn::Combat::UIUtils {

namespace {

const char* const kBadgeName = "CombatantBadge";

// One entry of a row's property map: "child:property" with its value; the child must exist.
struct RowProperty {
    const char* key;
    std::string text;
    bool flag = false;
};

void applyRowProperty(sg::Node* row, const RowProperty& property)
{
    const std::string key = property.key;
    const std::string child = key.substr(0, key.find(':'));
    const std::string name = key.substr(key.find(':') + 1);
    auto* node = AugmentedNode::findChild<sg::Node>(row, child);
    if (!node) VRN_FAIL("No child Found when applying %s", key.c_str());
    if (name == "visible") {
        node->setVisible(property.flag);
    } else if (name == "text") {
        if (auto* label = dynamic_cast<Label*>(node)) label->setText(property.text);
    } else if (name == "image") {
        if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->loadImage(property.text, {}, 5, 0);
    }
}

int64_t ownedAmount(const Vrn::UI::Item& item)
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::getLocal();
    if (Vrn::UI::isCurrencyType(item.type)) return player->getWallet().getAmount(item.id);
    if (item.type == Vrn::UI::Item::kLoot) return player->inventoryCount("Loot", item.id);
    return 0;
}

}  // namespace

sg::Color3B colorForCombatClass(const std::string& className)
{
    if (className == "physical") return sg::Color3B(255, 0, 0);
    if (className == "tech") return sg::Color3B(15, 40, 255);
    if (className == "mystic") return sg::Color3B(148, 0, 211);
    if (className == "cosmic") return sg::Color3B(255, 127, 0);
    if (className == "science") return sg::Color3B(60, 100, 30);
    return sg::Color3B(166, 166, 166);
}

void applyCombatClassTint(sg::Node* node, const std::string& className)
{
    if (!node) return;
    const sg::Color3B color = colorForCombatClass(className);
    ShaderInfo* shader = ShaderFactory::instance().getConfig("TintColor");
    sg::GLProgram* program = shader ? shader->program() : nullptr;
    if (!program) return;
    VrnProgramState* state = VrnProgramState::create(program);
    if (!state) return;
    state->setUniformVec3("u_tintColor", sg::Vec3(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f));
    node->setGLProgramState(state);
}

void attachBadgeForCombatant(sg::Node* parent, const ProgressionCombatant& combatant)
{
    if (!parent) return;
    View* badge = nullptr;
    for (sg::Node* child : parent->getChildNodesConst()) {
        if (child->getName() != kBadgeName) continue;
        badge = dynamic_cast<View*>(child);
        if (badge) break;
    }
    if (!badge) {
        badge = View::create();
        badge->setName(kBadgeName);
        parent->attachChild(badge);
    }
    const std::string file =
        UIJson::OverrideManager::instance().getJsonFilename(kBadgeName, "tvk2p0_rarity_badge_v1.json");
    scene_ptr<View> held(badge);
    const ProgressionCombatant* shown = &combatant;
    badge->loadJsonFile(file, nullptr, [held, shown] {
        sg::Node* root = held.get();
        const int32_t tier = shown->getRarityTier() - 1;
        const std::string tierText = std::to_string(tier);
        if (auto* level = AugmentedNode::findChild<Label>(root, "level_label"))
            level->setText(std::to_string(shown->getLevelInfo().level()));
        const GameLogicParameters& icons = GameLogicParameters::instance();
        if (auto* border = AugmentedNode::findChild<Sprite>(root, "border"))
            border->setImage(icons.assetImageName("cbt_badge_border_rarity_" + tierText + "_rank_" +
                                                  std::to_string(shown->getRank())));
        if (auto* center = AugmentedNode::findChild<Sprite>(root, "center"))
            center->setImage(icons.assetImageName("cbt_badge_center_rarity_" + tierText));
    });
}

void setupRequirements(View& panel, unsigned long rowCount, const Price& price, ViewController& controller,
                       View& tooltipParent)
{
    panel.setVisible(true);
    const std::vector<Vrn::UI::Item> items = Vrn::UI::itemsForPrice(price);
    const std::string cellFile = UIJson::OverrideManager::instance().getJsonFilename(
        "HeroManagementRequirementsCell", "tvk2p0_hero_management_slider_power_up_cell.json");
    for (unsigned long i = 0; i < rowCount; ++i) {
        auto* row = AugmentedNode::getChild<View>(&panel, "requirement_" + std::to_string(i));
        row->removeAllChildNodesWithCleanup(true);
        if (i >= items.size()) continue;
        row->setVisible(true);
        const Vrn::UI::Item& item = items[i];
        const int64_t owned = ownedAmount(item);
        const bool complete = owned >= item.amount;
        boost::format ratio(LocalDataManager::getInstance().localize("GAME_RATIO"));
        // A text with fewer places than values (an untranslated token) is shown as it is.
        ratio.exceptions(boost::io::all_error_bits ^ (boost::io::too_many_args_bit | boost::io::too_few_args_bit));
        ratio % owned % item.amount;
        const std::string ratioText = ratio.str();
        row->createChildView(cellFile);
        const RowProperty properties[] = {
            {"amount_label_1:text", ratioText},  {"amount_label_1:visible", {}, complete},
            {"amount_label_2:text", ratioText},  {"amount_label_2:visible", {}, !complete},
            {"complete:visible", {}, complete}, {"go_btn:visible", {}, !complete},
            {"loot_loader:image", item.image},
        };
        for (const RowProperty& property : properties) applyRowProperty(row, property);
        auto* go = AugmentedNode::getChild<Button>(row, "go_btn");
        ViewController* host = &controller;
        View* parent = &tooltipParent;
        const HintType kind(Vrn::UI::isCurrencyType(item.type) ? "hintCurrency" : "hintMaterial");
        const std::string id = item.id;
        go->setTapAction([host, parent, go, kind, id] {
            addHintTooltipToNode(host, parent, go, kind, id, "power_cost_tooltip", false);
        });
    }
}

void updateStatusEffects(AugmentedNode& node, const Ant& ant)
{
    std::vector<const StatusEffect*> allEffects;
    for (const auto& [type, effects] : ant.getStatusEffects())
        for (const StatusEffect& effect : effects)
            if (effect.info() && !effect.info()->m_hidden) allEffects.push_back(&effect);
    std::stable_sort(allEffects.begin(), allEffects.end(),
                     [](const StatusEffect* a, const StatusEffect* b) { return a->id() < b->id(); });
    allEffects.erase(std::unique(allEffects.begin(), allEffects.end(),
                                 [](const StatusEffect* a, const StatusEffect* b) { return a->id() == b->id(); }),
                     allEffects.end());
    std::stable_sort(allEffects.begin(), allEffects.end(),
                     [](const StatusEffect* a, const StatusEffect* b) { return a->uid() < b->uid(); });

    sg::Node* root = node.asNode();
    sg::Node* icons = AugmentedNode::getChild<sg::Node>(root, "status_icons");
    for (sg::Node* child : icons->getChildNodesConst()) child->setVisible(false);
    for (size_t i = 0; i < allEffects.size(); ++i) {
        auto* slot = AugmentedNode::findChild<Sprite>(root, "status_" + std::to_string(i + 1) + "_loader");
        if (!slot) break;
        slot->setVisible(true);
        slot->loadImage(allEffects[i]->info()->m_icon, {}, 5, 0);
    }
}

void updateLifeBarColor(ProgressLinear* bar)
{
    if (!bar) return;
    const bool low = bar->getPercentage() * 0.01f < 0.3f;
    bar->setColor(low ? sg::Color3B(255, 0, 0) : sg::Color3B(0, 255, 0));
}

sg::FadeTo* createProportionalFade(int current, int target, unsigned int maxRange, float fullDuration)
{
    double ratio = std::abs(double(current) - double(target)) / double(maxRange);
    if (std::isnan(ratio)) {
        VRN_CLOG("Invalid ratio from maxRange=%d. Falling back to 0 instead.", int(maxRange));
        ratio = 0.0;
    }
    const int opacity = std::clamp(target, 0, 255);
    return sg::FadeTo::make(float(ratio * fullDuration), static_cast<uint8_t>(opacity));
}

}  // namespace Vrn::Combat::UIUtils
