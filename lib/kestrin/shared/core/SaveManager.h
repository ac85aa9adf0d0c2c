#pragma once
// The save document: the one player message every save and load passes through, the encoded
// save text (Base64 of the zlib stream of the message bytes) and its hash (MD5 of the message
// bytes). The local copy is the file cache's "last_save", written only after the server took it.

#include <memory>
#include <optional>
#include <string>

namespace KestrinMessages {
class Player;
}

namespace Vrn {

class FileCacheManager;

class SaveManager {
public:
    static constexpr const char* kLastSaveFile = "last_save";

    static SaveManager& getInstance();

    SaveManager();
    ~SaveManager();
    SaveManager(const SaveManager&) = delete;
    SaveManager& operator=(const SaveManager&) = delete;

    // Empties the hash and the text, then clears the player message (extensions too).
    void clear();
    // Builds the text and the hash from the current player; failures are raised, never returned.
    bool encodeSave();
    const std::string& getSaveText() const { return m_saveText; }
    const std::string& getSaveHash() const { return m_saveHash; }
    KestrinMessages::Player& getPlayerMessage() { return *m_player; }
    const KestrinMessages::Player& getPlayerMessage() const { return *m_player; }

    bool writeLastSave();
    // True when "last_save" exists and decodes; a corrupt copy is deleted.
    bool loadLastSave();
    // Decodes a text from elsewhere (the server's copy); raises on a bad text when asked.
    bool loadSerialized(const std::string& text, bool throwOnError);
    // Decodes into a scratch message; this manager is not touched. Nothing on success.
    static std::optional<std::string> validateSaveText(const std::string& text);

    // The file cache used for "last_save" (the process-wide one when none is set).
    void setFileCache(FileCacheManager* cache) { m_fileCache = cache; }

private:
    std::optional<std::string> decodeSave();
    FileCacheManager& fileCache();

    std::unique_ptr<KestrinMessages::Player> m_player;
    std::string m_saveText;
    std::string m_saveHash;
    FileCacheManager* m_fileCache = nullptr;
};

}  // namespace Vrn
