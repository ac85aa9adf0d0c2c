// Identity aliases and the alias store: persistence, logins with first contact against the
// stand-in server, linking and unlinking.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "common/Error.h"
#include "common/StringUtils.h"
#include "common/Tracking.h"
#include "core/AliasStore.h"
#include "core/EngineServices.h"
#include "core/RunInfo.h"
#include "StandinFixture.h"

namespace Vrn {
namespace {

using Identity::AliasStore;
using TestSupport::StandinServer;

// A game-centre account that validates at once with a given identifier.
class TestAccountAlias : public Identity::Alias {
public:
    explicit TestAccountAlias(std::string id = {}) { m_identifier = std::move(id); }
    std::string getType() const override { return "gamecenter"; }
    std::shared_ptr<Alias> clone() const override { return std::make_shared<TestAccountAlias>(m_identifier); }
    void validate(std::shared_ptr<Identity::ValidationCallback> completion) override
    {
        m_completion = std::move(completion);
        if (m_identifier.empty()) m_errorText = "not signed in";
        completeValidation();
    }
    bool isValid() const override { return !m_identifier.empty(); }
    void clear() override { m_identifier.clear(); }
};

struct Outcomes {
    std::vector<std::string> results;
    void onDone(void* error) { results.push_back(error ? *static_cast<std::string*>(error) : "<ok>"); }
    ActionWithParam<Outcomes, void*, void> action() { return {this, &Outcomes::onDone}; }
};

struct RecordingTracker : Tracking::EventTracker {
    std::vector<std::pair<std::string, std::string>> events;  // name, "class"
    std::string trackEvent(const std::string& name, const std::string&, int, const JsonMap& taxonomy, const JsonMap&,
                           const JsonMap&, const JsonMap&) override
    {
        events.emplace_back(name, taxonomy.getString("class"));
        return {};
    }
    void sendNow() override {}
};

class AliasStoreTest : public TestSupport::StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        store().resetForTesting();
        store().registerAliasFactory("device", [] { return std::make_shared<Identity::DeviceAlias>(); });
        store().registerAliasFactory("coppa", [] { return std::make_shared<Identity::CoppaDeviceAlias>(); });
        savedServices = engineServices();
        engineServices().resetEngine = [this] { ++resets; };
        Tracking::setTracker(&tracker);
        Error::clearReentrancy();
        Error::setErrorHandler([this](const std::string& t, const std::string& m) { errors.emplace_back(t, m); });
    }
    void resetAfterTest() override
    {
        engineServices() = savedServices;
        Tracking::setTracker(nullptr);
        Error::setErrorHandler(nullptr);
        Error::clearReentrancy();
    }

    static AliasStore& store() { return AliasStore::getInstance(); }
    JsonMap state() { return JsonMap(server->state()); }

    // Logs in with the device alias through first contact.
    void loginWithDevice()
    {
        Outcomes outcomes;
        const auto action = outcomes.action();
        store().hardLogin(std::make_shared<Identity::DeviceAlias>(), &action);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !outcomes.results.empty(); }));
        ASSERT_EQ(outcomes.results[0], "<ok>");
    }

    EngineServices savedServices;
    RecordingTracker tracker;
    int resets = 0;
    std::vector<std::pair<std::string, std::string>> errors;
};

TEST_F(AliasStoreTest, HardLoginMakesFirstContactAndKeepsTheAlias)
{
    loginWithDevice();
    EXPECT_TRUE(store().isLoggedIn());
    EXPECT_EQ(store().getPlayerId().rfind("p", 0), 0u);
    EXPECT_FALSE(store().getHumanId().empty());
    EXPECT_EQ(store().getEnv(), "local");
    EXPECT_EQ(game->playerIdsAssigned, 1);

    const std::string deviceId = StringUtils::md5Hex(std::string("device-0001"));
    // (The stand-in writes object members in name order.)
    const JsonMap envelope = state().getMap("lastEnvelope");
    EXPECT_EQ(envelope.getArray("data").getArray(0).toJsonString(),
              R"(["getOrCreatePlayerId",{"id":")" + deviceId + R"(","type":"device"}])");

    // Saved to the user defaults and the keychain, with the salted hash.
    const std::string saved = defaults.get(AliasStore::kKnownAliasesKey);
    EXPECT_EQ(saved, TestSupport::fakeKeychain()[AliasStore::kKnownAliasesKey]);
    const JsonMap record = JsonMap(saved).getMap("device");
    EXPECT_EQ(record.getString("identityIdentifier"), deviceId);
    EXPECT_EQ(record.getString("identityHashedIdentifier"),
              StringUtils::md5Hex(StandinServer::kAliasSaltPrefix + deviceId + StandinServer::kAliasSaltSuffix));

    // Later requests carry the player.
    ServerApi api;
    api.addCall(ServerApi::login());
    api.send(nullptr, 0);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return api.pendingRequestCount() == 0; }));
    EXPECT_EQ(state().getMap("lastEnvelope").getString("player_id"), store().getPlayerId());
    EXPECT_EQ(state().getArray("calls").getStrings().back(), "login");
}

