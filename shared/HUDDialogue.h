#pragma once
// One HUD dialogue line: the character thumbnail, the text token with its title and caption, and
// how long it shows. Records of section "HUDDialogue", keyed by "id". Only what the tutorial's
// dialogue bubble reads is kept here.

#include <string>

#include "common/JsonMap.h"

namespace Vrn {

struct HUDDialogue {
    std::string m_id;
    std::string m_textToken;
    std::string m_title;
    std::string m_imageText;
    std::string m_imageName;
    float m_displayTime = 5.0f;

    // "id", "local:text", "title", "imageText", "imagename", "displayTime".
    void initFromJson(const JsonMap& record);
};

}  // namespace Vrn
