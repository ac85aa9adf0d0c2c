#pragma once
// One place where a wanted thing can be obtained or reached: an image, a line of text, an order
// key and a "go" script action with its argument text. Hints hold ids and texts only, never live
// game objects; the go action looks its target up again when it runs. Always owned through
// std::shared_ptr; lists are HintList, the first element being the best.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Vrn {

class Hint {
public:
    // The default priority: nothing better known.
    static constexpr int32_t kDefaultPriority = 41;

    Hint() = default;
    Hint(std::string imageName, std::string text, std::string goAction, std::string goArguments);

    // Going: runs the go action with its arguments through the action performer (its result is
    // not used); go does that and answers true.
    virtual void performGoAction();
    virtual ~Hint() = default;
    virtual bool go();

    // Progress of the row (only action hints have any).
    virtual bool hasProgress() const { return false; }
    virtual bool isAvailable() const { return true; }
    virtual float progress() const { return 0.0f; }
    virtual float duration() const { return 0.0f; }

    // Presentation of the row.
    virtual bool usesCharacterPortrait() const { return m_characterPortrait; }
    virtual bool isGoEnabled() const { return m_goEnabled; }

    std::string m_imageName;
    std::string m_text;
    std::string m_goAction;
    std::string m_goArguments;
    int32_t m_priority = kDefaultPriority;
    bool m_characterPortrait = false;
    bool m_goEnabled = true;
};

using HintList = std::vector<std::shared_ptr<Hint>>;

}  // namespace Vrn
