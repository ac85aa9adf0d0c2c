// The combat screens' proportional fade: it lasts the share of the full swing still to go.

#include <gtest/gtest.h>

#include "2d/ActionAppearance.h"
#include "combat/CombatUIUtils.h"

namespace {

TEST(ProportionalFadeTest, LastsTheShareOfTheSwingStillToGo)
{
    struct Case {
        float from, to, duration, seconds;
    };
    const Case cases[] = {
        {0.0f, 255.0f, 0.3f, 0.3f},  // the full swing
        {255.0f, 0.0f, 0.3f, 0.3f},  // the full swing down
        {127.5f, 255.0f, 0.4f, 0.2f},  // half way already
        {51.0f, 0.0f, 1.0f, 0.2f},  // a fifth to go down
        {255.0f, 255.0f, 0.3f, 0.0f},  // nothing to go
    };
    for (const Case& c : cases) {
        auto* fade = dynamic_cast<sg::FadeTo*>(Vrn::Combat::UIUtils::createProportionalFade(c.from, c.to, 255.0f, c.duration));
        ASSERT_NE(fade, nullptr);
        EXPECT_NEAR(fade->getDuration(), c.seconds, 1e-5f) << c.from << " -> " << c.to;
    }
}

}  // namespace
