#pragma once
// The campus edit stage with a scene as the view-controller manager's layer, the modals' panel
// image (green, so a drawn modal shows on the read-back) and the shipped debris modal layouts.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CampusEditStage.h"
#include "ClearAndFinishViewController.h"
#include "DebrisBusyModal.h"
#include "2d/Scene.h"
#include "view/Label.h"

namespace CampusEdit {

class DebrisModalStage : public CampusEditStage {
protected:
    void SetUp() override
    {
        CampusEditStage::SetUp();
        scene = sg::Scene::make();
        scene->retain();
        scene->onEnterScene();
        manager().setViewLayer(scene);
        viewtest::writePng("modal_panel.png", 8, 8, 0, 200, 0);
        for (const char* layout : {Vrn::ClearAndFinishViewController::kDebrisLayout,
                                   Vrn::ClearAndFinishViewController::kTeaserLayout, Vrn::DebrisBusyModal::kLayoutFile}) {
            std::ifstream shipped(std::string(KESTRIN_RESOURCES_DIR) + "/" + layout);
            viewtest::writeCacheFile(layout, std::string(std::istreambuf_iterator<char>(shipped), {}));
        }
    }
    void TearDown() override
    {
        manager().reset();
        scene->onExitScene();
        scene->release();
        CampusEditStage::TearDown();
    }
    static Vrn::ViewControllerManager& manager() { return Vrn::ViewControllerManager::getInstance(); }

    // The label of the name in the modal's view, or in its panel of the name.
    static Vrn::Label* label(const Vrn::ViewController& modal, const char* name, const char* panel = nullptr)
    {
        sg::Node* root = modal.getView();
        if (root && panel) root = Vrn::AugmentedNode::findChild<Vrn::View>(root, panel);
        return root ? Vrn::AugmentedNode::findChild<Vrn::Label>(root, name) : nullptr;
    }
    // Whether the panel image's green is drawn at the pixel after a frame of the scene.
    bool panelDrawnAt(int x, int y)
    {
        drawFrame(scene);
        const std::vector<uint8_t> colour = pixel(x, y);
        return colour[1] > 150 && colour[0] < 60 && colour[2] < 60;
    }

    sg::Scene* scene = nullptr;
};

}  // namespace CampusEdit
