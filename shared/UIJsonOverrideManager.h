#pragma once
// Which layout file a screen, modal, cell or widget loads: configuration ("UIJSONOverride") can
// swap any object's layout for a live event or a tutorial group, with a per-object default. It
// also names the layout files start-up must download (needed) and may fetch later (wanted).
// One per process; main thread only.

#include <memory>
#include <set>
#include <string>

#include "common/NeededWantedInterface.h"

namespace Vrn::UIJson {

class OverrideManager : public NeededWantedInterface {
public:
    static OverrideManager& instance();
    ~OverrideManager() override;

    // Lookups: the active tutorial group, then the event, then "default", then the caller's
    // file; fatal "Failed to find matching override for event = '%s', object = '%s'" when
    // nothing matches and the caller gave no file.
    // With the local player's current event (none without a local player).
    std::string getJsonFilename(const std::string& objectId, const std::string& defaultFile) const;
    std::string getJsonFilenameForEvent(const std::string& eventId, const std::string& objectId,
                                        const std::string& defaultFile) const;
    // With the current event id, a full stop and the suffix; an empty suffix is getJsonFilename.
    std::string getJsonFilenameForEventSuffix(const std::string& suffix, const std::string& objectId,
                                              const std::string& defaultFile) const;

    // Start-up files and configuration
    // Needed rows of "default" and of live events; requires a local player.
    void addNeededFiles(std::set<std::string>& needed) override;
    // Every row's file.
    void addWantedFiles(std::set<std::string>& wanted) override;
    // Reads "UIJSONOverride" again (optional; taken from the set).
    void configReady() override;

private:
    class Impl;
    OverrideManager();

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Vrn::UIJson
