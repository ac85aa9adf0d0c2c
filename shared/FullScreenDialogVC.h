#pragma once
// A full-screen dialogue screen: when it appears it first runs its shown hook, then moves the
// campus camera in; when it goes it moves the camera back (only with the camera-close flag) and
// then runs its closed hook. Subclasses fill the hooks and may keep the camera still.

#include <string>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

class FullScreenDialogVC : public ViewController {
public:
    explicit FullScreenDialogVC(bool closeCameraOnExit);
    ~FullScreenDialogVC() override;

    // Lifecycle: the manager's appear and disappear steps.
    void viewDidAppear() override;
    void viewDidDisappear() override;

    // Hooks, in the order the lifecycle calls them.
    virtual void onDialogShown() {}
    virtual void openCamera();
    virtual void closeCamera();
    virtual void onDialogClosed() {}

    bool closesCameraOnExit() const { return m_closeCameraOnExit; }

    // The script action the dialogue carries, with its argument.
    void setAction(const std::string& name, const std::string& argument);
    bool hasAction() const { return m_hasAction; }
    const std::string& actionName() const { return m_actionName; }
    const std::string& actionArgument() const { return m_actionArgument; }

private:
    bool m_closeCameraOnExit = false;
    bool m_hasAction = false;
    std::string m_actionName;
    std::string m_actionArgument;
};

}  // namespace Vrn
