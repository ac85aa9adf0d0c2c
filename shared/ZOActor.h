#pragma once
// The game's actor: an engine actor that wears a character skin. First form: the skin and the
// override skin that asset collection and the mapper read; behaviours, needs and saving join
// with the actors' own code.

#include <string>

#include "deco/Actor.h"

namespace Vrn {

class CharacterSkinInfo;

class ZOActor : public Actor {
public:
    ZOActor(const std::string& kindName, const sg::Vec2& position);
    ~ZOActor() override;

    // Skins (records owned by the skin table). The override wins while one is set.
    void setSkin(const CharacterSkinInfo* skin) { m_skin = skin; }
    void setOverrideSkin(const CharacterSkinInfo* skin) { m_overrideSkin = skin; }
    const CharacterSkinInfo* getSkin() const { return m_overrideSkin ? m_overrideSkin : m_skin; }

    // The "modelId" of the current skin; fatal without a skin.
    std::string getModelName() const override;

private:
    const CharacterSkinInfo* m_skin = nullptr;
    const CharacterSkinInfo* m_overrideSkin = nullptr;
};

}  // namespace Vrn
