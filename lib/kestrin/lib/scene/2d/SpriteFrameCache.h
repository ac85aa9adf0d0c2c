#pragma once
// The process-wide registry of sprite frames by name, filled from sprite-sheet property lists
// (formats 0 to 3), with alias names and a record of the sheets already read.

#include <set>
#include <string>
#include <unordered_map>

#include "base/Ref.h"
#include "base/Value.h"

namespace sg {

class SpriteFrame;
class Texture2D;

class SpriteFrameCache : public Ref {
public:
    static SpriteFrameCache* getInstance();
    // Releases the process-wide cache; the next getInstance makes a new one.
    static void destroyInstance();

    ~SpriteFrameCache() override;

    // Reads a sheet once (by the name as passed); a sheet whose path or texture cannot be found
    // adds nothing and is not recorded.
    void addFramesFromFile(const std::string& fileName);
    // Adds the frames of a sheet dictionary; names already present keep their frame.
    void addFramesFromDictionary(const ValueMap& dictionary, Texture2D* texture);
    // The frame under the name or under the frame name its alias points at; null otherwise.
    SpriteFrame* findFrame(const std::string& name);
    void removeAllFrames();
    // Drops frames held by nobody else; when any went, every sheet may be read again.
    void removeUnusedFrames();
    // Replaces whatever is stored under the name.
    void insertFrame(const std::string& name, SpriteFrame* frame);
    bool eraseFrame(const std::string& name);

    std::size_t frameCount() const { return frames.size(); }
    bool isFileLoaded(const std::string& fileName) const { return loadedFiles.count(fileName) != 0; }

private:
    SpriteFrameCache();

    std::unordered_map<std::string, SpriteFrame*> frames;
    ValueMap frameAliases;
    std::set<std::string> loadedFiles;
};

}  // namespace sg
