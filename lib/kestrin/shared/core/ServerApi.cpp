#include "core/ServerApi.h"

#include <cstdlib>
#include <exception>

#include "common/Base64.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "common/Random.h"
#include "common/StringUtils.h"
#include "common/UrlTemplate.h"
#include "core/AliasStore.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/RunInfo.h"
#include "core/ServerClock.h"
#include "core/WebTransport.h"
#include "renderer/TextureCache.h"

namespace Vrn {
namespace {

std::string g_session;
int g_attempts = 0;

constexpr int64_t kClientTimestampWindow = 10;

std::string defaultValidateSave(const std::string& saveText)
{
    try {
        const std::string compressed = base64Decode(saveText);
        if (compressed.empty()) return "empty save";
        StringUtils::decompress(compressed, false);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

// Holds the texture cache's loader for the handling of one reply.
struct TextureLoadingPause {
    TextureLoadingPause() { sg::TextureCache::pauseLoading(); }
    ~TextureLoadingPause() { sg::TextureCache::resumeLoading(); }
};

}  // namespace

WebResponseDelegate::~WebResponseDelegate() = default;

ServerApi::Services& ServerApi::services()
{
    static Services s;
    return s;
}

ServerApi::ServerApi() = default;

ServerApi::ServerApi(std::string apiUrl) : m_apiUrl(std::move(apiUrl)) {}

ServerApi::~ServerApi()
{
    for (auto& [id, handler] : m_pendingRequests)
        if (handler->connection) WebTransport::cancelWebRequest(handler->connection);
}

bool ServerApi::handleStatus(int status)
{
    if (status != 409) return true;
    if (GameInterface::hasInstance()) GameInterface::getInstance().onSaveConflict();
    return false;
}

void ServerApi::addCall(const JsonArray& call)
{
    m_pendingCalls.push_back(call);
}

void ServerApi::setClientTimestamp(int64_t seconds)
{
    m_clientTimestamp = seconds;
}

const std::string& ServerApi::getBaseUrl()
{
    if (m_baseUrl.empty() && GameInterface::hasInstance()) m_baseUrl = GameInterface::getInstance().getApiBaseUrl();
    return m_baseUrl;
}

const std::string& ServerApi::buildUrl()
{
    if (m_apiUrl.empty()) m_apiUrl = getBaseUrl() + "api/";
    return m_apiUrl;
}

const std::string& ServerApi::getSession()
{
    if (g_session.empty()) g_session = StringUtils::md5Hex(StringUtils::makeUuid());
    return g_session;
}

void ServerApi::renewSession()
{
    g_session.clear();
    getSession();
}

void ServerApi::incrementAttempts()
{
    ++g_attempts;
}

void ServerApi::resetAttempts()
{
    g_attempts = 0;
}

int ServerApi::getAttempts()
{
    return g_attempts;
}

void ServerApi::registerEngineServices()
{
    auto& services = engineServices();
    services.addServerAttempt = [] { incrementAttempts(); };
    services.serverEnvironment = [] { return Identity::AliasStore::getInstance().getEnv(); };
}

std::string ServerApi::sanitizeJson(std::string json)
{
    for (char& c : json)
        if (static_cast<unsigned char>(c) < 32) c = '*';
    return json;
}

std::string ServerApi::signText(const std::string& text)
{
    if (!GameInterface::hasInstance()) return StringUtils::md5Hex(text);
    auto& game = GameInterface::getInstance();
    return StringUtils::md5Hex(game.getRequestSaltPrefix() + text + game.getRequestSaltSuffix());
}

JsonMap ServerApi::buildEnvelope(const std::vector<JsonArray>& calls)
{
    const auto& s = services();
    JsonMap envelope;
    if (s.deviceInfo) envelope = s.deviceInfo();
    else if (const auto& source = UrlTemplate::clientSources().deviceInfo) envelope = source();

    const auto& store = Identity::AliasStore::getInstance();
    envelope.setString("player_id", store.getPlayerId());
    envelope.setString("human_id", store.getHumanId());
    envelope.setString("appid", GameInterface::hasInstance() ? GameInterface::getInstance().getBundleId() : "");
    envelope.set<int64_t>("install_id", RunInfo::getInstallId());
    envelope.set<int64_t>("run_number", RunInfo::getRunNumber());
    envelope.set<int64_t>("run_number_this_version", RunInfo::getRunNumberThisVersion());
    const int64_t now = ServerClock::wallNow();
    const bool useOverride = m_clientTimestamp != 0 && std::llabs(m_clientTimestamp - now) < kClientTimestampWindow;
    envelope.setUnsigned("client_timestamp", uint64_t(useOverride ? m_clientTimestamp : now));
    envelope.setString("session", getSession());
    envelope.setInt("num_attempts", g_attempts);
    envelope.setInt("level", s.playerLevel ? s.playerLevel() : 0);
    JsonArray data;
    for (const auto& call : calls) data.pushBack(call);
    envelope.setValue("data", data);
    if (ServerClock::hasServerTime()) envelope.setUnsigned("UtcTimeStamp", uint64_t(std::max<int64_t>(0, ServerClock::now())));
    return envelope;
}

void ServerApi::buildRequestBody(const std::vector<JsonArray>& calls, std::string& url, std::string& body)
{
    for (const auto& call : calls) {
        if (call.getSize() == 0 || call.getType(0) != JsonValueType::String || call.getString(0) != "saveV3") continue;
        // A save that cannot be sent drops the calls it was batched with, so the channel stays usable.
        const std::string argument =
            call.getSize() > 1 && call.getType(1) == JsonValueType::String ? call.getString(1) : std::string();
        if (argument.rfind("p:", 0) != 0) {
            m_pendingCalls.clear();
            VRN_FAIL("Failed to validate protobuf: malformed request.");
        }
        const auto& validate = services().validateSave;
        const std::string error = validate ? validate(argument.substr(2)) : defaultValidateSave(argument.substr(2));
        if (!error.empty()) {
            m_pendingCalls.clear();
            VRN_FAIL("Failed to validate protobuf: %s", error.c_str());
        }
    }
    const std::string json = sanitizeJson(buildEnvelope(calls).toJsonString());
    body = "request=" + StringUtils::urlEncode(json) + "&chksum=" + signText(json);
    url = buildUrl();
}

int ServerApi::send(const WebRequestCallback* callback, uint64_t userData)
{
    std::string url, body;
    buildRequestBody(m_pendingCalls, url, body);
    m_pendingCalls.clear();

    auto handler = std::make_unique<WebRequestHandler>();
    if (callback) handler->callback.reset(callback->clone());
    handler->userData = userData;
    handler->id = m_nextRequestId++;
    const int id = handler->id;
    WebRequestHandler* record = handler.get();
    m_pendingRequests[id] = std::move(handler);
    record->connection = WebTransport::startWebRequest(url, body, this, id);
    return id;
}

bool ServerApi::sendSync(JsonArray& response, int& status)
{
    std::string url, body;
    buildRequestBody(m_pendingCalls, url, body);
    m_pendingCalls.clear();
    response = JsonArray();

    const WebTransport::Reply reply = WebTransport::sendWebRequestSync(url, body);
    status = reply.status;
    if (!handleStatus(reply.status) || !reply.success) return false;
    if (reply.digest != signText(reply.body)) {
        VRN_LOG_WARN("Reply digest mismatch for %s", url.c_str());
        return false;
    }
    queueServerModals(reply.body);
    response = JsonMap(reply.body).getArray("response");
    if (response.getSize() == 0) VRN_LOG_WARN("%s", reply.body.c_str());
    return true;
}

JsonArray ServerApi::sendSync()
{
    JsonArray response;
    int status = 0;
    sendSync(response, status);
    return response;
}

void ServerApi::cancel(int requestId)
{
    auto it = m_pendingRequests.find(requestId);
    if (it == m_pendingRequests.end()) return;
    if (it->second->connection) WebTransport::cancelWebRequest(it->second->connection);
    m_pendingRequests.erase(it);
}

void ServerApi::cancelAll()
{
    m_pendingCalls.clear();
    for (auto& [id, handler] : m_pendingRequests)
        if (handler->connection) WebTransport::cancelWebRequest(handler->connection);
    m_pendingRequests.clear();
}

WebConnection ServerApi::takeConnection(int requestId)
{
    auto it = m_pendingRequests.find(requestId);
    if (it == m_pendingRequests.end()) return 0;
    const WebConnection connection = it->second->connection;
    it->second->connection = 0;
    return connection;
}

void ServerApi::queueServerModals(const std::string& body)
{
    const auto& queue = services().queueServerModal;
    if (!queue) return;
    const JsonArray results = JsonMap(body).getArray("response");
    for (std::size_t i = 0; i < results.getSize(); ++i) {
        if (results.getType(i) != JsonValueType::Object) continue;
        const JsonArray modals = results.getMap(i).getArray("server_modals");
        for (std::size_t j = 0; j < modals.getSize(); ++j)
            if (modals.getType(j) == JsonValueType::Array) queue(modals.getArray(j));
    }
}

void ServerApi::webRequestComplete(int requestId, std::string url, std::string digest, std::string body, bool success,
                                   int status)
{
    TextureLoadingPause pause;
    const auto& s = services();
    // Server modals are trusted only from a whole, signed reply.
    const bool verified = success && status == 200 && digest == signText(body);
    if (verified) queueServerModals(body);
    const bool suppressed = s.hasStopModal && s.hasStopModal() && s.configReadyPassed && s.configReadyPassed();

    auto it = m_pendingRequests.find(requestId);
    if (it == m_pendingRequests.end()) return;
    std::unique_ptr<WebRequestHandler> handler = std::move(it->second);
    m_pendingRequests.erase(it);

    if (handleStatus(status)) {
        if (!verified && success) VRN_LOG_WARN("Reply digest mismatch for %s", url.c_str());
        if (!suppressed && handler->callback) {
            handler->url = std::move(url);
            handler->success = verified;
            handler->response = verified ? std::move(body) : std::string();
            handler->status = status;
            try {
                handler->callback->call(handler.get());
            } catch (const std::exception& e) {
                Error::showError("Response Error", e.what());
            }
        }
    }
    handler.reset();
    if (s.showServerModals) s.showServerModals();
}

}  // namespace Vrn
