#pragma once
// The engine controller's server channel: one server API whose sends fill the engine services'
// server entries (save flow, resume login, light reload), with replies handed back as
// ServerReply.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Vrn {

class ServerApi;
class WebRequestHandler;

class EngineServerChannel {
public:
    static EngineServerChannel& getInstance();

    // Fills the engine services' server entries and the server API's save check.
    void install();
    ServerApi& api() { return *m_api; }

private:
    EngineServerChannel();
    void onReply(WebRequestHandler* handler);

    std::unique_ptr<ServerApi> m_api;
    uint64_t m_nextCallback = 1;
    std::map<uint64_t, std::function<void(const struct ServerReply&)>> m_callbacks;
};

}  // namespace Vrn
