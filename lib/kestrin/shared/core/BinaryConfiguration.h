#pragma once
// The registry of BSON configuration documents: memory-mapped ".bson" files of the file cache and
// Base64 documents from the server. Each document's top-level keys are configuration keys whose
// embedded documents hold the records, each named by its id. Records are read in place.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/BsonView.h"

namespace Vrn {

class BinaryConfiguration {
public:
    // One merged element of a configuration key: its type, and a view of it when it is an
    // embedded document or array (the empty view otherwise).
    struct Element {
        uint8_t type = 0;
        Bson::View object;
    };

    static BinaryConfiguration& getInstance();

    BinaryConfiguration() = default;
    BinaryConfiguration(const BinaryConfiguration&) = delete;
    BinaryConfiguration& operator=(const BinaryConfiguration&) = delete;

    // Maps a cached ".bson" file and indexes it. Every failure is fatal.
    bool addFile(const std::string& name);
    // Decodes a Base64 document, keeps a copy and indexes it.
    void addData(const std::string& base64);
    // Forgets every key, closes the descriptors and releases the kept documents. Mapped files
    // stay mapped (records read from them stay valid).
    void clear();

    // The documents holding the key, oldest first; fatal when required and there is none.
    std::vector<Bson::View> getMaps(std::string_view key, bool required) const;
    // The newest record with the id, or the empty view.
    Bson::View getView(std::string_view key, std::string_view id, bool required = true) const;
    // Every record id under the key, over all documents.
    std::set<std::string> getKeys(std::string_view key) const;
    // Every top-level element under the key, the earliest document winning a name.
    std::map<std::string, Element> getAll(std::string_view key) const;

    std::size_t openDescriptorCount() const { return m_fileDescriptors.size(); }

private:
    // Checks the bytes as one document and indexes it; holder keeps them alive (null: mapped).
    void addDocument(const uint8_t* data, std::size_t size, std::shared_ptr<const void> holder);

    std::map<std::string_view, std::vector<Bson::View>, std::less<>> m_maps;
    std::vector<int> m_fileDescriptors;
    std::vector<std::shared_ptr<const std::string>> m_keptDocuments;
};

}  // namespace Vrn
