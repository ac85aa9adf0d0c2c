#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "common/PlatformIO.h"
#include "common/PlayEffect.h"
#include "common/Tracking.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

std::filesystem::path g_dir;

bool readFixture(std::string& out, std::string_view name)
{
    return PlatformIO::getDataFromPath(out, (g_dir / std::string(name)).string());
}
std::vector<std::string> frenchDevice()
{
    return {"fr", "fr_", "fr", "fr", "", ""};
}
void toStderr(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

struct Event {
    std::string name, object;
    int quantity;
    JsonMap taxonomy, names;
};

struct FakeTracker : Tracking::EventTracker {
    std::vector<Event> events;
    int sends = 0;
    bool throwOnTrack = false;

    std::string trackEvent(const std::string& name, const std::string& object, int quantity, const JsonMap& taxonomy,
                           const JsonMap& names, const JsonMap&, const JsonMap&) override
    {
        if (throwOnTrack) throw std::runtime_error("tracker down");
        events.push_back({name, object, quantity, taxonomy, names});
        return "id";
    }
    // In a child process the parent reads what was sent from standard error.
    void sendNow() override
    {
        ++sends;
        for (const auto& e : events)
            std::fprintf(stderr, "sent %s/%s q=%d %s\n", e.name.c_str(), e.object.c_str(), e.quantity,
                         e.taxonomy.toJsonString().c_str());
    }
};

struct Alert {
    std::string title, text;
    std::function<void()> onButton;
    int flag;
};

class ErrorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        m_saved = Hooks::registry();
        g_dir = m_dir.path();
        Hooks::registry().readFile = readFixture;
        Hooks::registry().platformLocale = frenchDevice;
        Hooks::registry().getUserDefaultString = nullptr;
        m_dir.write("EngineLocalData.json", R"({
            "ENGINE_DATA_ERROR_TITLE": {"en_US": "Data Error", "fr": "Erreur de données"},
            "ENGINE_DATA_ERROR": {"en_US": "Could not read data.", "fr": "Lecture impossible."},
            "ENGINE_CONNECT_ERROR_TITLE": {"en_US": "Connection Lost", "fr": "Connexion perdue"},
            "ENGINE_CONNECT_ERROR": {"en_US": "No connection.", "fr": "Pas de connexion."}
        })");
        m_dir.write("GameLocalData.json", "{}");
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();

        Tracking::setTracker(&m_tracker);
        auto& s = Error::services();
        s.stopGameTime = [this] { ++m_stops; };
        s.showAlert = [this](const std::string& title, const std::string& text, std::function<void()> onButton,
                             int flag) { m_alerts.push_back({title, text, std::move(onButton), flag}); };
        s.restartEngine = [this] {
            ++m_restarts;
            Error::clearReentrancy();
        };
        s.addServerAttempt = [this] { ++m_attempts; };
        Notif::Dispatcher<PlayEffect>::instance().add(
            [this](const PlayEffect& note) {
                m_effects.push_back(note.m_name);
                return true;
            },
            this);
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
    }
    void TearDown() override
    {
        Notif::Dispatcher<PlayEffect>::instance().removeLifetime(this);
        Error::services() = {};
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
        Tracking::setTracker(nullptr);
        JsonCache::registry().clear();
        Hooks::registry() = m_saved;
    }

    TestSupport::TempDir m_dir;
    TestSupport::LogCapture m_log;
    Hooks::Registry m_saved;
    FakeTracker m_tracker;
    std::vector<Alert> m_alerts;
    std::vector<std::string> m_effects;
    int m_stops = 0, m_restarts = 0, m_attempts = 0;
};

