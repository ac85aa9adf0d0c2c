// The campus play area's note subscriptions: every one is kept under the play area's own key, so
// that they end together, and they are made in a fixed order. A traced entry added under the same
// key for each note type goes when that type's first subscription under the key is removed, so the
// traces end in the order the play area subscribed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../view/ViewTestSupport.h"
#include "../core/GameFixture.h"
#include "Campus.h"
#include "CameraManager.h"
#include "CharacterSpawnNotes.h"
#include "DistrictNotes.h"
#include "PanInfoStruct.h"
#include "PlayspaceNotes.h"
#include "Torvik.pb.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "common/Scene/IsoMath.h"
#include "core/ConfigurationSet.h"
#include "model/GoalProgress.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

// Appends its name to the log when the last copy of its holder goes.
class Trace {
public:
    Trace(std::vector<std::string>& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    ~Trace() { m_log.push_back(m_name); }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

class PlayAreaSubscriptionOrderTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        TestSupport::testGame();
        ViewTest::SetUp();
        IsoMath::setTileSizeSource([] { return 200; });
        ConfigurationSet::getInstance().setSection(
            "CameraInfo", JsonArray(R"([{"id": "mainCam", "class": "ArcBall"}])").node());
        CameraManager::instance().reload();
        campus = std::make_unique<Campus>(nullptr);
        campus->load(KestrinMessages::Campus());
    }
    void TearDown() override
    {
        if (area) area->release();
        area = nullptr;
        campus.reset();
        IsoMath::setTileSizeSource(nullptr);
        ConfigurationSet::getInstance().clear();
        CameraManager::instance().reload();
        ViewTest::TearDown();
    }

    // A callback that does nothing, held under the play area's key, tracing its end.
    template <class Note>
    void trace(const char* name)
    {
        auto traced = std::make_shared<Trace>(ended, name);
        Notif::NC<Notif::Generic>::instance().subscribe<Note>(
            LifetimeCallback<void(const Note&)>([traced](ZOPlayArea&, const Note&) {}, *area));
    }

    TestSupport::LogCapture log;
    std::unique_ptr<Campus> campus;
    ZOPlayArea* area = nullptr;
    std::vector<std::string> ended;
};

TEST_F(PlayAreaSubscriptionOrderTest, TheFourteenSubscriptionsAreMadeInTheirOrderUnderThePlayAreasKey)
{
    area = ZOPlayArea::create(campus.get());
    ASSERT_NE(area, nullptr);
    area->retain();

    // Traced in another order than the expected one, so the log cannot follow the tracing.
    trace<FogClearedNote>("fogCleared");
    trace<TooltipVisibilityNote>("tooltipVisibility");
    trace<ReloadPlayArea>("reload");
    trace<CenterCameraInfo>("centre");
    trace<PlayspaceChangedNote>("playspaceChanged");
    trace<GoalStartedNote>("goalStarted");
    trace<DisableCameraHeightAdjustmentNote>("heightOff");
    trace<EnableCameraHeightAdjustmentNote>("heightOn");
    trace<FrameRateAdjustNote>("frameRate");
    trace<CharacterShortcutSmartFingerNote>("smartFinger");
    trace<ShowFingerOnActor>("fingerOnActor");
    trace<RemoveFingerPlayspaceNote>("removeFinger");
    trace<ShowFingerPlayspaceNote>("showFinger");
    trace<PanInfoStruct>("pan");
    ASSERT_TRUE(ended.empty());

    Notif::NC<Notif::Generic>::instance().unsubscribe(area);
    EXPECT_EQ(ended, (std::vector<std::string>{"pan", "showFinger", "removeFinger", "fingerOnActor", "smartFinger",
                                               "frameRate", "heightOn", "heightOff", "goalStarted",
                                               "playspaceChanged", "centre", "reload", "tooltipVisibility",
                                               "fogCleared"}));
}

}  // namespace
