#include "view/SlideViewController.h"

#include "view/SlideShow.h"

namespace Vrn {

SlideViewController::SlideViewController(const JsonMap& description, SlideShow* show)
    : m_description(description), m_show(show), m_nextSlide(description.getStringOr("nextSlide", ""))
{
    setName("slide");
    const std::string layout = description.getStringOr("jsonFile", "");
    if (!layout.empty()) loadView(layout);
}

void SlideViewController::handleEvent(const std::string& event)
{
    m_lastEvent = event;
}

void SlideViewController::dismiss()
{
    dismissWithEvent();
}

void SlideViewController::dismissWithEvent()
{
    // The show replaces this slide; keep it alive until the move is done.
    const auto keep = weak_from_this().lock();
    if (hasNextSlide() && m_show) m_show->goToSlide(m_nextSlide);
    else SlideShow::dismissOverlayController(false);
}

}  // namespace Vrn
