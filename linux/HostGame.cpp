#include "HostGame.h"

#include "common/DLog.h"

namespace Vrn::Host {

std::string HostGlobals::getDefaultHelpUrl() const
{
    return "https://kestrin.example.invalid/help";
}

HostGame::HostGame(PlatformSettings::Settings settings) : m_settings(std::move(settings)) {}

HostGame::~HostGame() = default;

std::string HostGame::getBundleId()
{
    return "com.kestrin.game";
}

std::string HostGame::getDisplayName()
{
    return "Kestrin";
}

std::string HostGame::getAppVersion()
{
    return "1.0.0";
}

void HostGame::onLoadingBegin()
{
    VRN_LOG_INFO("Loading began");
}

void HostGame::onLoadingProgressText(const std::string& text)
{
    VRN_LOG_INFO("Loading: %s", text.c_str());
}

void HostGame::onLoadingConfigReady()
{
    GameInterface::onLoadingConfigReady();
    VRN_LOG_INFO("Loading: configuration ready");
}

void HostGame::onLoadingPlayerLoaded()
{
    GameInterface::onLoadingPlayerLoaded();
    VRN_LOG_INFO("Loading: player loaded");
}

void HostGame::onLoadingEnd() const
{
    VRN_LOG_INFO("Start-up complete: INTERACTIVE");
}

void HostGame::forceUpgrade(bool required)
{
    VRN_LOG_WARN("The server asks for a newer version of the game (%s)", required ? "required" : "optional");
}

void HostGame::onPlayerIdAssigned()
{
    VRN_LOG_INFO("Player id assigned");
}

sg::Color4B HostGame::getClearColor()
{
    return sg::Color4B{24, 40, 64, 255};
}

void HostGame::onSaveConflict()
{
    VRN_LOG_WARN("The save is held by another device");
}

}  // namespace Vrn::Host
