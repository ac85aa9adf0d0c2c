// The combat screens' proportional fade: it lasts the share of the full swing still to go.

#include <gtest/gtest.h>

#include "2d/ActionAppearance.h"
#include "combat/CombatUIUtils.h"

namespace {

TEST(ProportionalFadeTest, LastsTheShareOfTheSwingStillToGo)
{
    struct Case {
        int from, to;
        float duration, seconds;
    };
    const Case cases[] = {
        {0, 255, 0.3f, 0.3f},  // the full swing
        {255, 0, 0.3f, 0.3f},  // the full swing down
        {153, 255, 0.5f, 0.2f},  // three fifths there already
        {51, 0, 1.0f, 0.2f},  // a fifth to go down
        {255, 255, 0.3f, 0.0f},  // nothing to go
    };
    for (const Case& c : cases) {
        sg::FadeTo* fade = Vrn::Combat::UIUtils::createProportionalFade(c.from, c.to, 255, c.duration);
        ASSERT_NE(fade, nullptr);
        EXPECT_NEAR(fade->getDuration(), c.seconds, 1e-5f) << c.from << " -> " << c.to;
    }
}

}  // namespace
