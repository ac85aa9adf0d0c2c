// The tooltip over each combatant in the arena's headless battle: made by the game's tooltip
// factory, it follows the runner's damage, heal, energy and status-effect notes about its own
// combatant, floats the amounts, and copes with a combatant that has no energy at all.

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ArenaSceneFixture.h"
#include "CombatHudStage.h"
#include "ZOTooltipFactory.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatAntTooltip.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatProc.h"
#include "combat/CombatStatusEffect.h"
#include "common/Scene/IsoMath.h"
#include "deco/TooltipDetails.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace {

using namespace Vrn::Combat;
using Vrn::AugmentedNode;

class AntTooltipTest : public arenatest::ArenaSceneFixture {
protected:
    void SetUp() override
    {
        ArenaSceneFixture::SetUp();
        // The arena downloads the default set's layouts; the goon has no energy at all.
        const char* shipped[] = {"tvk2p0_combat_hud_portrait.json", "tvk2p0_combat_life_tooltip.json",
                                 "tvk2p0_combat_life_tooltip_text.json"};
        for (size_t i = 0; i < std::size(kLayouts); ++i) {
            const std::string text = combathudtest::shippedLayout(shipped[i]);
            arenatest::assetHost().set(kLayouts[i], {200, text, "\"" + Vrn::StringUtils::md5Hex(text) + "\"", 0});
        }
        viewtest::writePng("combat_bar_fill.png", 8, 4, 255, 255, 255);
        viewtest::writePng("icon_tooltip_burn.png", 4, 4, 250, 120, 0);
        records.combatant("goon", 10, 40, 5, "punch", 0);
        start();
    }
    void TearDown() override
    {
        for (auto& tooltip : tooltips) tooltip->detachFromParentWithCleanup(true);
        tooltips.clear();
        ArenaSceneFixture::TearDown();
    }

    Ant& ant(int64_t uid) { return battle->runner()->combatantAt(uid); }
    // The game's tooltip for the combatant's actor, as the arena's tooltip layer asks for it.
    AntTooltip& tooltipOf(int64_t uid)
    {
        AntActor* actor = ant(uid).getActor().get();
        Vrn::TooltipDetails details;
        actor->tooltipInfo(details, false);
        Vrn::ZOTooltipFactory factory;
        auto* made = dynamic_cast<AntTooltip*>(factory.createTooltip(actor, details));
        EXPECT_NE(made, nullptr);
        tooltips.emplace_back(made);
        scene->attachChild(made);
        return *made;
    }
    static Vrn::ProgressLinear& bar(AntTooltip& tooltip, const char* name)
    {
        return *AugmentedNode::getChild<Vrn::ProgressLinear>(tooltip.getView(), name);
    }
    static Vrn::View& numbers(AntTooltip& tooltip)
    {
        return *AugmentedNode::getChild<Vrn::View>(tooltip.getView(), "scrollable");
    }
    // The labels shown in the newest floating number, and its amount.
    static std::vector<std::string> shownLabels(AntTooltip& tooltip, std::string& amount)
    {
        std::vector<std::string> shown;
        sg::Node* text = numbers(tooltip).getChildNodesConst().back();
        for (const char* name : {"label_heal", "label_critical", "label_ineffective", "label_effective",
                                 "label_crit_damage", "label_normal_damage"}) {
            auto* label = AugmentedNode::getChild<sg::Node>(text, name);
            if (!label->isVisible()) continue;
            shown.emplace_back(name);
            if (auto* withText = dynamic_cast<Vrn::Label*>(label); withText && !withText->getText().empty())
                amount = withText->getText();
        }
        return shown;
    }
    // The colour drawn near the filled end of the tooltip's life bar.
    std::vector<int> lifeColour(AntTooltip& tooltip)
    {
        Vrn::View* view = tooltip.getView();
        sg::Node* parent = view->getParentNode();
        view->retain();
        view->detachFromParentWithCleanup(false);
        Vrn::ProgressLinear& life = bar(tooltip, "life_fill");
        const std::vector<int> colour = drawnColour(view, life, sg::Vec2(2.0f, life.getContentSize().height / 2));
        parent->attachChild(view);
        view->release();
        return colour;
    }

    std::vector<Vrn::scene_ptr<AntTooltip>> tooltips;
};

