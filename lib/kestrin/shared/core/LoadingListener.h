#pragma once
// Follows the progress of start-up. Every operation has an empty default, so a listener
// overrides only the notes it cares about. Subscriptions end when the listener is destroyed.

#include <string>

#include "common/Lifetime.h"

namespace Vrn {

class LoadingListener {
public:
    virtual void onLoadingBegin() {}
    // The text belongs to the poster and is valid only during the call.
    virtual void onLoadingProgressText(const std::string& text) {}
    // A fraction from 0 to 1.
    virtual void onLoadingProgressPercent(float progress) {}
    virtual void onLoadingConfigReady() {}
    virtual void onLoadingPlayerLoaded() {}
    virtual void awaitAsync() {}
    virtual void onLoadingCancelAsync() {}
    virtual void onLoadingEnd() const {}

    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    // Never destroyed through the interface.
    ~LoadingListener() = default;

    Lifetime m_lifetime;
};

}  // namespace Vrn
