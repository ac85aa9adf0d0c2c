// The arena HUD's portraits of the player's team (made at the player's intro), the active
// attacker's mark, meters and misses forwarded to them, and the floating status texts.

#include <sstream>
#include <string>

#include "combat/CombatArena.h"
#include "combat/CombatArenaHudPortrait.h"
#include "combat/CombatArenaHudVC.h"
#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"
#include "combat/CombatRunner.h"
#include "common/CheckedAt.h"
#include "common/DLog.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/View.h"

namespace Vrn::Combat::UI {

namespace {

constexpr const char* kFloatingFont = "GothamNarrow-UltraItalic";
constexpr float kFloatingFontSize = 14.0f;
constexpr int kCentred = 1;

}  // namespace

ArenaHudPortrait* ArenaHudVC::portraitFor(const Ant& combatant) const
{
    if (combatant.getTeam() != Team::Team0) return nullptr;
    const auto found = m_mappedPortraits.find(combatant.getUid());
    if (found == m_mappedPortraits.end())
        VRN_INVALID_KEY("m_mappedPortraits", "combatant.getUid()", std::to_string(combatant.getUid()));
    return found->second.get();
}

void ArenaHudVC::onPlayerIntro()
{
    if (!m_mappedPortraits.empty()) VRN_FAIL("Portraits are already mapped.");
    View* container = AugmentedNode::getChild<View>(getView(), "health_containers");
    const float spacing = ArenaHudPortrait::layoutSize().width;
    Runner* current = runner();
    const bool ultimates = current && current->arenaInfo() && current->arenaInfo()->m_ultimatesEnabled;

    const auto forEachHero = [current](const auto& visit) {
        if (!current) return;
        for (const auto& [uid, slot] : current->slots())
            if (slot.combatant && slot.combatant->getTeam() == Team::Team0) visit(*slot.combatant);
    };
    int heroes = 0;
    forEachHero([&heroes](const Ant&) { ++heroes; });
    const sg::Size& size = container->getContentSize();
    sg::Vec2 at(size.width / 2.0f - float(heroes - 1) / 2.0f * spacing, size.height / 2.0f);
    forEachHero([&](const Ant& hero) {
        scene_ptr<ArenaHudPortrait> portrait = ArenaHudPortrait::create(hero, ultimates);
        if (portrait) {
            portrait->setPortraitImage(hero.getPortrait());
            portrait->setAnchor(sg::Vec2(0.5f, 0.5f));
            portrait->setPositionFromVec2(at);
            portrait->setAugmentedName(hero.getId());
            container->attachChild(portrait.get());
            m_mappedPortraits.emplace(hero.getUid(), portrait);
        }
        at.x += spacing;
    });
    if (m_mappedPortraits.empty()) VRN_FAIL("Failed to initialize portraits.");
}

void ArenaHudVC::onActiveAttackerChanged(const ActiveAttackerChanged& note)
{
    if (m_activePortrait) {
        m_activePortrait->setSelected(false);
        m_activePortrait.reset();
    }
    const Ant* combatant = note.turn ? note.turn->combatant : nullptr;
    if (!combatant || combatant->getTeam() == Team::Team1) return;
    m_activePortrait = portraitFor(*combatant);
    if (m_activePortrait) m_activePortrait->setSelected(true);
}

void ArenaHudVC::onProcFailed(const ProcFailed& note)
{
    if (!note.combatant) return;
    if (ArenaHudPortrait* portrait = portraitFor(*note.combatant)) portrait->showMiss();
}

void ArenaHudVC::updatePortraitMeter(const MeterChanged& note)
{
    if (!note.combatant) return;
    if (ArenaHudPortrait* portrait = portraitFor(*note.combatant))
        portrait->updateMeter(note.type, note.oldValue, note.newValue, note.maxValue);
}

void ArenaHudVC::onMeterChanged(const MeterChanged& note) { updatePortraitMeter(note); }

void ArenaHudVC::onMeterChangeTicked(const MeterChangeTicked& note) { updatePortraitMeter(note); }

void ArenaHudVC::onStatusEffectChanged(const StatusEffectChanged& note)
{
    std::ostringstream text;
    text << note;
    showFloatingText(text.str(), getView(), note.added ? sg::Color3B(255, 0, 0) : sg::Color3B(0, 0, 0));
}

void ArenaHudVC::showFloatingText(const std::string& text, View* parent, const sg::Color3B& color)
{
    int shown = 0;
    for (const sg::Node* child : parent->getChildNodesConst())
        if (child->getTag() == kFloatingTextTag) ++shown;
    const float delay = 0.1f * float(shown);
    const sg::Size& area = parent->getContentSize();

    scene_ptr<Label> label = Label::createWithDimensions(text, kFloatingFont, sg::Size(area.width - 100.0f, 50.0f),
                                                         kCentred, kFloatingFontSize, 0);
    // Without its face the text is left out rather than failing the battle.
    if (!label) {
        VRN_LOG_WARN("No floating text in font %s", kFloatingFont);
        return;
    }
    label->setFontColor(color);
    label->setStrokeColor(sg::Color3B(255, 255, 255));
    label->setStrokeThickness(1.0f);
    label->setAnchor(sg::Vec2(0.0f, 0.0f));
    label->setPositionFromVec2(sg::Vec2(50.0f, 25.0f));
    label->setVisible(false);
    label->runNodeAction(sg::Sequence::make(
        sg::DelayTime::make(delay), sg::Show::make(),
        sg::Spawn::make(sg::MoveBy::make(1.0f, sg::Vec2(0.0f, 0.8f * area.height)),
                        sg::Sequence::make(sg::DelayTime::make(0.8f), sg::FadeOut::make(0.2f))),
        sg::RemoveSelf::make(true)));
    parent->attachChildWithTag(label.get(), -1, kFloatingTextTag);
}

}  // namespace Vrn::Combat::UI
