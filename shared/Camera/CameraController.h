#pragma once
// The base of camera controllers: something that moves a camera over time. A camera owns its
// current controller; the controller points back at the camera without owning it.

namespace Vrn::Camera {

class Base;

class Controller {
public:
    explicit Controller(Base* camera) : m_camera(camera) {}
    virtual ~Controller() = default;
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    // State
    Base* camera() const { return m_camera; }
    bool stopsPropagation() const { return m_stopPropagation; }
    bool isFinished() const { return m_finished; }

protected:
    bool m_stopPropagation = false;
    Base* m_camera = nullptr;
    bool m_finished = false;
};

}  // namespace Vrn::Camera
