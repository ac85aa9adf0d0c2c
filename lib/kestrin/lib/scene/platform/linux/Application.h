#pragma once
// The application object: owns the frame timer that drives the director.

namespace sg {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The current application object, or null before one exists.
    static Application* getInstance();

    // The time between frames that the frame timer keeps.
    virtual void setFrameInterval(double seconds);
    double getFrameInterval() const { return frameInterval_; }

private:
    double frameInterval_ = 1.0 / 60.0;
};

// Operating-system version tests of the phone platform; their answers are computed once. On
// Linux there is no foundation version: it reads as 0 and both tests are false.
double foundationVersionFloor();
bool isIOS9();
bool isIOS10OrLater();
bool isAtLeastIOS10();
// The version tests for a given floored foundation version.
bool isIOS9Version(double flooredVersion);
bool isIOS10OrLaterVersion(double flooredVersion);

}  // namespace sg
