#pragma once
// Device services: the accelerometer switch and interval, text rendered into premultiplied RGBA
// bitmaps, and game-controller connection reports.

#include <cstdint>
#include <functional>
#include <string>

#include "math/Color.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "platform/Data.h"

namespace sg {

enum class TextHAlignment : int32_t { Left = 0, Center = 1, Right = 2 };
enum class TextVAlignment : int32_t { Top = 0, Center = 1, Bottom = 2 };

// Low four bits horizontal (1 left, 2 right, 3 centre), high four bits vertical (1 top,
// 2 bottom, 3 centre).
using TextAlignCode = uint8_t;

struct FontShadow {
    bool enabled = false;
    Vec2 offset;
    float blur = 0.0f;
    float opacity = 0.0f;
};

// The label style that text rendering reads.
struct FontStyle {
    std::string fontName;  // a font name or the path of a font file shipped with the game
    int32_t fontSize = 0;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    Size dimensions;  // 0: unconstrained
    Color4B fillColor{255, 255, 255, 255};
    FontShadow shadow;
    bool strokeEnabled = false;
    Color4B strokeColor{0, 0, 0, 255};
    float strokeSize = 0.0f;
};

// Interface orientations of the accelerometer samples.
enum class InterfaceOrientation : int { Portrait = 1, PortraitUpsideDown = 2, LandscapeRight = 3, LandscapeLeft = 4 };

class Device {
public:
    static void setAccelerometerEnabled(bool enabled);
    static void setAccelerometerInterval(float seconds);
    // Premultiplied RGBA rows, top row first; empty when there is no text or no usable font.
    static Data renderTextToBitmap(const char* text, const FontStyle& style, TextAlignCode align, int& outWidth,
                                   int& outHeight, bool& outPremultiplied);
};

// Turns samples into acceleration events for the interface orientation. Linux has no motion
// sensor, so nothing feeds it samples there; the rotation and dispatch are the same.
class AccelerometerDispatcher {
public:
    static AccelerometerDispatcher* getInstance();
    static void destroyInstance();

    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setInterval(double seconds) { m_interval = seconds; }
    double getInterval() const { return m_interval; }
    void setOrientation(InterfaceOrientation orientation) { m_orientation = orientation; }

    // Rotates the sample to the orientation and dispatches it (nothing while disabled).
    void onSample(double x, double y, double z, double timestamp);

private:
    bool m_enabled = false;
    double m_interval = 0.02;
    InterfaceOrientation m_orientation = InterfaceOrientation::Portrait;
};

// Forwards controller connections to two callbacks. No controller service exists on Linux, so
// it reports none unless the platform layer calls the handlers.
class ControllerConnectionHandler {
public:
    using Callback = std::function<void(void* controller)>;

    static ControllerConnectionHandler* getInstance();
    static void destroyInstance();

    void observerConnection(const Callback& connected, const Callback& disconnected);
    void onControllerConnected(void* controller);
    void onControllerDisconnected(void* controller);

private:
    Callback m_connected;
    Callback m_disconnected;
};

}  // namespace sg
