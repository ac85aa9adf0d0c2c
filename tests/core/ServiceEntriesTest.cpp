#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestGame.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "core/PerformanceTimer.h"
#include "core/ServiceEntries.h"

namespace {

TEST(ServiceEntriesTest, TheEngineReachesTheServicesThroughItsEntries)
{
    const Vrn::EngineServices saved = Vrn::engineServices();
    Vrn::registerServiceEntries();
    auto& services = Vrn::engineServices();
    ASSERT_TRUE(services.registerEngineActions && services.performAction && services.applyMuteSettings &&
                services.measureFrame);

    Vrn::TestSupport::TestGame game;
    std::vector<std::string> ran;
    Vrn::ActionPerformer::addActions({{"gameAction", [&](const std::string& a) { ran.push_back(a); }}});
    services.registerEngineActions();
    EXPECT_EQ(Vrn::ActionPerformer::actions().count("showURL"), 1u);
    services.performAction("gameAction", "param");
    EXPECT_EQ(ran, std::vector<std::string>{"param"});

    Vrn::PerfTable::reset();
    services.measureFrame(0.016f);
    EXPECT_EQ(Vrn::PerfTable::getInstance().frameCount(), 2);

    Vrn::ActionPerformer::testing::clearActions();
    Vrn::engineServices() = saved;
}

}  // namespace
