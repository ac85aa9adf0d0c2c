#include "Camera/CameraBase.h"

#include <utility>

namespace Vrn::Camera {

Base::~Base() { m_controller.reset(); }

void Base::setController(std::unique_ptr<Controller> controller)
{
    // The old controller goes after the slot holds the new one, so it never sees itself current.
    std::unique_ptr<Controller> previous = std::exchange(m_controller, std::move(controller));
    previous.reset();
}

}  // namespace Vrn::Camera
