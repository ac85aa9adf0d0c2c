// The campus play area's note subscriptions and the downloads of its environment files. Every
// subscription passes every note of its type and ends with the play area.

#include <set>
#include <string>

#include "CharacterSpawnNotes.h"
#include "DistrictNotes.h"
#include "PanInfoStruct.h"
#include "PlayspaceManager.h"
#include "PlayspaceNotes.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/Download/Download.h"
#include "model/GoalProgress.h"

namespace Vrn {

namespace {

constexpr int32_t kEnvironmentDownloadPriority = 6;

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

}  // namespace

// ---- subscriptions

// Before the environment: pan requests, fingers, frame rate, camera height, goals, playspaces and
// centring.
void ZOPlayArea::subscribeRequestNotes()
{
    nc().subscribe<PanInfoStruct>(
        LifetimeCallback<void(const PanInfoStruct&)>(&ZOPlayArea::onPanToPosition, *this));
    nc().subscribe<ShowFingerPlayspaceNote>(
        LifetimeCallback<void(const ShowFingerPlayspaceNote&)>(&ZOPlayArea::onShowFingerPlayspace, *this));
    nc().subscribe<RemoveFingerPlayspaceNote>(
        LifetimeCallback<void(const RemoveFingerPlayspaceNote&)>(&ZOPlayArea::onRemoveFingerPlayspace, *this));
    nc().subscribe<ShowFingerOnActor>(
        LifetimeCallback<void(const ShowFingerOnActor&)>(&ZOPlayArea::onShowFingerOnActor, *this));
    nc().subscribe<CharacterShortcutSmartFingerNote>(LifetimeCallback<void(const CharacterShortcutSmartFingerNote&)>(
        &ZOPlayArea::onCharacterShortcutSmartFinger, *this));
    nc().subscribe<FrameRateAdjustNote>(
        LifetimeCallback<void(const FrameRateAdjustNote&)>(&ZOPlayArea::onFrameRateAdjust, *this));
    nc().subscribe<EnableCameraHeightAdjustmentNote>(LifetimeCallback<void(const EnableCameraHeightAdjustmentNote&)>(
        &ZOPlayArea::onEnableCameraHeightAdjustment, *this));
    nc().subscribe<DisableCameraHeightAdjustmentNote>(
        LifetimeCallback<void()>(&ZOPlayArea::onDisableCameraHeightAdjustment, *this));
    nc().subscribe<GoalStartedNote>(LifetimeCallback<void(const GoalStartedNote&)>(&ZOPlayArea::onGoalStarted, *this));
    nc().subscribe<PlayspaceChangedNote>(
        LifetimeCallback<void(const PlayspaceChangedNote&)>(&ZOPlayArea::onPlayspaceChanged, *this));
    nc().subscribe<CenterCameraInfo>(
        LifetimeCallback<void(const CenterCameraInfo&)>(&ZOPlayArea::centerOnEntity, *this));
}

// After the environment, the camera and the tooltip layer.
void ZOPlayArea::subscribeReloadNote()
{
    nc().subscribe<ReloadPlayArea>(LifetimeCallback<void()>(&ZOPlayArea::onReloadPlayArea, *this));
}

// After the cloud layer.
void ZOPlayArea::subscribeTooltipAndFogNotes()
{
    nc().subscribe<TooltipVisibilityNote>(
        LifetimeCallback<void(const TooltipVisibilityNote&)>(&ZOPlayArea::onTooltipVisibility, *this));
    nc().subscribe<FogClearedNote>(LifetimeCallback<void(const FogClearedNote&)>(&ZOPlayArea::onFogCleared, *this));
}

// ---- environment downloads

void ZOPlayArea::onPlayspaceChanged(const PlayspaceChangedNote&)
{
    m_pendingEnvironmentFiles.clear();
    Download::cancelForOwner(this);
    std::set<std::string> files;
    PlayspaceManager::instance().addNeededFiles(files);
    m_pendingEnvironmentFiles = files;
    for (const std::string& file : files)
        Download::enqueue(AssetDescriptor(file, AssetDescriptor::Exact, AssetDescriptor::NotLocalized),
                          Download::Callback(&ZOPlayArea::onEnvironmentDownloaded, *this),
                          kEnvironmentDownloadPriority);
}

void ZOPlayArea::onEnvironmentDownloaded(const Download::Result& result)
{
    std::string file = result.descriptor ? result.descriptor->assetId() : std::string();
    if (file.empty() && result.fileName) file = *result.fileName;
    if (result.error != Download::kNoError)
        VRN_CLOG("Failed to download environment file '%s'", file.c_str());
    if (m_pendingEnvironmentFiles.erase(file) == 0) return;
    if (m_pendingEnvironmentFiles.empty()) buildEnvironment();
}

}  // namespace Vrn
