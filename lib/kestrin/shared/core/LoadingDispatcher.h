#pragma once
// Posts the eight loading notes on the notification centre and subscribes loading listeners
// to all of them.

#include <string>

namespace Vrn {

class LoadingListener;

class LoadingDispatcher {
public:
    struct LoadingBegin {};
    struct LoadingUpdateProgressString {
        const std::string& text;
    };
    struct LoadingUpdateProgressPercent {
        float progress;
    };
    struct LoadingConfigReady {};
    struct LoadingPlayerLoaded {};
    struct LoadingAwaitAsync {};
    struct LoadingCancelAsync {};
    struct LoadingEnd {};

    virtual ~LoadingDispatcher() = default;

    // Subscribes the listener to every loading note; a second call replaces the first.
    void subscribeListener(LoadingListener& listener);

    void loadingBegin();
    void loadingUpdateProgressString(const std::string& text);
    void loadingUpdateProgressPercent(float progress);
    void loadingConfigReady();
    void loadingPlayerLoaded();
    void loadingAwaitAsync();
    void loadingCancelAsync();
    void loadingEnd();
};

}  // namespace Vrn
