#pragma once
// Plays a sprite-sheet animation on one mesh of a model: the mesh gets the animation's
// replacement material and the sheet as its texture, and each frame sets the uniforms that pick
// the frame's rectangle of the sheet (with trimming and rotation as packed).

#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "core/Download/Download.h"
#include "view/MeshModifyComponent.h"
#include "view/TexAnimFrame.h"

namespace sg {
class GLProgramState;
class Texture2D;
}  // namespace sg

namespace Vrn {

class TexAnimInfo;

class TexAnimComponent : public MeshModifyComponent {
public:
    TexAnimComponent(const TexAnimInfo* info, Model3D* model, const std::string& meshName);
    ~TexAnimComponent() override;

    // Hooks of the model
    void applyToMesh() override;
    bool isModelReady() const override;
    void reapplyShader();

    // Playback
    void setCurrentFrame(int index);
    void setFramesPerSecond(float fps);
    void setPlaying(bool playing) { m_playing = playing; }
    void update(float seconds) override;

    // State
    const TexAnimInfo* info() const { return m_info; }
    int currentFrame() const { return m_currentFrame; }
    const std::vector<TexAnimFrame>& frames() const { return m_frames; }
    bool isLoaded() const { return m_loaded; }
    bool isPlaying() const { return m_playing; }
    bool downloadFailed() const { return m_downloadFailed; }
    const Lifetime& lifetime() const { return m_lifetime; }

private:
    void loadFrames();
    void setupMesh();
    void applyFrame();
    void onDownloaded(const Download::Result& result);

    Lifetime m_lifetime;
    const TexAnimInfo* m_info;
    JsonMap m_root;
    std::vector<TexAnimFrame> m_frames;
    bool m_loaded = false;
    bool m_playing = true;
    bool m_downloadFailed = false;
    sg::Texture2D* m_savedTexture = nullptr;
    sg::GLProgramState* m_savedState = nullptr;
    float m_elapsed = 0.0f;
    int m_currentFrame = 0;
    float m_period = 1.0f;
    float m_sheetW = 0.0f, m_sheetH = 0.0f;
    std::string m_textureFile;
};

}  // namespace Vrn
