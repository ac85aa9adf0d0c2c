#pragma once
// The combat HUD's stage: the screens' headless GL stage with the default set's combat layouts
// and a white bar image in the file cache (bars then show their tint alone), combatants built
// from the combat tests' tables, and taps sent through the GL view's touch table.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "AntFixture.h"
#include "ScreenStage.h"
#include "base/Director.h"
#include "platform/linux/GLView.h"
#include "support/FileText.h"

namespace combathudtest {

// The combatants' tables, kept beside the stage.
struct Ants : CombatTest::AntFixture {
    void TestBody() override {}
    using AntFixture::abilities;
    using AntFixture::ant;
    using AntFixture::effect;
    using AntFixture::plain;
    using AntFixture::SetUp;
    using AntFixture::TearDown;
};

// A layout of the default set, read from the source tree's resources.
inline std::string shippedLayout(const std::string& name)
{
    const char* root = std::getenv("KESTRIN_SOURCE_DIR");
    return Vrn::TestSupport::readFileText(std::string(root ? root : ".") + "/resources/" + name);
}

// Puts the default set's combat layouts into the file cache (re-read afresh).
inline void installCombatLayouts()
{
    for (const char* name : {"tvk2p0_combat_hud_portrait.json", "tvk2p0_combat_life_tooltip.json",
                             "tvk2p0_combat_life_tooltip_text.json"})
        viewtest::writeCacheFile(name, shippedLayout(name));
    Vrn::JsonCache::registry().clear();
    viewtest::writePng("combat_bar_fill.png", 8, 4, 255, 255, 255);
}

// A press and release at a point of the node (node space), through the GL view's touch table; the
// view is a 64 x 64 frame over the 64 x 64 window.
inline void touchAt(sg::GLView& view, const sg::Node& node, const sg::Vec2& local)
{
    const sg::Vec2 world = node.nodePointToWorldSpace(local);
    float x = world.x;
    float y = 64.0f - world.y;
    const intptr_t id = 7;
    view.onTouchesBegan(1, &id, &x, &y);
    view.onTouchesEnded(1, &id, &x, &y);
}

}  // namespace combathudtest
