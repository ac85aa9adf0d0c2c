#include "LoadingViewController.h"

#include "LoadingTimeNode.h"
#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Random.h"
#include "core/ConfigurationSet.h"
#include "core/GameInterface.h"
#include "core/UserDefaults.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "deco/PlaySprite.h"
#include "view/AugmentedNode.h"
#include "view/Label.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

LoadingViewController::LoadingViewController()
{
    setName("LoadingViewController");
    setClosesOnOutsideTap(false);
}

LoadingViewController::~LoadingViewController()
{
    // A wait still registered with sprites ends with the screen.
    if (_view) _view->whenNodesReady({}, nullptr);
}

void LoadingViewController::viewDidAppear()
{
    loadView(kLayoutFile, true, 1.0f);
    if (_view) _view->setCameraMask(1, true);
}

void LoadingViewController::onViewLoaded()
{
    m_statusLabel = AugmentedNode::findChild<Label>(_view, "statusLabel");
    m_tipLabel = AugmentedNode::findChild<Label>(_view, "tipLabel");
    m_tipImagePlaceholder = AugmentedNode::findChild<Sprite>(_view, "tipImagePlaceholder");
    m_customMessageBox = AugmentedNode::findChild<Sprite>(_view, "customMessageBox");
    if (m_tipImagePlaceholder) m_tipImagePlaceholder->setVisible(false);
    if (m_customMessageBox) m_customMessageBox->setVisible(false);

    showRandomTip();

    const std::weak_ptr<Lifetime::tag> alive = ViewController::lifetime().token();
    m_clock = LoadingTimeNode::create(
        [this, alive](float progress) {
            if (alive.lock()) onLoadingProgressPercent(progress);
        },
        kClockDuration, kClockTarget, kClockExponent);
    if (m_clock && _view) _view->attachChild(m_clock);

    onLoadingProgressText(LocalDataManager::getInstance().localize("ENGINE_STARTING"));
}

void LoadingViewController::viewDidDisappear()
{
    if (_view) {
        _view->whenNodesReady({}, nullptr);
        _view->removeAllChildNodesWithCleanup(true);
    }
    // The widgets went with the view.
    m_statusLabel = nullptr;
    m_extraNode = nullptr;
    m_tipLabel = nullptr;
    m_tipImagePlaceholder = nullptr;
    m_customMessageBox = nullptr;
    m_clock = nullptr;
}

void LoadingViewController::onLoadingProgressPercent(float progress)
{
    setChildProgress(kProgressBar, progress * 100.0f, false);
}

void LoadingViewController::onLoadingProgressText(const std::string& text)
{
    VRN_LOG_INFO("LoadingViewController update: %s", text.c_str());
    if (m_statusLabel) m_statusLabel->setText(text);
}

void LoadingViewController::onLoadingConfigReady()
{
    const JsonArray section = ConfigurationSet::getInstance().takeArray(kTipsKey, true);
    m_tips = objectsOf(section);
    // The next start shows these before its own configuration arrives.
    UserDefaults::setString(kTipsKey, section.toJsonString());
}

void LoadingViewController::toggleExtraNode()
{
    if (m_extraNode) m_extraNode->setVisible(!m_extraNode->isVisible());
}

void LoadingViewController::awaitAsync()
{
    auto* game = dynamic_cast<DecoGameInterface*>(&GameInterface::getInstance());
    if (!game) return;
    DecoPlayArea* playArea = game->getPlayArea();
    std::vector<AugmentedNode*> sprites;
    for (const auto& entry : playArea->getActorSprites())
        if (entry.second) sprites.push_back(entry.second);
    for (const auto& entry : playArea->getPlaceableSprites())
        if (entry.second) sprites.push_back(entry.second);
    if (!_view) return;
    const std::weak_ptr<Lifetime::tag> alive = ViewController::lifetime().token();
    _view->whenNodesReady(sprites, [this, alive] {
        if (alive.lock()) onAsyncReady();
    });
}

void LoadingViewController::showRandomTip()
{
    if (!m_tipLabel) return;
    if (!m_storedTipsRead) {
        m_storedTipsRead = true;
        const std::string stored = UserDefaults::getString(kTipsKey, "");
        if (!stored.empty()) m_tips = objectsOf(JsonArray(stored));
    }
    if (m_tips.empty()) {
        m_tipLabel->setText("");
        return;
    }
    const JsonMap& tip = m_tips[std::size_t(randomInt(0, int32_t(m_tips.size()) - 1))];
    m_tipLabel->setText(tip.getStringOr("tipText", ""));
}

void LoadingViewController::onLoadingCancelAsync()
{
    if (_view) _view->whenNodesReady({}, nullptr);
}

std::vector<JsonMap> LoadingViewController::objectsOf(const JsonArray& array)
{
    std::vector<JsonMap> objects;
    for (std::size_t i = 0; i < array.getSize(); ++i)
        if (array.getType(i) == JsonValueType::Object) objects.push_back(array.getMap(i));
    return objects;
}

}  // namespace Vrn
