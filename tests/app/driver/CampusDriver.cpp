// The host program run as the README's run starts it (same command line, same start-up), driven
// from inside between frames for the campus end-to-end test: a stepped frame clock and touches
// injected into the view. KESTRIN_DRIVE says what to do once the campus is interactive:
//   "collect-rent"  report the campus, step the clock until the rent building's rent is ready,
//                   turn the camera to the building and tap it through the view's touches,
//                   wait for the wallet to grow and the HUD's label to show it, step the clock
//                   past the next periodic save, then keep running (the test stops it);
//   "report"        report the campus and keep running.
// What it finds goes to the log as "drive: ..." lines (failures as "drive: failed: ..."), among
// them what the first campus frame shows where the rent building and the HUD's currency label
// stand. With KESTRIN_DRIVE_SHOT set, that frame is written there as a PPM image.

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "HostMain.h"
#include "RentBuilding.h"
#include "ZOPlayArea.h"
#include "ZOPlayer.h"
#include "Campus.h"
#include "common/Scene/IsoMath.h"
#include "2d/Scene.h"
#include "base/Director.h"
#include "base/FrameClock.h"
#include "common/DLog.h"
#include "math/Mat4.h"
#include "math/Vec4.h"
#include "model/Player.h"
#include "deco/PlaySprite.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "platform/linux/GLView.h"
#include "view/ArcBallCamera.h"

namespace {

// A frame clock that moves a fixed step each frame, plus what the driver adds.
class SteppedClock : public sg::FrameClock {
public:
    bool now(sg::TimeOfDay* out) override
    {
        m_micros += kFrameMicros;
        out->seconds = m_micros / 1'000'000;
        out->microseconds = m_micros % 1'000'000;
        return true;
    }
    void advance(double seconds) { m_micros += static_cast<int64_t>(seconds * 1e6); }

    static constexpr int64_t kFrameMicros = 1'000'000 / 30;

private:
    int64_t m_micros = 1'700'000'000'000'000;
};

Vrn::ZOPlayArea* findPlayArea(sg::Node* node)
{
    if (!node) return nullptr;
    if (auto* area = dynamic_cast<Vrn::ZOPlayArea*>(node)) return area;
    for (sg::Node* child : node->getChildNodes())
        if (auto* area = findPlayArea(child)) return area;
    return nullptr;
}

Vrn::ZOPlayer* currentPlayer()
{
    return dynamic_cast<Vrn::ZOPlayer*>(Vrn::Player::getCurrentPlayer().get());
}

Vrn::RentBuilding* rentBuilding(Vrn::ZOPlayer& player)
{
    for (Vrn::Placeable* placeable : player.currentCampus().getPlaceables())
        if (auto* rent = dynamic_cast<Vrn::RentBuilding*>(placeable)) return rent;
    return nullptr;
}

class Drive {
public:
    void setMode(std::string mode) { m_mode = std::move(mode); }

    bool betweenFrames()
    {
        ++m_frames;
        switch (m_state) {
        case State::WaitForCampus: waitForCampus(); break;
        case State::WaitForRent: waitForRent(); break;
        case State::Aim: aim(); break;
        case State::WaitForWallet: waitForWallet(); break;
        case State::WaitForLabel: waitForLabel(); break;
        case State::StepToSave: stepToSave(); break;
        case State::Done: break;
        }
        return true;
    }

private:
    enum class State { WaitForCampus, WaitForRent, Aim, WaitForWallet, WaitForLabel, StepToSave, Done };

    void waitForCampus()
    {
        Vrn::ZOPlayer* player = currentPlayer();
        sg::Director* director = sg::Director::getInstance();
        Vrn::ZOPlayArea* area = player ? findPlayArea(director->getRunningScene()) : nullptr;
        if (!area || !area->camera()) return;
        // A few frames for the sprites to settle before anything is read.
        if (++m_settle < 10) return;
        Vrn::RentBuilding* rent = rentBuilding(*player);
        VRN_LOG_INFO("drive: campus wallet %lld rent %s remaining %.0f placeables %zu actors %zu",
                     static_cast<long long>(player->walletAmount("regular")), rent ? rent->getId().c_str() : "-",
                     rent ? rent->getRentTimeRemaining() : -1.0, player->currentCampus().getPlaceables().size(),
                     area->getActorSprites().size());
        readBack(*area, rent);
        if (const char* shot = std::getenv("KESTRIN_DRIVE_SHOT")) writeFrame(shot);
        if (m_mode != "collect-rent" || !rent) {
            m_state = State::Done;
            return;
        }
        director->setFrameClock(&m_clock);
        m_wallet = player->walletAmount("regular");
        m_state = State::WaitForRent;
    }