TEST_F(AliasStoreTest, LoginsThatAnswerAtOnce)
{
    Outcomes outcomes;
    const auto action = outcomes.action();
    store().load();
    store().hardLogin(&action);  // nothing known
    store().softLogin(&action);  // nothing validated
    EXPECT_EQ(outcomes.results, (std::vector<std::string>{"<ok>", "No known validated alias."}));
    EXPECT_FALSE(store().isLoggedIn());

    loginWithDevice();
    const std::size_t requests = state().getArray("calls").getSize();
    store().softLogin(&action);
    EXPECT_EQ(outcomes.results.back(), "<ok>");
    EXPECT_EQ(state().getArray("calls").getSize(), requests);

    // An alias that fails validation hands its error over.
    store().hardLogin(std::make_shared<TestAccountAlias>(), &action);
    EXPECT_EQ(outcomes.results.back(), "not signed in");
}

TEST_F(AliasStoreTest, HardLoginRefusesWhileOneIsRunning)
{
    Outcomes outcomes;
    const auto action = outcomes.action();
    store().hardLogin(std::make_shared<Identity::DeviceAlias>(), &action);
    EXPECT_THROW(store().hardLogin(std::make_shared<Identity::DeviceAlias>(), &action), std::runtime_error);
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !outcomes.results.empty(); }));
}

TEST_F(AliasStoreTest, FirstContactFailuresShowErrorsAndNeverAnswer)
{
    struct Case {
        const char* next;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {R"({"results": [{"success": true, "player_id": ""}]})", "ENGINE_LOAD_ERROR_TITLE",
         "getOrCreatePlayerId returned NULL player_id"},
        {R"({"results": [{"success": false}]})", "ENGINE_CONNECT_ERROR_TITLE", "ENGINE_CONNECT_ERROR"},
        {R"({"results": []})", "ENGINE_CONNECT_ERROR_TITLE", "ENGINE_CONNECT_ERROR"},
        {R"({"status": 502})", "ENGINE_CONNECT_ERROR_TITLE", "ENGINE_CONNECT_ERROR"},
    };
    for (const Case& c : cases) {
        store().resetForTesting();
        errors.clear();
        Error::clearReentrancy();
        server->control(std::string(R"({"nextReplies": [)") + c.next + "]}");
        Outcomes outcomes;
        const auto action = outcomes.action();
        store().hardLogin(std::make_shared<Identity::DeviceAlias>(), &action);
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !errors.empty(); })) << c.next;
        EXPECT_EQ(errors[0], (std::pair<std::string, std::string>{c.title, c.message})) << c.next;
        EXPECT_TRUE(outcomes.results.empty()) << c.next;
        EXPECT_FALSE(store().isLoggedIn()) << c.next;
    }
}

TEST_F(AliasStoreTest, LoadKeepsDeviceOverCoppaAndSkipsUnknownTypes)
{
    const auto coppa = std::make_shared<Identity::CoppaDeviceAlias>();
    const auto device = std::make_shared<Identity::DeviceAlias>();
    const TestAccountAlias account("G:1");
    struct Case {
        bool withDevice;
        bool withAccount;
        std::vector<std::string> known;
        std::vector<std::pair<std::string, std::string>> tracked;
    };
    const Case cases[] = {
        {true, false, {"device"}, {{"coppaRemoval", "coppa:device"}}},
        {false, false, {"coppa"}, {}},
        {false, true, {"coppa"}, {}},  // nobody registered "gamecenter": skipped
    };
    for (const Case& c : cases) {
        tracker.events.clear();
        JsonMap saved;
        saved.replaceOrAdd("coppa", coppa->toJson());
        if (c.withDevice) saved.replaceOrAdd("device", device->toJson());
        if (c.withAccount) saved.replaceOrAdd("gamecenter", account.toJson());
        defaults.set(AliasStore::kKnownAliasesKey, saved.toJsonString());
        store().load();
        std::vector<std::string> known;
        for (const auto& [type, alias] : store().knownAliases()) known.push_back(type);
        EXPECT_EQ(known, c.known);
        EXPECT_EQ(tracker.events, c.tracked);
        if (c.withDevice) {
            EXPECT_EQ(JsonMap(defaults.get(AliasStore::kKnownAliasesKey)).getKeys(), c.known);
        }
    }
    EXPECT_EQ(resets, 0);
}

