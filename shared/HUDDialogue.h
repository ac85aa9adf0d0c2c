#pragma once
// One HUD dialogue: the small character speech bubble shown over the HUD or a screen. A record of
// section "HUDDialogue" keyed by "id": its text token, title and caption, thumbnail, how long it
// shows, the screen edge it hangs from and an optional configured action for its button.

#include <string>

#include "common/JsonMap.h"
#include "math/Vec2.h"

namespace Vrn {

class HUDDialogue {
public:
    // Screen edges, by the first letter of "edge".
    static constexpr char kTop = 't';
    static constexpr char kBottom = 'b';
    static constexpr char kLeft = 'l';
    static constexpr char kRight = 'r';

    HUDDialogue() = default;

    // Reads, in order, "id", "local:text", "title" and "imageText" (both localised), "imagename",
    // "closeFor", "displayTime", "showOnce", "edge", "edgePct", "offsetFromEdge", "action" and
    // "actionParam". A bad edge is fatal: "Edge case broken for edge %c".
    void initFromJson(const JsonMap& record);

    // Where the bubble shows, in virtual points: along its edge at "edgePct" of that edge's
    // length, "offsetFromEdge" points in from it.
    sg::Vec2 screenPosition() const;

    std::string m_id;
    std::string m_textToken;
    std::string m_title;
    std::string m_imageText;
    std::string m_imageName;
    std::string m_closeFor;
    float m_displayTime = 5.0f;
    bool m_showOnce = false;
    char m_edge = kTop;
    float m_edgePct = 0.5f;
    float m_offsetFromEdge = 0.0f;
    std::string m_action;
    std::string m_actionParam;
};

}  // namespace Vrn
