#pragma once
// Whoever asks the player to pick a placeable (through TargetNeededNotification) and hears the
// outcome from the selection cursor.

namespace Vrn {

class Placeable;

class TargetRequester {
public:
    virtual ~TargetRequester() = default;

    virtual void targetChosen(Placeable* placeable) = 0;
    virtual void targetCancelled() = 0;
};

}  // namespace Vrn