TEST_F(AliasStoreTest, KeychainCopyServesWhenTheDefaultsAreGone)
{
    const std::string first = Identity::CoppaDeviceAlias().getIdentifier();
    EXPECT_EQ(first.rfind("cop+", 0), 0u);
    EXPECT_EQ(first.size(), 36u);
    loginWithDevice();
    defaults.store().clear();
    EXPECT_EQ(Identity::CoppaDeviceAlias().getIdentifier(), first);
    store().load();
    EXPECT_NE(store().findAlias("device"), nullptr);
}

TEST_F(AliasStoreTest, AlteredRecordClearsTheIdentityAndRestarts)
{
    JsonMap record = Identity::DeviceAlias().toJson();
    record.setString("identityIdentifier", "someone-else");
    JsonMap saved;
    saved.replaceOrAdd("device", record);
    defaults.set(AliasStore::kKnownAliasesKey, saved.toJsonString());
    store().load();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(defaults.get(AliasStore::kKnownAliasesKey), "{}");
    EXPECT_EQ(TestSupport::fakeKeychain()[AliasStore::kKnownAliasesKey], "{}");
}

TEST_F(AliasStoreTest, LinkSendsFlagsAndDropsTheDeviceAliases)
{
    Outcomes outcomes;
    const auto action = outcomes.action();
    EXPECT_THROW(store().link(&action, std::make_shared<TestAccountAlias>("G:1"), JsonArray()), std::runtime_error);
    loginWithDevice();
    store().storeAlias(std::make_shared<Identity::CoppaDeviceAlias>());

    server->control(R"({"nextReplies": [{"results": [{"success": true, "human_id": "H-linked"}]}]})");
    store().link(&action, std::make_shared<TestAccountAlias>("G:1"), JsonArray(R"([true, "x", false])"));
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return !outcomes.results.empty(); }));
    EXPECT_EQ(outcomes.results[0], "<ok>");
    EXPECT_EQ(state().getMap("lastEnvelope").getArray("data").getArray(0).toJsonString(),
              R"(["linkAlias",{"id":"G:1","type":"gamecenter"},true,false,false])");
    EXPECT_EQ(store().getHumanId(), "H-linked");
    EXPECT_EQ(store().knownAliases().size(), 1u);
    EXPECT_EQ(store().gameCenterAliasId(), "G:1");

    // A refusal removes the alias again and hands over the server's reason.
    server->control(R"({"nextReplies": [{"results": [{"success": false, "errmsg": "taken"}]}]})");
    store().link(&action, std::make_shared<Identity::DeviceAlias>(), JsonArray());
    ASSERT_TRUE(TestSupport::pumpUntil([&] { return outcomes.results.size() == 2; }));
    EXPECT_EQ(outcomes.results[1], "taken");
    EXPECT_EQ(store().findAlias("device"), nullptr);
}

TEST_F(AliasStoreTest, UnlinkOfAnAliasTheServerDoesNotKnowCountsAsDone)
{
    loginWithDevice();
    Outcomes outcomes;
    const auto action = outcomes.action();
    struct Case {
        const char* results;
        const char* outcome;
        bool replacementStored;
    };
    const Case cases[] = {
        {R"([{"success": false, "errmsg": "Alias not linked with player."}])", "<ok>", true},
        {R"([{"success": false, "errmsg": "nope"}])", "nope", false},
    };
    for (const Case& c : cases) {
        outcomes.results.clear();
        store().storeAlias(std::make_shared<TestAccountAlias>("G:2"));
        server->control(std::string(R"({"nextReplies": [{"results": )") + c.results + "}]}");
        store().unlink(&action, store().findAlias("gamecenter"), std::make_shared<Identity::DeviceAlias>());
        ASSERT_TRUE(TestSupport::pumpUntil([&] { return !outcomes.results.empty(); }));
        EXPECT_EQ(outcomes.results[0], c.outcome);
        EXPECT_EQ(store().findAlias("gamecenter") == nullptr, c.replacementStored);
    }
}

}  // namespace
}  // namespace Vrn
