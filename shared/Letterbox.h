#pragma once
// The cut-scene letterbox: two bars that close in over the screen, hold, and go again. It keeps
// a copy of the note that asked for it. Shown: after the bars are in it runs the note's shown
// callback and, with a hold time above 0, hides by itself after that time with the note's hidden
// callback. Its layout and the camera pan come with the cut-scenes; this form keeps the timing.

#include <functional>

#include "2d/Node.h"
#include "DialogNotes.h"
#include "view/ViewController.h"

namespace Vrn {

class Letterbox : public ViewController {
public:
    // How long the bars take to come in or go.
    static constexpr float kBarSeconds = 0.25f;

    explicit Letterbox(const ShowLetterbox& note);
    ~Letterbox() override;

    const ShowLetterbox& note() const { return m_note; }
    bool isHiding() const { return m_hiding; }

    void viewDidAppear() override;

    // The bars go; then the callback runs (when set) and the letterbox leaves the manager.
    void hide(std::function<void()> callback);
    // Stops the bars where they are, waits the delay, starts hiding and runs the callback (when
    // set) at that moment.
    void hideAfter(std::function<void()> callback, float delay);

private:
    void after(float delay, const char* key, std::function<void()> step);
    void stopSteps();

    ShowLetterbox m_note;
    bool m_hiding = false;
};

}  // namespace Vrn
