#pragma once
// Plays the skeletal animation of one 3D sprite on behalf of a data source. Every frame it asks
// the data source which animation state (an "Animation3D" record's name) to show; on a change
// it loads the clip (downloading its file first when the file cache lacks it) and switches to
// it through the transition table, then advances and poses it, fires the clip's triggers and
// mesh effects, moves its owner by the root bone's motion and reports a finished clip.
// It owns its play state and the keys of the mesh effects it started on the sprite; the data
// source and the sprite are not owned and outlive it. Main thread only.

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "base/Ref.h"
#include "common/Lifetime.h"
#include "math/Quaternion.h"
#include "math/Vec3.h"

namespace Vrn {

class AnimPlayState;
class Animation3DConfig;
class AnimatorDataSource;
class Model3D;
class SingleAnimation;

class Animator : public sg::Ref {
public:
    enum Status : int { Loaded = 1, NotLoaded = 2 };

    // Subscribes to its sprite's model loads; a sprite already loaded gets a step of 0 at once.
    Animator(AnimatorDataSource& source, Model3D* sprite, std::string name);
    ~Animator() override;
    static Animator* create(AnimatorDataSource& source, Model3D* sprite, std::string name);

    // The frame step, dt in seconds; the owner calls it once per frame.
    virtual void update(float dt);

    // Owner's controls
    // Stored and copied into the current clip; full effect from the next load or model reload.
    void setBonePrefix(const std::string& prefix);
    void setLoopCount(int count);
    void setFrozen(bool frozen) { m_frozen = frozen; }
    void setPaused(bool paused) { m_paused = paused; }
    // Removes the mesh effects this animator started from the sprite.
    void clearEffects();
    // Puts the bones it drives through the bone prefix back on the clip's first frame.
    void resetPrefixedBones();
    // Renamed with its owner's prop (the data source keys the wanted state by name).
    void setName(const std::string& name) { m_name = name; }

    // Run after the data source has been told that a clip finished.
    std::function<void()> m_completion;

    // State
    const std::string& getName() const { return m_name; }
    const std::string& getState() const { return m_state; }
    const std::string& getBonePrefix() const { return m_bonePrefix; }
    int getStatus() const { return m_status; }
    bool isPaused() const { return m_paused; }
    bool isFrozen() const { return m_frozen; }
    const Animation3DConfig* getConfig() const { return m_config; }
    const std::shared_ptr<AnimPlayState>& getPlayState() const { return m_playState; }
    SingleAnimation* currentClip() const;
    float getAnimationScale() const { return m_animationScale; }
    const std::set<std::string>& activeEffects() const { return m_activeEffects; }
    Model3D* getSprite() const { return m_sprite; }
    AnimatorDataSource& getDataSource() const { return *m_dataSource; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    // Loading
    void requestState();
    void onDownloaded(int error, const std::string& assetName);
    void load();
    // Triggers and mesh effects
    void fireTriggers(float from, float to);
    void startEffects(float from, float to, bool atBeginning);
    // Root motion
    void initRootMotion();
    void applyRootMotion(float phase, bool advanced);
    void onModelLoaded();

    Lifetime m_lifetime;
    AnimatorDataSource* m_dataSource;
    Model3D* m_sprite;
    std::string m_state;
    std::shared_ptr<AnimPlayState> m_playState;
    const Animation3DConfig* m_config = nullptr;
    std::set<std::string> m_activeEffects;
    int m_status = NotLoaded;
    std::string m_name;
    std::string m_bonePrefix;
    bool m_paused = false;
    bool m_frozen = false;
    bool m_rootInitialised = false;
    float m_animationScale = 1.0f;
    sg::Vec3 m_prevRootTranslation{0.0f, 0.0f, 0.0f};
    sg::Quaternion m_prevRootRotation{0.0f, 0.0f, 0.0f, 1.0f};
    double m_rootStartYaw = 0.0;
    int m_tileSize = 0;  // read from the game's globals on first use
};

}  // namespace Vrn
