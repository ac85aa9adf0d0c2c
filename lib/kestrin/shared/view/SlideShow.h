#pragma once
// A walk through named slides described by one JSON document ("slides": name -> slide
// description). Each slide is a slide controller shown as the view-controller manager's overlay,
// one at a time. A slide that names a following slide holds the show while screens change;
// otherwise a screen change moves to the slide named like the new top screen's layout. "start"
// is the first slide, "end" ends the show. Owns its current slide and its note subscription.

#include <memory>
#include <string>

#include "common/JsonMap.h"
#include "common/Lifetime.h"

namespace Vrn {

class SlideViewController;
class ViewController;

// Told when a show ends and when it is destroyed.
class SlideShowHook {
public:
    virtual ~SlideShowHook() = default;
    virtual void onSlideShowEnded() = 0;
    virtual void onSlideShowReleased() = 0;
};

class SlideShow {
public:
    SlideShow(const std::string& fileName, SlideShowHook* hook);
    virtual ~SlideShow();
    SlideShow(const SlideShow&) = delete;
    SlideShow& operator=(const SlideShow&) = delete;

    // Slides.
    virtual std::shared_ptr<SlideViewController> createSlide(const JsonMap& description);
    virtual void goToSlide(const std::string& name);
    virtual void start();
    virtual void end();
    // A tapped button's name, handed to the current slide as an event.
    void onButtonTapped(const std::string& buttonName);

    const std::shared_ptr<SlideViewController>& getCurrent() const { return m_current; }
    const JsonMap& getSlides() const { return m_slides; }
    const Lifetime& lifetime() const { return m_lifetime; }

    // The manager's overlay slot and its top screen, as the show uses them.
    // Shows the controller as the overlay after dismissing the previous one (not silently).
    static void showOverlayController(const std::shared_ptr<ViewController>& controller);
    // Removes the overlay's view; unless silent, runs its removal hook and posts its closing.
    static void dismissOverlayController(bool silent);
    // The layout name of the top screen, else of the background screen; empty when none.
    static std::string topJsonName();

private:
    void onViewChanged();

    Lifetime m_lifetime;
    std::shared_ptr<SlideViewController> m_current;
    JsonMap m_slides;
    SlideShowHook* m_hook = nullptr;
};

}  // namespace Vrn
