#include "core/EngineServerChannel.h"

#include <functional>

#include "common/Action.h"
#include "core/EngineServices.h"
#include "core/SaveManager.h"
#include "core/ServerApi.h"

namespace Vrn {

EngineServerChannel& EngineServerChannel::getInstance()
{
    static EngineServerChannel channel;
    return channel;
}

EngineServerChannel::EngineServerChannel() : m_api(std::make_unique<ServerApi>()) {}

void EngineServerChannel::install()
{
    auto& services = engineServices();
    services.sendServerCalls = [](const JsonArray& calls, ServerReplyCallback onReply) {
        EngineServerChannel& self = getInstance();
        for (std::size_t i = 0; i < calls.getSize(); ++i) self.m_api->addCall(calls.getArray(i));
        uint64_t key = 0;
        if (onReply) {
            key = self.m_nextCallback++;
            self.m_callbacks.emplace(key, std::move(onReply));
        }
        const ActionWithParam<EngineServerChannel, WebRequestHandler*> callback(&self, &EngineServerChannel::onReply);
        self.m_api->send(key ? &callback : nullptr, key);
    };
    services.sendServerCallsSync = [](const JsonArray& calls) {
        EngineServerChannel& self = getInstance();
        for (std::size_t i = 0; i < calls.getSize(); ++i) self.m_api->addCall(calls.getArray(i));
        JsonArray response;
        ServerReply reply;
        reply.success = self.m_api->sendSync(response, reply.status);
        if (reply.success) {
            JsonMap body;
            body.setValue("response", response);
            reply.body = body.toJsonString();
        }
        return reply;
    };
    services.resetServerAttempts = [] { ServerApi::resetAttempts(); };
    services.addServerAttempt = [] { ServerApi::incrementAttempts(); };
    services.cancelServerRequests = [] {
        getInstance().m_api->cancelAll();
        getInstance().m_callbacks.clear();
    };
    services.renewServerSession = [] { ServerApi::renewSession(); };
    services.loginCall = [] { return ServerApi::login(); };
    ServerApi::services().validateSave = [](const std::string& text) {
        return SaveManager::validateSaveText(text).value_or(std::string());
    };
}

void EngineServerChannel::onReply(WebRequestHandler* handler)
{
    const auto it = m_callbacks.find(handler->userData);
    if (it == m_callbacks.end()) return;
    const auto callback = std::move(it->second);
    m_callbacks.erase(it);
    ServerReply reply;
    reply.success = handler->success;
    reply.status = handler->status;
    reply.body = handler->response;
    callback(reply);
}

}  // namespace Vrn
