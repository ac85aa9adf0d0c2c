#pragma once
// The clear-and-finish modal's smasher half: picks, when the modal opens for a debris that is
// not clearing, one smasher of the unlocked district holding the debris (one the player has with
// early access, drawn at random, else the first one the shop offers), names the layout the
// choice asks for, fills the custom clear view and, on its button, checks the smasher: a free one
// starts the clearing at no cost and walks there; a busy one is explained by a HUD dialogue or a
// busy modal, whose delegate this object is; an offered one opens its upgrade view.

#include <cstdint>
#include <memory>
#include <string>

#include "ActionBusyDelegate.h"
#include "ClearAndFinishViewController.h"
#include "common/Lifetime.h"

namespace Vrn {

class Character;
class CharacterInfo;
struct CharacterEarlyUnlockInfo;
class View;

// One check of a smasher: free, held by a finished action, or busy for a reason (6 none, 7 a
// running action, 8 an errand, 9 clearing the blocking debris).
struct SmasherAvailability {
    bool available = false;
    std::string blockingActionId;
    int32_t busyReason = 6;
    Debris* blockingDebris = nullptr;
};

class ClearAndFinishViewController::Impl : public ActionBusyDelegate {
public:
    Impl(ClearAndFinishViewController* owner, Debris* debris);
    // Runs the check again.
    void onBusyResolved() override;
    ~Impl() override;

    // Once, when the modal is presented (debris form).
    void chooseSmasher();
    // The chosen smasher's early-unlock layout, else the debris layout.
    std::string layoutFile() const;
    void fillCustomClearView(View* view);

    // The custom clear button: checks the smasher and starts or explains.
    void verifySmashability();
    SmasherAvailability checkAvailability(const std::shared_ptr<Character>& smasher) const;
    void startSmasherClearing();

    // The choice and the last check.
    bool smasherChosen() const { return m_smasherChosen; }
    const std::shared_ptr<Character>& smasher() const { return m_smasher; }
    const CharacterInfo* smasherInfo() const { return m_smasherInfo; }
    // The chosen record's early-unlock record; null without one.
    const CharacterEarlyUnlockInfo* earlyUnlock() const;
    SmasherAvailability lastCheck() const;

private:
    void close();
    // The HUD dialogues' close callbacks.
    void onActionBlockedClosed();
    void onDebrisBlockedCollectClosed();

    ClearAndFinishViewController* m_owner;
    Debris* m_debris;
    bool m_smasherChosen = false;
    std::shared_ptr<Character> m_smasher;
    const CharacterInfo* m_smasherInfo = nullptr;
    bool m_available = false;
    std::string m_blockingActionId;
    int32_t m_busyReason = 6;
    Debris* m_blockingDebris = nullptr;
};

}  // namespace Vrn
