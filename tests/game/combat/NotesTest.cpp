#include <gtest/gtest.h>

#include <sstream>

#include "AntFixture.h"
#include "combat/CombatNotifications.h"

using namespace Vrn::Combat;

namespace {

class NotesTest : public CombatTest::AntFixture {
protected:
    template <class Note>
    static std::string printed(const Note& note)
    {
        std::ostringstream out;
        out << note;
        return out.str();
    }
};

TEST_F(NotesTest, StatusEffectNotesPrintTheirCombatantEffectAndCounts)
{
    const Ant scout = numbered(3);
    StatusEffect burn = effect("burn", 1.0f, 2, 12);
    EXPECT_EQ(printed(UI::StatusEffectChanged{&scout, burn.info(), burn.uid(), false}),
              "{[id='hero',uid=3],[effect='burn',uid=12],state=removed}");
    EXPECT_EQ(printed(UI::StatusEffectChanged{&scout, burn.info(), burn.uid(), true}),
              "{[id='hero',uid=3],[effect='burn',uid=12],state=added}");

    struct Case {
        int32_t duration;
        int ticks;
        const char* text;
    };
    for (const Case& c : {Case{2, 1, "remaining=2..1"}, Case{1, 1, "remaining=1..0"}, Case{-1, 1, "remaining=-1..-1"}}) {
        StatusEffect e = effect("burn", 1.0f, c.duration, 12);
        for (int i = 0; i < c.ticks; ++i) e.tick();
        EXPECT_EQ(printed(UI::StatusEffectTicked(scout, e)), std::string("{[id='hero',uid=3],effect='burn',uid=12,") +
                                                                   c.text + "}")
            << c.duration;
    }
}

}  // namespace
