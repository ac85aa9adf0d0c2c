#pragma once
// The rewarded-video service as the HUD sees it: whether a video is ready, a fetch that calls
// every waiting completion when it ends (never two fetches at a time), and whether the platform
// offers an offer wall. The platform plugs in an adapter; without one no video is ever ready, no
// offer wall exists and every completion is called at once with an empty text. Also the
// configuration of the video-ad offer ("VideoAdsConfig"). Process-wide, main thread only.

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

// The offer wall's answer to a request for offers.
struct SPRequestOfferResponse {};

// The settings of the video-ad offer, read from the configuration section "VideoAdsConfig".
struct VideoAdsConfig {
    std::string filter;                     // empty counts as true
    std::string offerwallEnabledPredicate;  // empty counts as false
    float dooberDespawnTime = std::numeric_limits<float>::max();
    bool hasDooberDespawnTime = false;
    std::string dooberIcon;

    // Reads the section at every call (a missing section gives the defaults).
    static VideoAdsConfig instance();
    bool filterHolds() const;
    bool offerwallEnabled() const;
    // Whether a rewarded video can be shown: the filter holds and the ad network has one ready
    // (asked only when the filter holds).
    bool isVideoAdAvailable() const;
    // Whether the offer wall can be shown: its predicate holds and the ad network offers it.
    bool isOfferwallAvailable() const;
};

class VideoAdService {
public:
    using Completion = std::function<void(const std::string& result)>;

    // What the platform's ad network offers.
    class Adapter {
    public:
        virtual ~Adapter() = default;
        virtual bool isVideoReady() const = 0;
        // Starts one fetch; done is called once with the result text (empty when none).
        virtual void fetchVideo(std::function<void(const std::string&)> done) = 0;
        virtual bool isOfferWallAvailable() const = 0;
        // Opens the offer wall for the placement (empty: none).
        virtual void showOfferWall(const std::string& placement) {}
    };

    static VideoAdService& instance();

    // Installs the platform's adapter (null: none).
    void setAdapter(std::shared_ptr<Adapter> adapter);

    // Queries.
    bool isVideoReady() const;
    bool isOfferWallAvailable() const;
    bool isFetching() const { return m_fetching; }
    // Opens the offer wall for the placement; nothing without an adapter.
    void showOfferWall(const std::string& placement);

    // Queues the completion and starts a fetch unless one runs; without an adapter, or with a
    // video ready, the waiting completions run at once.
    void fetchVideo(Completion completion);

private:
    VideoAdService() = default;
    void finishFetch(const std::string& result);

    std::shared_ptr<Adapter> m_adapter;
    std::vector<Completion> m_waiting;
    bool m_fetching = false;
};

}  // namespace Vrn
