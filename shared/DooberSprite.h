#pragma once
// What the player sees of a doober: a camera-facing billboard in the 3D scene showing the
// doober's image (with the stack quantity label of a loot doober) and, once landed, a looping
// light cycle. Its content size is its tap area, which may be larger than the image. It holds
// its doober; it belongs to its parent node. Main thread only.

#include <functional>
#include <memory>

#include "2d/Node.h"
#include "common/scene_ptr.h"
#include "math/Ray.h"

namespace sg {
class Camera;
}  // namespace sg

namespace Vrn {

class AnimationSprite;
class Doober;
class Sprite;
class View;
class View3D;

class DooberSprite : public sg::Node {
public:
    using ReadyCallback = std::function<void(DooberSprite*)>;

    // An autoreleased sprite added to the parent; onReady runs once its image has loaded (never
    // when the load fails).
    static DooberSprite* create(std::shared_ptr<Doober> doober, sg::Node* parent, const ReadyCallback& onReady);
    ~DooberSprite() override;

    // Tap area
    // The tap area becomes the image times the factor, centred on the image.
    void setHitAreaScale(float factor);
    // Whether the touch ray meets the tap area.
    bool hitTest(const sg::Ray& ray);
    // The billboard's bounds (the image), not the tap area.
    sg::Rect getBoundsInParent() const override;
    // A sprite taken out of the scene while its image loads stops waiting for it.
    void cleanupNode() override;

    // Looks
    // Shows and starts the light cycle; a second call does nothing.
    void playCollectionCycle();
    // How large the image appears on screen through the camera, relative to the size.
    float screenScale(const sg::Camera* camera, const sg::Size& size);
    Sprite* imageSprite() const { return m_imageSprite.get(); }
    AnimationSprite* collectionCycle() const { return m_collectionCycle.get(); }
    View3D* billboard() const { return m_view3D; }
    View* rootView() const { return m_rootView; }
    const std::shared_ptr<Doober>& doober() const { return m_doober; }

private:
    DooberSprite(std::shared_ptr<Doober> doober, sg::Node* parent, const ReadyCallback& onReady);
    // The image load finished.
    void onImageLoaded(bool loaded);
    // Lets go of the references held while the image loads.
    void endLoading();

    View3D* m_view3D = nullptr;
    std::shared_ptr<Doober> m_doober;
    scene_ptr<AnimationSprite> m_collectionCycle;
    scene_ptr<Sprite> m_imageSprite;
    View* m_rootView = nullptr;
    ReadyCallback m_onReady;
    bool m_loading = false;
};

}  // namespace Vrn
