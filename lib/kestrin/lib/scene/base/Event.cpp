#include "base/Event.h"

namespace sg {

Event::~Event() = default;

EventTouch::EventTouch() : Event(Kind::Touch) { touches_.reserve(kMaxTouches); }
EventTouch::~EventTouch() = default;

EventKeyboard::~EventKeyboard() = default;

Acceleration::~Acceleration() = default;

EventAcceleration::EventAcceleration(const Acceleration& sample)
    : Event(Kind::Acceleration), sample_(sample.x, sample.y, sample.z, sample.timestamp) {}
EventAcceleration::~EventAcceleration() = default;

EventFocus::~EventFocus() = default;

EventCustom::~EventCustom() = default;

}  // namespace sg
