#pragma once
// The batched channel to the game server. A sender adds calls (each a JSON array of a call name
// and its arguments) and sends them together in one POST; the reply is checked against its digest
// header, its server modals are queued, status 409 goes to the game interface, and the sender's
// bound callback receives the outcome with its own value. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/Action.h"
#include "common/JsonMap.h"

namespace Vrn {

class WebRequestHandler;
using WebRequestCallback = ActionWithParamBase<WebRequestHandler*, void>;
// A transfer of the web transport; 0 is none.
using WebConnection = uint64_t;

// Receives the completions of the web transport (on the main thread).
class WebResponseDelegate {
public:
    virtual ~WebResponseDelegate();
    // The connection of a pending request, cleared in its record; 0 when unknown.
    virtual WebConnection takeConnection(int requestId) = 0;
    virtual void webRequestComplete(int requestId, std::string url, std::string digest, std::string body,
                                    bool success, int status) = 0;
};

// One request, from send until its completion has been handled.
class WebRequestHandler {
public:
    WebRequestHandler() = default;
    virtual ~WebRequestHandler() = default;
    WebRequestHandler(const WebRequestHandler&) = delete;
    WebRequestHandler& operator=(const WebRequestHandler&) = delete;

    std::unique_ptr<WebRequestCallback> callback;  // the sender's callback (a clone), or none
    WebConnection connection = 0;                   // used only to cancel
    int id = -1;
    std::string url;
    std::string response;  // empty unless the reply succeeded and its digest matched
    bool success = false;
    uint64_t userData = 0;  // the sender's own value, handed back untouched
    int status = 0;         // the HTTP status, 0 when no response arrived
};

class ServerApi : public WebResponseDelegate {
public:
    // What the server API uses of the layers above it; empty entries are skipped.
    struct Services {
        // The device information object (default: the foundation's client sources).
        std::function<JsonMap()> deviceInfo;
        // The current player's level rounded down; 0 without a player.
        std::function<int()> playerLevel;
        // The server-modal manager: queue one entry, is a "stop" modal queued, show the queue.
        std::function<void(const JsonArray& modal)> queueServerModal;
        std::function<bool()> hasStopModal;
        std::function<void()> showServerModals;
        // Whether the engine controller has passed its configuration-ready step.
        std::function<bool()> configReadyPassed;
        // The save manager's check of a save text (after "p:"): the error text, or empty when it
        // decodes. Default: Base64 then zlib must decode.
        std::function<std::string(const std::string& saveText)> validateSave;
    };
    static Services& services();

    ServerApi();
    explicit ServerApi(std::string apiUrl);
    ~ServerApi() override;
    ServerApi(const ServerApi&) = delete;
    ServerApi& operator=(const ServerApi&) = delete;

    // False for 409 (the game interface hears that another device holds the save).
    virtual bool handleStatus(int status);

    // The call goes with the next send; it is shared, and a later change by the caller does not
    // reach a request already built.
    void addCall(const JsonArray& call);
    // Sends every pending call as one request; returns its id. The callback may be null.
    int send(const WebRequestCallback* callback, uint64_t userData);
    // Sends every pending call and waits for the reply: its "response" array, or an empty array
    // when the reply failed (transport, a status other than 200, a digest mismatch).
    JsonArray sendSync();
    // The same, telling the outcome: true only for a 200 reply whose digest matched.
    bool sendSync(JsonArray& response, int& status);
    void cancel(int requestId);
    void cancelAll();

    // Seconds since 1970 to send as "client_timestamp" while it is within 10 s of now; 0 clears.
    void setClientTimestamp(int64_t seconds);

    const std::string& getBaseUrl();
    const std::string& buildUrl();
    // Raises for a malformed or undecodable "saveV3" call; the pending calls are dropped then.
    void buildRequestBody(const std::vector<JsonArray>& calls, std::string& url, std::string& body);

    static const std::string& getSession();
    static void renewSession();
    static void incrementAttempts();
    static void resetAttempts();
    static int getAttempts();
    // Fills the engine services this channel answers (the attempt counter, the server
    // environment of the alias store). Called once at start-up.
    static void registerEngineServices();

    WebConnection takeConnection(int requestId) override;
    void webRequestComplete(int requestId, std::string url, std::string digest, std::string body, bool success,
                            int status) override;

    std::size_t pendingCallCount() const { return m_pendingCalls.size(); }
    std::size_t pendingRequestCount() const { return m_pendingRequests.size(); }

    // Wire helpers: the JSON text with control bytes replaced by "*", and the MD5 hex of the
    // request salts around a text (request checksum and reply digest).
    static std::string sanitizeJson(std::string json);
    static std::string signText(const std::string& text);

    // --- call builders: each returns one call [name, arguments...] ---
    static JsonArray config();
    static JsonArray getGameStatePB(const std::string& text);
    static JsonArray saveV3(const std::string& saveText, const std::string& version, const std::string& saveHash,
                            const JsonMap& userInfo);
    static JsonArray purchaseCall(const std::string& name, const std::string& second, const JsonMap& third,
                                  const std::string& fourth, const std::string& fifth, const std::string& sixth,
                                  const std::string& seventh);
    static JsonArray getTransactionSummary();
    // An empty array when nobody is logged in.
    static JsonArray login();
    static JsonArray logout();
    static JsonArray getConfigPatch();
    static JsonArray getOrCreatePlayerId(const std::string& type, const std::string& id);
    static JsonArray linkAlias(const std::string& type, const std::string& id, const JsonArray& flags);
    static JsonArray unlinkAlias(const std::string& type, const std::string& id, const std::string& newType,
                                 const std::string& newId);
    static JsonArray saveDeviceToken(const std::string& token, const std::string& environment);
    static JsonArray shouldReloadConfig(const JsonArray& value);
    static JsonArray configFilesV2(const JsonArray& value);
    static JsonArray track(const JsonArray& value);

private:
    JsonMap buildEnvelope(const std::vector<JsonArray>& calls);
    void queueServerModals(const std::string& body);

    int64_t m_clientTimestamp = 0;
    std::vector<JsonArray> m_pendingCalls;
    std::map<int, std::unique_ptr<WebRequestHandler>> m_pendingRequests;
    int m_nextRequestId = 0;
    std::string m_baseUrl;
    std::string m_apiUrl;
};

}  // namespace Vrn
