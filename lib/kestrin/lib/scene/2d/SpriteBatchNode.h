#pragma once
// Draws all of its descendant sprites with one batch command over one texture atlas. Each
// sprite owns one slot of the atlas; the order of the slots is the draw order.

#include <cstdint>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "2d/SpriteTypes.h"
#include "renderer/RenderCommand.h"

namespace sg {

class Sprite;
class TextureAtlas;

class SpriteBatchNode : public Node, public TextureProtocol {
public:
    static constexpr int64_t kDefaultCapacity = 29;

    // A capacity of 0 gives the default.
    static SpriteBatchNode* makeWithTexture(Texture2D* texture, int64_t capacity);

    ~SpriteBatchNode() override;

    std::string getDescriptionText() const override;
    // Children must be sprites drawn from the batch's texture.
    void attachChildWithTag(Node* child, int32_t order, int32_t tag) override;
    void attachChildWithName(Node* child, int32_t order, const std::string& name) override;
    void removeChildNode(Node* child, bool cleanup) override;
    void removeAllChildNodesWithCleanup(bool cleanup) override;
    void reorderChildNode(Node* child, int32_t order) override;
    void sortChildNodes() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visitNode(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlend(const BlendFunc& blend) override;
    const BlendFunc& getBlend() const override;

    // Reached by batched sprites through the table, so that sprites do not depend on the atlas.
    virtual void appendSprite(Sprite* sprite);
    virtual void detachSpriteQuads(Sprite* sprite);
    virtual void setReorderPending(bool pending);
    virtual void writeSpriteQuad(const TexturedQuad& quad, int64_t slot);
    virtual TextureAtlas* getTextureAtlas() const;

    bool initFromTexture(Texture2D* texture, int64_t capacity);
    void updateBlendForTexture();
    // Places a sprite's quad at the slot without adding the sprite to the tree.
    void insertSpriteQuad(Sprite* sprite, int64_t slot);
    // Adds a sprite whose quad the caller manages, at the slot given by order.
    void attachSpriteAtSlot(Sprite* sprite, int32_t order, int32_t tag);

    const std::vector<Sprite*>& getBatchedSprites() const { return batchedSprites; }
    bool isReorderPending() const { return childOrderStale; }

protected:
    SpriteBatchNode();

    void growAtlas();
    void reassignAtlasSlots(Sprite* sprite, int64_t& counter);
    void takeNextSlot(Sprite* sprite, int64_t& counter);
    void swapAtlasSlots(int64_t oldSlot, int64_t newSlot);

    TextureAtlas* atlas = nullptr;
    BlendFunc blend = kBlendAlphaPremultiplied;
    BatchCommand batchCommand{this};
    std::vector<Sprite*> batchedSprites;
};

}  // namespace sg
