#pragma once
// One-byte text drawn as tiles of a fixed grid image: one quad per character, no kerning,
// wrapping or alignment.

#include <string>

#include "2d/AtlasNode.h"
#include "2d/Label.h"

namespace sg {

class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    // An empty label; give it a texture with initWithText.
    static LabelAtlas* make();

    // False when the atlas node cannot be set up.
    bool initWithText(const std::string& text, Texture2D* texture, int tileWidth, int tileHeight, int firstChar);

    std::string getDescriptionText() const override;
    void updateColor() override;
    void refreshAtlasQuads() override;
    void setText(const std::string& text) override;
    const std::string& getText() const override { return text; }

    int getFirstChar() const { return firstChar; }

protected:
    LabelAtlas() = default;

private:
    std::string text;
    int firstChar = 0;
};

}  // namespace sg
