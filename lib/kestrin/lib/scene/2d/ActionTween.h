#pragma once
// Animates one named float property of its target; the target applies the values itself.

#include <string>

#include "2d/ActionInterval.h"

namespace sg {

// Implemented next to Node by a class whose properties can be tweened.
class ActionTweenDelegate {
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void applyTweenValue(const std::string& key, float value) = 0;
};

class ActionTween : public ActionInterval {
public:
    static ActionTween* make(float d, float from, float to, const std::string& key);

    ActionTween* cloneAction() const override;
    ActionTween* makeReverse() const override;
    void startWithTarget(Node* target) override;
    // Hands end - (1 - t) * delta to the target; a target that is not a delegate is left alone.
    void applyProgress(float t) override;

    const std::string& getKey() const { return key; }

private:
    std::string key;
    float from = 0.0f;
    float to = 0.0f;
    float delta = 0.0f;
};

}  // namespace sg