    void waitForRent()
    {
        Vrn::ZOPlayer* player = currentPlayer();
        Vrn::RentBuilding* rent = player ? rentBuilding(*player) : nullptr;
        if (!rent) return;
        if (!rent->isRentReady()) {
            m_clock.advance(1.0);
            return;
        }
        VRN_LOG_INFO("drive: rent ready");
        // The camera turns to the building first, as a player would scroll to it.
        Vrn::ZOPlayArea* area = findPlayArea(sg::Director::getInstance()->getRunningScene());
        sg::Node* sprite = area ? spriteOf(*area, rent) : nullptr;
        if (!sprite) {
            VRN_LOG_ERROR("drive: failed: the rent building has no sprite");
            m_state = State::Done;
            return;
        }
        area->setCameraTarget(area->nodePointToWorldSpace3D(insideOf(*rent)), false);
        m_aimFrame = m_frames;
        m_state = State::Aim;
    }

    // Once the camera has settled, taps the building where it shows.
    void aim()
    {
        if (m_frames - m_aimFrame < 30) return;
        Vrn::ZOPlayer* player = currentPlayer();
        Vrn::RentBuilding* rent = player ? rentBuilding(*player) : nullptr;
        Vrn::ZOPlayArea* area = findPlayArea(sg::Director::getInstance()->getRunningScene());
        sg::Node* sprite = area && rent ? spriteOf(*area, rent) : nullptr;
        if (!sprite) return;
        if (!tap(*area, *rent)) {
            VRN_LOG_ERROR("drive: failed: the rent building is off the screen");
            m_state = State::Done;
            return;
        }
        m_tapFrame = m_frames;
        m_state = State::WaitForWallet;
    }

    static sg::Node* spriteOf(Vrn::ZOPlayArea& area, Vrn::RentBuilding* rent)
    {
        const auto& sprites = area.getPlaceableSprites();
        const auto found = sprites.find(rent);
        return found == sprites.end() ? nullptr : found->second;
    }

    void waitForWallet()
    {
        Vrn::ZOPlayer* player = currentPlayer();
        if (!player) return;
        const int64_t wallet = player->walletAmount("regular");
        if (wallet > m_wallet) {
            VRN_LOG_INFO("drive: wallet grew %lld -> %lld", static_cast<long long>(m_wallet),
                         static_cast<long long>(wallet));
            m_wallet = wallet;
            m_tapFrame = m_frames;
            m_state = State::WaitForLabel;
        } else if (m_frames - m_tapFrame > 300) {
            VRN_LOG_ERROR("drive: failed: the wallet did not grow after the tap");
            m_state = State::Done;
        }
    }

    // The rent's doobers fly to the HUD, whose currency label counts up to the new balance.
    void waitForLabel()
    {
        auto* label = Vrn::AugmentedNode::findChild<Vrn::Label>(sg::Director::getInstance()->getRunningScene(),
                                                               "label_softcurrency");
        const std::string shown = label ? label->getText() : std::string();
        std::string digits;
        for (char c : shown)
            if (c >= '0' && c <= '9') digits += c;
        if (digits == std::to_string(m_wallet)) {
            VRN_LOG_INFO("drive: the HUD shows %s", shown.c_str());
            m_state = State::StepToSave;
        } else if (m_frames - m_tapFrame > 600) {
            VRN_LOG_ERROR("drive: failed: the HUD shows '%s', not %lld", shown.c_str(), static_cast<long long>(m_wallet));
            m_state = State::StepToSave;
        }
    }

    // Game time runs on past the next periodic save, a second a frame; then at the frame rate.
    void stepToSave()
    {
        if (++m_stepped > kSaveSteps) {
            Vrn::ZOPlayer* player = currentPlayer();
            Vrn::RentBuilding* rent = player ? rentBuilding(*player) : nullptr;
            VRN_LOG_INFO("drive: stepped past the next save; rent remaining %.0f",
                         rent ? rent->getRentTimeRemaining() : -1.0);
            m_state = State::Done;
            return;
        }
        m_clock.advance(1.0);
    }

    // The last drawn frame as a binary PPM (rows top first).
    static void writeFrame(const char* path)
    {
        const sg::Size size = sg::Director::getInstance()->getGLView()->getFrameSize();
        const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << " " << height << "\n255\n";
        for (int y = height - 1; y >= 0; --y)
            for (int x = 0; x < width; ++x) out.write(reinterpret_cast<const char*>(&pixels[(y * width + x) * 4]), 3);
    }

    // A point inside the building's model: over the middle of its footprint, a quarter tile up
    // (play-area space).
    static sg::Vec3 insideOf(const Vrn::RentBuilding& rent) { return Vrn::playSpaceTo3D(rent.getCenter(), 0.25f); }

