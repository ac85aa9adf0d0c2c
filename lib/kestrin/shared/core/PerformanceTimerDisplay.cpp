#include "core/PerformanceTimerDisplay.h"

#include <new>
#include <string>

#include "2d/ActionAppearance.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "2d/Label.h"
#include "base/Director.h"
#include "core/PerformanceTimer.h"

namespace Vrn {

namespace {

// The report on screen.
struct ShownReport {
    std::string text;
    int64_t frameTime = 0;
    int64_t frameNumber = 0;
};

ShownReport& shown()
{
    static ShownReport report;
    return report;
}

}  // namespace

PerformanceTimerDisplay* PerformanceTimerDisplay::getInstance()
{
    static PerformanceTimerDisplay* display = [] {
        auto* node = new (std::nothrow) PerformanceTimerDisplay();
        if (node && !node->init()) {
            delete node;
            node = nullptr;
        }
        return node;  // kept for the process
    }();
    return display;
}

PerformanceTimerDisplay::~PerformanceTimerDisplay() = default;

PerformanceTimerDisplay::Services& PerformanceTimerDisplay::services()
{
    static Services instance;
    return instance;
}

const std::string& PerformanceTimerDisplay::labelText() const
{
    static const std::string none;
    return m_text ? m_text->getText() : none;
}

bool PerformanceTimerDisplay::init()
{
    if (!sg::Node::init()) return false;
    if (services().makeLabel) m_label = services().makeLabel();
    m_text = dynamic_cast<sg::LabelProtocol*>(m_label);
    if (!m_text) {
        sg::Label* label = sg::Label::makeWithPlatformFont("PerformanceTimerDisplay", "", 12, sg::Size(),
                                                           sg::TextHAlignment::Left, sg::TextVAlignment::Top);
        if (!label) return false;
        label->addShadow(sg::Color4B(255, 255, 255, 255), sg::Size(1, -1), 0);
        m_label = label;
        m_text = label;
    }
    m_label->setAnchor(sg::Vec2(0, 1));
    attachChild(m_label);
    return true;
}

void PerformanceTimerDisplay::update(float)
{
    const PerfTable& table = PerfTable::getInstance();
    ShownReport& current = shown();
    if (table.reportFrameNumber() == current.frameNumber) return;
    if (!(table.reportFrameTime() >= current.frameTime || m_showNext)) return;

    m_showNext = false;
    current = {table.report(), table.reportFrameTime(), table.reportFrameNumber()};
    m_text->setText(current.text);

    const int64_t fps = 1000 / (current.frameTime + 1);
    if (fps > 4) {
        m_label->setColor(sg::Color3B(100, 100, 100));
        m_label->setOpacity(fps > 9 ? 150 : 255);
    } else {
        m_label->setColor(sg::Color3B(255, 1, 1));
        m_label->setOpacity(255);
    }

    static const float height = services().virtualSize ? services().virtualSize().height
                                                       : sg::Director::getInstance()->getWindowSize().height;
    m_label->setVisible(true);
    m_label->setPositionXY(15, height - 75);
    m_label->stopAllNodeActions();
    m_label->runNodeAction(sg::Sequence::make(std::vector<sg::FiniteTimeAction*>{
        sg::MoveTo::make(0.5f, sg::Vec2(0, height - 75)), sg::DelayTime::make(4.0f), sg::FadeOut::make(0.3f),
        sg::Hide::make(), sg::CallFunc::make([this] { m_showNext = true; })}));
}

}  // namespace Vrn
