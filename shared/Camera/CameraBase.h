#pragma once
// A scene camera driven by a controller: owns its current controller (null for none) and
// destroys it before the scene camera goes.

#include <memory>

#include "2d/Camera.h"
#include "Camera/CameraController.h"

namespace Vrn::Camera {

class Base : public sg::Camera {
public:
    Base() = default;
    ~Base() override;

    // Controller
    Controller* controller() const { return m_controller.get(); }
    // Makes the controller current; the previous one is destroyed after the swap.
    void setController(std::unique_ptr<Controller> controller);
    // Empties the slot and hands the controller out (a controller ending itself takes this).
    std::unique_ptr<Controller> takeController() { return std::move(m_controller); }

private:
    std::unique_ptr<Controller> m_controller;
};

}  // namespace Vrn::Camera
