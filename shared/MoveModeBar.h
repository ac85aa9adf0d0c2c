#pragma once
// The move-mode button bar: the row of slot buttons that follows the placeable being edited in
// move mode. Built once from the cursor's move-mode view ("tvk_movemode_v2.json"): it takes the
// icons out of "button_icons" (and retains them for its life), finds the rows "layout_2" to
// "layout_4" with their slot buttons, and shows either the placing set (Cancel, Rotate, Confirm)
// or the moving set (Store, Rotate, CycleFacade, Confirm) by moving each icon into its slot and
// wiring the slot's tap. Owned by the game decorate cursor; the view's nodes belong to the view.

#include <functional>
#include <map>
#include <vector>

#include "common/scene_ptr.h"
#include "math/Vec2.h"

namespace Vrn {

class Button;
class Sprite;
class View;
class ZODecorateCursor;

class MoveModeBar {
public:
    // The numbers are the keys of the sets and of the assignment map.
    enum ButtonKind : int { Store = 1, Rotate = 2, Confirm = 3, Cancel = 4, CycleFacade = 5 };
    // Which set the cursor shows: none after construction, placing a new placeable, moving one.
    enum Mode : int { ModeNone = -1, ModePlacing = 0, ModeMoving = 1 };

    struct ButtonEntry {
        std::function<void()> action;
        scene_ptr<Sprite> icon;
    };
    struct Layout {
        View* view = nullptr;
        std::vector<Button*> slots;
    };
    using ButtonSet = std::map<int, ButtonEntry>;

    MoveModeBar() = default;
    MoveModeBar(const MoveModeBar&) = delete;
    MoveModeBar& operator=(const MoveModeBar&) = delete;

    // Set-up: fills both sets and the three rows from the move-mode view; missing nodes are fatal.
    void build(ZODecorateCursor* cursor, View* view);

    // Rows and buttons.
    // Shows the row with that many slots; -1 hides every row and clears the current kinds.
    void selectLayout(int slotCount);
    void showPlacingButtons(bool canRotate);
    void showMovingButtons(bool canStore, bool canRotate, bool hasFacades);
    // Nothing when the kind is not on the current row.
    void setButtonEnabled(int kind, bool enabled);
    // Moves the current row to the window point, kept 10 points inside the window.
    void positionAt(const sg::Vec2& windowPoint);

    // Mode: a change clears the current kinds so that the next list is applied again.
    int mode() const { return m_mode; }
    void setMode(int mode);

    // State, for the cursor and its tests.
    const Layout* currentLayout() const { return m_current; }
    const std::vector<int>& currentKinds() const { return m_currentKinds; }
    Button* buttonFor(int kind) const;
    const Layout* layoutFor(int slotCount) const;
    const ButtonSet& movingSet() const { return m_movingSet; }
    const ButtonSet& placingSet() const { return m_placingSet; }

private:
    // Assigns the list to the current row's slots from the set; a kind missing from it is fatal.
    void assign(const std::vector<int>& kinds, const ButtonSet& set);
    static void applyEntry(const ButtonEntry& entry, Button* slot);

    std::map<int, Layout> m_layouts;
    Layout* m_current = nullptr;
    std::vector<int> m_currentKinds;
    ButtonSet m_movingSet;
    ButtonSet m_placingSet;
    std::map<int, Button*> m_assigned;
    int m_mode = ModeNone;
};

}  // namespace Vrn