    // Where a play-area point shows, in the view's surface pixels from the top left; false when
    // it is off the screen.
    static bool onScreen(Vrn::ZOPlayArea& area, const sg::Vec3& local, float& x, float& y)
    {
        const sg::Vec3 world = area.nodePointToWorldSpace3D(local);
        sg::Vec4 clip;
        area.camera()->currentViewProjection().transformVector(sg::Vec4(world.x, world.y, world.z, 1.0f), &clip);
        const sg::Size size = sg::Director::getInstance()->getGLView()->getFrameSize();
        x = (clip.x / clip.w + 1.0f) * 0.5f * size.width;
        y = (1.0f - clip.y / clip.w) * 0.5f * size.height;
        return clip.w > 0.0f && x >= 0.0f && y >= 0.0f && x < size.width && y < size.height;
    }

    // A touch down and up over the building, through the view's touches.
    bool tap(Vrn::ZOPlayArea& area, const Vrn::RentBuilding& rent)
    {
        float x = 0.0f, y = 0.0f;
        const bool shown = onScreen(area, insideOf(rent), x, y);
        sg::GLView* view = sg::Director::getInstance()->getGLView();
        const sg::Size size = view->getFrameSize();
        VRN_LOG_INFO("drive: tap at %.0f,%.0f of %.0fx%.0f", x, y, size.width, size.height);
        if (!shown) return false;
        const intptr_t id = 1;
        view->onTouchesBegan(1, &id, &x, &y);
        view->onTouchesEnded(1, &id, &x, &y);
        return true;
    }

    // The drawn frame read back: the colour where the rent building stands, and how many pixels
    // of the HUD's soft-currency label are near white (its text colour).
    static void readBack(Vrn::ZOPlayArea& area, const Vrn::RentBuilding* rent)
    {
        sg::Director* director = sg::Director::getInstance();
        const sg::Size frame = director->getGLView()->getFrameSize();
        float x = -1.0f, y = -1.0f;
        unsigned char rgba[4] = {0, 0, 0, 0};
        if (rent && onScreen(area, insideOf(*rent), x, y))
            glReadPixels(static_cast<int>(x), static_cast<int>(frame.height - 1.0f - y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        VRN_LOG_INFO("drive: read-back rent %d,%d,%d at %.0f,%.0f", rgba[0], rgba[1], rgba[2], x, y);

        auto* label = Vrn::AugmentedNode::findChild<Vrn::Label>(director->getRunningScene(), "label_softcurrency");
        int white = 0, total = 0;
        if (label && label->isVisible()) {
            // Interface points to surface pixels; rows counted from the bottom as GL reads them.
            const sg::Size window = director->getWindowSize();
            const float scale = window.width > 0.0f ? frame.width / window.width : 1.0f;
            const sg::Size content = label->getContentSize();
            const sg::Vec2 low = label->nodePointToWorldSpace(sg::Vec2(0.0f, 0.0f));
            const sg::Vec2 high = label->nodePointToWorldSpace(sg::Vec2(content.width, content.height));
            const int x0 = std::max(0, static_cast<int>(std::min(low.x, high.x) * scale));
            const int y0 = std::max(0, static_cast<int>(std::min(low.y, high.y) * scale));
            const int x1 = std::min(static_cast<int>(frame.width), static_cast<int>(std::max(low.x, high.x) * scale));
            const int y1 = std::min(static_cast<int>(frame.height), static_cast<int>(std::max(low.y, high.y) * scale));
            if (x1 > x0 && y1 > y0) {
                std::vector<unsigned char> pixels(static_cast<std::size_t>(x1 - x0) * (y1 - y0) * 4);
                glReadPixels(x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
                for (std::size_t i = 0; i < pixels.size(); i += 4) {
                    ++total;
                    if (pixels[i] > 220 && pixels[i + 1] > 220 && pixels[i + 2] > 220) ++white;
                }
            }
        }
        VRN_LOG_INFO("drive: read-back label white %d of %d", white, total);
    }

    std::string m_mode;
    State m_state = State::WaitForCampus;
    SteppedClock m_clock;
    int m_settle = 0;
    int64_t m_frames = 0;
    int64_t m_tapFrame = 0;
    int64_t m_aimFrame = 0;
    int64_t m_wallet = 0;
    int m_stepped = 0;
    // More than the shipped save interval (60 s).
    static constexpr int kSaveSteps = 65;
};

// Outlives the director, which keeps a pointer to its clock.
Drive g_drive;

}  // namespace

int main(int argc, char** argv)
{
    const char* mode = std::getenv("KESTRIN_DRIVE");
    g_drive.setMode(mode ? mode : "report");
    return Vrn::Host::hostMain(argc, argv, [] { return g_drive.betweenFrames(); });
}