TEST_F(AntTooltipTest, FollowsDamageHealsAndStatusEffectsOfItsOwnCombatantOnly)
{
    AntTooltip& heroTip = tooltipOf(hero);
    AntTooltip& goonTip = tooltipOf(goon);
    ASSERT_TRUE(goonTip.getView()->isVisible());
    EXPECT_EQ(bar(goonTip, "life_fill").getPercentage(), 100.0f);
    EXPECT_FALSE(AugmentedNode::getChild<sg::Node>(heroTip.getView(), "ult_frame")->isVisible())
        << "the scripted hero has no ultimate";

    // The runner takes the goon from 40 to 20: its bar runs to 50 %, still green, and 20 floats.
    Runner& runner = *battle->runner();
    runner.setHealthFraction(ant(goon), 0.5f);
    ASSERT_EQ(numbers(goonTip).getChildNodesConst().size(), 1u);
    std::string amount;
    EXPECT_EQ(shownLabels(goonTip, amount), std::vector<std::string>{"label_normal_damage"});
    EXPECT_EQ(amount, "20");
    EXPECT_TRUE(numbers(heroTip).getChildNodesConst().empty());
    EXPECT_EQ(bar(heroTip, "life_fill").getPercentage(), 100.0f);
    frames(0.6f);
    EXPECT_NEAR(bar(goonTip, "life_fill").getPercentage(), 50.0f, 0.01f);

    // 50 -> 25 keeps green (tinted from 50); the heal back to 50 starts from 25: red.
    runner.setHealthFraction(ant(goon), 0.25f);
    frames(0.6f);
    EXPECT_EQ(lifeColour(goonTip), (std::vector<int>{0, 255, 0}));
    runner.setHealthFraction(ant(goon), 0.5f);
    EXPECT_EQ(lifeColour(goonTip), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(shownLabels(goonTip, amount), std::vector<std::string>{"label_heal"});
    EXPECT_EQ(amount, "10");
    frames(1.2f);
    EXPECT_TRUE(numbers(goonTip).getChildNodesConst().empty()) << "numbers remove themselves";

    // A burn lands on the goon: its first icon slot shows, the hero's stays empty.
    Vrn::TestSupport::setSection("CombatStatusEffect", R"({"burn": {"id": "burn", "type": "dot", "icon": "icon_tooltip_burn.png"}})");
    StatusEffectInfoFactory::instance().reload();
    static ProcInfo proc;
    proc.m_id = "burn";
    proc.m_statusEffectId = "burn";
    proc.m_duration = 2;
    proc.m_multiplier = 1.0f;
    ant(goon).addStatusEffect(StatusEffect(hero, &proc, 1, 1.0f));
    arenatest::centre().post(UI::StatusEffectChanged{&ant(goon), ant(goon).getStatusEffects().begin()->second.front().info(), 1, true});
    EXPECT_TRUE(AugmentedNode::getChild<Vrn::Sprite>(goonTip.getView(), "status_1_loader")->isVisible());
    EXPECT_FALSE(AugmentedNode::getChild<Vrn::Sprite>(heroTip.getView(), "status_1_loader")->isVisible());
}

TEST_F(AntTooltipTest, ACombatantWithoutEnergyShowsAnEmptyUltimateBarAndNoNumber)
{
    AntTooltip& goonTip = tooltipOf(goon);
    AntTooltip& heroTip = tooltipOf(hero);
    ASSERT_EQ(ant(goon).getMaxEnergy(), 0);
    // The runner reports every attacker's energy, this one's included.
    EXPECT_NO_THROW(arenatest::centre().post(UI::MeterChanged(&ant(goon), MeterChangeType::Energy, 0, 0, 0, Effectiveness::Normal)));
    EXPECT_EQ(bar(goonTip, "ult_fill").getPercentage(), 0.0f);
    EXPECT_TRUE(numbers(goonTip).getChildNodesConst().empty());

    // Energy moves the bar at once and floats nothing.
    battle->runner()->setEnergyFraction(ant(hero), 0.5f);
    EXPECT_FLOAT_EQ(bar(heroTip, "ult_fill").getPercentage(), 50.0f);
    EXPECT_TRUE(numbers(heroTip).getChildNodesConst().empty());
}

TEST_F(AntTooltipTest, HitsShowTheirMarksAndNumbersArriveOneAfterAnother)
{
    AntTooltip& goonTip = tooltipOf(goon);
    const Ant& target = ant(goon);
    struct Case {
        bool critical;
        Effectiveness effectiveness;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {true, Effectiveness::Effective, {"label_critical", "label_effective", "label_crit_damage"}},
        {false, Effectiveness::Ineffective, {"label_ineffective", "label_normal_damage"}},
        {false, Effectiveness::Normal, {"label_normal_damage"}},
    };
    // Three hits in one frame, 50 points each (30 taken, 20 beyond the meter).
    for (const Case& c : cases) {
        arenatest::centre().post(UI::MeterChanged(&target, MeterChangeType::Damage, 40, 10, 40, 20, c.critical, c.effectiveness));
        std::string amount;
        EXPECT_EQ(shownLabels(goonTip, amount), c.labels);
        EXPECT_EQ(amount, "50");
    }
    const std::vector<sg::Node*> texts = numbers(goonTip).getChildNodesConst();
    ASSERT_EQ(texts.size(), 3u);
    frames(0.1f);
    EXPECT_GT(texts[0]->getOpacity(), 0);
    EXPECT_EQ(texts[2]->getOpacity(), 0) << "the third starts after 0.15 s";
    frames(0.1f);
    EXPECT_GT(texts[2]->getOpacity(), 0);
}

TEST_F(AntTooltipTest, StandsOverItsActor)
{
    AntTooltip& goonTip = tooltipOf(goon);
    const AntActor& actor = *ant(goon).getActor();
    goonTip.updatePosition();
    const sg::Vec3 base = Vrn::playSpaceTo3D(actor.getPosition(), 0.0f);
    const sg::Vec3 at = goonTip.getPosition3D();
    EXPECT_FLOAT_EQ(at.x, base.x);
    EXPECT_FLOAT_EQ(at.z, base.z);
    EXPECT_FLOAT_EQ(at.y, base.y + actor.getTooltipOffset3DY() + goonTip.getDetails().height +
                              goonTip.getDetails().heightOffset);
}

}  // namespace
