// A running action's clock: it counts down to 0 and no further, and tells the tutorial each time
// the remaining whole seconds reach one of its record's progress marks.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CharacterAction.h"
#include "CharacterActionInfo.h"
#include "TutorialProgress.h"
#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"

namespace ActorsTest {
namespace {

class CharacterActionProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().subscribe<Vrn::TutorialProgressNote>(
            Vrn::LifetimeCallback<void(const Vrn::TutorialProgressNote&)>(
                [this](Vrn::Lifetime&, const Vrn::TutorialProgressNote& note) {
                    reported.push_back(note.event + ":" + note.parameter);
                },
                listening));
    }
    void TearDown() override { Vrn::Notif::NC<Vrn::Notif::Generic>::instance().unsubscribe(&listening); }

    static Vrn::CharacterAction action(const char* marks, double remaining)
    {
        auto info = std::make_shared<Vrn::CharacterActionInfo>();
        info->initFromJson(Vrn::JsonMap(std::string(R"({"actionId": "study", "actionType": "Playspace", "leadAnimSequenceId": "studying", "duration": 60, "updateProgressTimes": )") +
                                        marks + "}"));
        Vrn::CharacterAction running(info, nullptr);
        running.setRemainingTime(remaining);
        return running;
    }

    Vrn::Lifetime listening;
    std::vector<std::string> reported;
};

TEST_F(CharacterActionProgressTest, EveryStepLandingOnAMarkReportsProgress)
{
    Vrn::CharacterAction running = action("[10, 10, 3]", 11.2);
    EXPECT_EQ(running.info().updateProgressTimes(), (std::set<int32_t>{3, 10}));
    std::vector<double> reportedAt;
    for (int step = 0; step < 3; ++step) {
        const std::size_t before = reported.size();
        running.passTime(0.5);
        if (reported.size() > before) reportedAt.push_back(running.remainingTime());
    }
    ASSERT_EQ(reportedAt.size(), 2u) << "at 10.7 and 10.2, not at 9.7";
    EXPECT_NEAR(reportedAt[0], 10.7, 1e-9);
    EXPECT_NEAR(reportedAt[1], 10.2, 1e-9);
    EXPECT_EQ(reported.front(), "actionProgress:study");
}

TEST_F(CharacterActionProgressTest, TheClockStopsAtZeroAndReportsItsMarkOnce)
{
    Vrn::CharacterAction running = action("[0]", 4.0);
    running.passTime(9.0);
    EXPECT_EQ(running.remainingTime(), 0.0);
    EXPECT_TRUE(running.isTimeUp());
    running.passTime(1.0);
    EXPECT_EQ(running.remainingTime(), 0.0);
    EXPECT_EQ(reported, std::vector<std::string>{"actionProgress:study"});
}

}  // namespace
}  // namespace ActorsTest