TEST_F(ErrorTest, FirstErrorStopsTimeLogsTracksAndShowsTheRestartScreen)
{
    Error::showError("ENGINE_DATA_ERROR_TITLE", "ENGINE_DATA_ERROR");

    EXPECT_TRUE(Error::isInError());
    EXPECT_EQ(m_stops, 1);
    ASSERT_EQ(m_log.lines().size(), 1u);
    EXPECT_EQ(m_log.lines()[0], "[common/Error]:90 ENGINE_DATA_ERROR_TITLE: Could not read data.");

    ASSERT_EQ(m_tracker.events.size(), 1u);
    const Event& e = m_tracker.events[0];
    EXPECT_EQ(e.name, "modal");
    EXPECT_EQ(e.object, "error");
    EXPECT_EQ(e.quantity, 0);
    EXPECT_EQ(e.taxonomy.toJsonString(), Tracking::taxonomyFields("", "ENGINE_DATA_ERROR_TITLE", "", "", "",
                                                                  "Could not read data.")
                                             .toJsonString());
    EXPECT_TRUE(e.names.isEmpty());

    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].title, "Erreur de données");
    EXPECT_EQ(m_alerts[0].text, "Lecture impossible.");
    EXPECT_EQ(m_alerts[0].flag, 1);
    EXPECT_EQ(m_effects, std::vector<std::string>{"cancelTapped"});
    EXPECT_EQ(m_attempts, 1);

    // The screen's button restarts the engine, which clears the flags: a later error shows again.
    m_alerts[0].onButton();
    EXPECT_EQ(m_restarts, 1);
    EXPECT_FALSE(Error::isInError());
    Error::showException(std::runtime_error("bad index"), "Plain Title");
    ASSERT_EQ(m_alerts.size(), 2u);
    EXPECT_EQ(m_alerts[1].title, "Plain Title");
    EXPECT_EQ(m_alerts[1].text, "bad index");
    EXPECT_EQ(m_log.lines().back(), "[common/Error]:90 Plain Title: bad index");
}

TEST_F(ErrorTest, GameHandlerReplacesTheScreen)
{
    std::vector<std::pair<std::string, std::string>> received;
    Error::setErrorHandler([&](const std::string& title, const std::string& message) {
        received.emplace_back(title, message);
    });
    Error::showConnectError();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::pair<std::string, std::string>{"ENGINE_CONNECT_ERROR_TITLE", "Pas de connexion."}));
    EXPECT_TRUE(m_alerts.empty());
    EXPECT_TRUE(m_effects.empty());
    EXPECT_EQ(m_attempts, 0);
    EXPECT_EQ(m_stops, 1);
    EXPECT_TRUE(Error::isInError());
}

TEST_F(ErrorTest, ConnectErrorTracksStatusAndRequestType)
{
    Error::showConnectError(503, "config", "");
    ASSERT_EQ(m_tracker.events.size(), 1u);
    const Event& e = m_tracker.events[0];
    EXPECT_EQ(e.quantity, -1);
    EXPECT_EQ(e.taxonomy.getString("genus"), "No connection.");
    EXPECT_EQ(e.names.toJsonString(),
              Tracking::nameFields({"statusCode", "requestType", "", "", "", "503", "config", "", "", ""}).toJsonString());
    EXPECT_EQ(e.names.getString("custom_1"), "503");
    EXPECT_EQ(e.names.getString("name_5"), "");
    ASSERT_EQ(m_alerts.size(), 1u);
    EXPECT_EQ(m_alerts[0].title, "Connexion perdue");

    // The application's return to the foreground clears the flags too.
    Error::clearReentrancy();
    Error::showConnectError(0, "save", "Server said no");
    EXPECT_EQ(m_alerts.back().text, "Server said no");
}

using ErrorDeathTest = ErrorTest;

TEST_F(ErrorDeathTest, SecondErrorTracksTheReentrantEventAndExits)
{
    EXPECT_EXIT(
        {
            Hooks::registry().consoleLog = toStderr;
            Error::showError("ENGINE_DATA_ERROR_TITLE", "ENGINE_DATA_ERROR");
            m_tracker.events.clear();
            Error::showError("ENGINE_RENDER_ERROR", "second");
        },
        ::testing::ExitedWithCode(1),
        "Blocking reentrancy; game is not recoverable. Tracking and exiting.\n"
        "sent modal/error q=0 .*\"phylum\":\"Reentrant: ENGINE_RENDER_ERROR\".*\"genus\":\"second\"");
}

TEST_F(ErrorDeathTest, FailureInsideTheErrorPathEndsTheProcess)
{
    Error::services().stopGameTime = [] { throw std::runtime_error("controller gone"); };
    EXPECT_EXIT(
        {
            Hooks::registry().consoleLog = toStderr;
            Error::showError("ENGINE_RENDER_ERROR", "first");
        },
        ::testing::ExitedWithCode(1), "Blocking reentrancy.*\nsent modal/error q=0 .*Reentrant: ENGINE_RENDER_ERROR");
}

TEST_F(ErrorDeathTest, FailedLastHopeTrackingExitsAtOnce)
{
    EXPECT_EXIT(
        {
            Hooks::registry().consoleLog = toStderr;
            Error::showError("A", "first");
            m_tracker.throwOnTrack = true;
            Error::showError("B", "second");
        },
        ::testing::ExitedWithCode(1), "Blocking reentrancy.*\n.*\\[common/Error\\]:35 Last-hope tracking failed.");
}

}  // namespace
