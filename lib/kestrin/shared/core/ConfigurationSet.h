#pragma once
// The running game's configuration: the top-level members (sections) of every configuration
// document, merged into one JSON object. Sections are read in place or taken (dropped) once.

#include <cstdint>
#include <string>
#include <unordered_set>

#include "common/JsonMap.h"

namespace Vrn {

class ConfigurationSet : public JsonMap {
public:
    // Also makes the set the foundation's configuration lookup.
    static ConfigurationSet& getInstance();

    // Reads a JSON configuration file of the file cache, unscrambles it when its first byte has
    // the top bit set, checks it against the MD5 (lower-case hex; empty: no check) and merges
    // it. False, with the set unchanged, for an unreadable or empty file or an MD5 mismatch.
    bool addConfigFile(const std::string& name, const std::string& md5);
    // The key stream's multiplier and addend, shared with the server that scrambles the files
    // (a setting of the deployment; the defaults serve the local server).
    static void setScrambleConstants(uint64_t multiplier, uint64_t addend);
    // Unscrambles in place with the seed derived from the expected MD5.
    static void unscramble(std::string& bytes, const std::string& md5);

    // The files that make up the current configuration.
    void setConfigFileNames(const JsonArray& names) { _configFileNames = names; }
    const JsonArray& configFileNames() const { return _configFileNames; }

    // Merges a parsed document into the sections with the merge mode: 0 replaces arrays,
    // any other value appends them.
    void addJson(const JsonMap& document);
    void setMergeMode(int mode) { _mergeMode = mode; }
    int getMergeMode() const { return _mergeMode; }
    // Adds or replaces one section (an object or an array node) and forgets its drop.
    void setSection(const std::string& name, const JSONNode& section);
    // Forgets the dropped names, then every section.
    void clear();

    // Without optional a missing or empty section is fatal; a dropped one always is.
    JsonMap getMap(const std::string& name, bool optional = false);
    JsonArray getArray(const std::string& name, bool optional = false);
    // As the reads, then a non-empty section is removed and its name recorded as dropped.
    JsonMap takeMap(const std::string& name, bool optional = false);
    JsonArray takeArray(const std::string& name, bool optional = false);

private:
    ConfigurationSet() = default;

    JsonArray _configFileNames;
    std::unordered_set<std::string> _droppedNames;
    int _mergeMode = 0;
};

}  // namespace Vrn
