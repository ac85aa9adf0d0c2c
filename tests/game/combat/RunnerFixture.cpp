#include "RunnerFixture.h"

#include "combat/CombatEvents.h"
#include "combat/CombatNotifications.h"

namespace CombatTest {

using namespace Vrn::Combat;

namespace {

template <class Note>
void post()
{
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Note{});
}

}  // namespace

template <class Note>
void AnsweringArena::hear(std::vector<std::string>& into, std::string name, std::function<void()> answer)
{
    Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
        [&into, name, answer](AnsweringArena& self, const Note& note) {
            std::string text = name;
            if constexpr (requires(const Note& n) { n.outcome; }) text += " " + std::to_string(static_cast<int>(note.outcome));
            into.push_back(text);
            if (answer) self.m_answers.push_back(answer);
        },
        *this));
}

AnsweringArena::AnsweringArena()
{
    hear<Event::ArenaIntro>(events, "ArenaIntro", post<CombatAnimation::ArenaIntroEnded>);
    hear<Event::PlayerIntro>(events, "PlayerIntro", post<CombatAnimation::PlayerIntroEnded>);
    hear<Event::ShowTurnOrder>(events, "ShowTurnOrder");
    hear<Event::TurnOrderUpdated>(events, "TurnOrderUpdated");
    hear<Event::EnemyIntro>(events, "EnemyIntro", post<CombatAnimation::EnemyIntroEnded>);
    hear<Event::ShowDialog>(events, "ShowDialog", post<CombatUI::DialogEnded>);
    hear<Event::TacticalView>(events, "TacticalView");
    hear<Event::Flinch>(events, "Flinch", post<CombatAnimation::FlinchEnded>);
    hear<Event::CombatantsDefeated>(events, "CombatantsDefeated", post<CombatAnimation::CombatantsDefeatedEnded>);
    hear<Event::Sleep>(events, "Sleep", post<CombatUI::SleepEnded>);
    hear<Event::Attack>(events, "Attack", post<CombatAnimation::AttackEnded>);
    hear<Event::CombatantsIdleUpdated>(events, "CombatantsIdleUpdated");
    hear<Event::ArenaOutro>(events, "ArenaOutro", post<CombatAnimation::ArenaOutroEnded>);
    hear<Event::Exit>(events, "Exit");
    hear<UI::SyncTurns>(hud, "SyncTurns");
    hear<UI::OutOfTurns>(hud, "OutOfTurns");
    hear<UI::FlashActive>(hud, "FlashActive");
    hear<UI::ActiveAttackerChanged>(hud, "ActiveAttackerChanged");
    hear<UI::MeterChanged>(hud, "MeterChanged");
    hear<UI::CombatantsDefeated>(hud, "CombatantsDefeated");
    hear<UI::ProcSuccess>(hud, "ProcSuccess");
    hear<UI::ProcFailed>(hud, "ProcFailed");
    hear<UI::StatusEffectChanged>(hud, "StatusEffectChanged");
    hear<UI::StatusEffectTicked>(hud, "StatusEffectTicked");
    hear<UI::CombatantDefeated>(hud, "CombatantDefeated");
}

AnsweringArena::~AnsweringArena() { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(this); }

void AnsweringArena::pump(const std::function<bool()>& until)
{
    while (!m_answers.empty() && !(until && until())) {
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        answer();
    }
}

}  // namespace CombatTest
