#pragma once
// One character skin: a record of the table "CharacterSkin" (CharacterSkinFactory). First form:
// the model and animation names that asset collection and the actors read; the skin's other
// keys join with the characters' own code.

#include <string>

namespace Vrn {

class JsonMap;

class CharacterSkinInfo {
public:
    virtual ~CharacterSkinInfo() = default;

    void initFromJson(const JsonMap& record);

    const std::string& skinId() const { return m_skinId; }
    // The 3D model the character wears, and the one its dialogue screens show.
    const std::string& modelId() const { return m_modelId; }
    const std::string& dialogModelId() const { return m_dialogModelId; }
    // The walk played where a sequence names none, and the animation closing an action.
    const std::string& walkAnimId() const { return m_walkAnimId; }
    const std::string& actionCompleteAnimId() const { return m_actionCompleteAnimId; }

private:
    std::string m_skinId;
    std::string m_modelId;
    std::string m_dialogModelId;
    std::string m_walkAnimId;
    std::string m_actionCompleteAnimId;
};

}  // namespace Vrn
