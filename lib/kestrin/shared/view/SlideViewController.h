#pragma once
// One slide of a slide show: a controller made from its slide description ("jsonFile" its
// layout, "nextSlide" the slide that follows). Dismissing a slide that names a following slide
// moves its show there. The show outlives its slides' use of it.

#include <string>

#include "common/JsonMap.h"
#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

class SlideShow;

class SlideViewController : public ViewController {
public:
    SlideViewController(const JsonMap& description, SlideShow* show);

    // The slide's events (the show sends "onEnterSlide" and the names of tapped buttons).
    virtual void handleEvent(const std::string& event);

    bool hasNextSlide() const { return !m_nextSlide.empty(); }
    const std::string& getNextSlide() const { return m_nextSlide; }
    const JsonMap& getDescription() const { return m_description; }
    const std::string& getLastEvent() const { return m_lastEvent; }

    void dismiss() override;
    void dismissWithEvent() override;

private:
    JsonMap m_description;
    SlideShow* m_show = nullptr;
    std::string m_nextSlide;
    std::string m_lastEvent;
};

}  // namespace Vrn
