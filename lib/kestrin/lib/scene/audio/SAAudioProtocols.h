#pragma once
// The small interfaces shared by the sound library's objects.

namespace sg {

// Objects that can be muted and switched off as a whole.
class SAAudioInterruptProtocol {
public:
    virtual ~SAAudioInterruptProtocol() = default;
    virtual bool mute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
};

// Objects with a transport.
class SAAudioTransportProtocol {
public:
    virtual ~SAAudioTransportProtocol() = default;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool rewind() = 0;
};

// Notification names.
inline constexpr const char* kCDN_BadAlContext = "kCDN_BadAlContext";
inline constexpr const char* kCDN_AsynchLoadComplete = "kCDN_AsynchLoadComplete";
inline constexpr const char* kCDN_AudioManagerInitialised = "kCDN_AudioManagerInitialised";

}  // namespace sg
