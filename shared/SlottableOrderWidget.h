#pragma once
// The order widget the HUD's quest widget shows for the procedural slot in focus: expanded over
// the slot's objectives, rebuilt from the slot, or cleared, in one of the order widget's layout
// styles. The objectives' cells come with the order board; until then the widget keeps its
// state and an empty view. Also the order board modal's preload.

#include <cstdint>

#include "view/View.h"

namespace Vrn {

class ProceduralMissionStates;

namespace SlottableOrder {

class Widget : public View {
public:
    // A new widget for the states, autoreleased.
    static Widget* create(ProceduralMissionStates& states);

    void expand(bool animated, bool flag);
    void collapse();
    void refreshView();
    void clear();
    void applyStyle(int32_t style);
    // A further operation of the widget's own code, passed through the HUD.
    void performAction(int32_t action);

    bool isExpanded() const { return m_expanded; }
    bool isCleared() const { return m_cleared; }
    bool expandedWithFlag() const { return m_flag; }
    int32_t style() const { return m_style; }
    int32_t refreshCount() const { return m_refreshes; }

private:
    explicit Widget(ProceduralMissionStates& states) : m_states(&states) {}

    ProceduralMissionStates* m_states;
    bool m_expanded = false;
    bool m_cleared = false;
    bool m_flag = false;
    int32_t m_style = 0;
    int32_t m_refreshes = 0;
};

}  // namespace SlottableOrder

// The order board's information modal.
class OrderboardModal {
public:
    // Loads the modal's layout once so that it opens without delay.
    static void preload();
    static bool isPreloaded();
};

}  // namespace Vrn
