#include "VideoAdService.h"

#include "Predicate.h"
#include "common/JsonMap.h"
#include "core/ConfigurationSet.h"

namespace Vrn {

VideoAdsConfig VideoAdsConfig::instance()
{
    const JsonMap section = ConfigurationSet::getInstance().getMap("VideoAdsConfig", true);
    VideoAdsConfig config;
    config.filter = section.getStringOr("filter", std::string());
    config.offerwallEnabledPredicate = section.getStringOr("offerwallEnabledPredicate", std::string());
    config.hasDooberDespawnTime = section.getType("dooberDespawnTime") == JsonValueType::Integer ||
                                  section.getType("dooberDespawnTime") == JsonValueType::Float;
    if (config.hasDooberDespawnTime) config.dooberDespawnTime = section.getFloatOr("dooberDespawnTime", 0.0f);
    config.dooberIcon = section.getStringOr("dooberIcon", std::string());
    return config;
}

bool VideoAdsConfig::filterHolds() const
{
    return Predicate{filter, true}.evaluate();
}

bool VideoAdsConfig::offerwallEnabled() const
{
    return Predicate{offerwallEnabledPredicate, false}.evaluate();
}

bool VideoAdsConfig::isVideoAdAvailable() const
{
    return filterHolds() && VideoAdService::instance().isVideoReady();
}

bool VideoAdsConfig::isOfferwallAvailable() const
{
    return offerwallEnabled() && VideoAdService::instance().isOfferWallAvailable();
}

VideoAdService& VideoAdService::instance()
{
    static VideoAdService service;
    return service;
}

void VideoAdService::setAdapter(std::shared_ptr<Adapter> adapter)
{
    m_adapter = std::move(adapter);
    m_fetching = false;
}

bool VideoAdService::isVideoReady() const
{
    return m_adapter && m_adapter->isVideoReady();
}

bool VideoAdService::isOfferWallAvailable() const
{
    return m_adapter && m_adapter->isOfferWallAvailable();
}

void VideoAdService::showOfferWall(const std::string& placement)
{
    if (m_adapter) m_adapter->showOfferWall(placement);
}

void VideoAdService::fetchVideo(Completion completion)
{
    if (completion) m_waiting.push_back(std::move(completion));
    if (!m_adapter) {
        finishFetch(std::string());
        return;
    }
    if (m_adapter->isVideoReady()) {
        finishFetch("ready");
        return;
    }
    if (m_fetching) return;
    m_fetching = true;
    // The callback holds the adapter weakly: an adapter keeping its callback would keep itself.
    const std::weak_ptr<Adapter> adapter = m_adapter;
    m_adapter->fetchVideo([this, adapter](const std::string& result) {
        // A fetch of an adapter since replaced ends nothing.
        const std::shared_ptr<Adapter> current = adapter.lock();
        if (!current || current != m_adapter) return;
        m_fetching = false;
        finishFetch(result);
    });
}

void VideoAdService::finishFetch(const std::string& result)
{
    // Completions may queue again while they run: they wait for the next fetch.
    std::vector<Completion> waiting;
    waiting.swap(m_waiting);
    for (const Completion& completion : waiting) completion(result);
}

}  // namespace Vrn
