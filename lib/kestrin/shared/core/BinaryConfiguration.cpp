#include "core/BinaryConfiguration.h"

#include <bson/bson.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/Base64.h"
#include "common/DLog.h"
#include "core/FileCacheAccess.h"
#include "core/FileCacheManager.h"

namespace Vrn {
namespace {

// The largest document the BSON reader accepts.
constexpr uint32_t kMaxDocumentSize = 16 * 1024 * 1024 + 16 * 1024;

uint32_t declaredLength(const uint8_t* data)
{
    uint32_t length;
    std::memcpy(&length, data, sizeof length);
    return length;
}

}  // namespace

BinaryConfiguration& BinaryConfiguration::getInstance()
{
    static BinaryConfiguration instance;
    return instance;
}

bool BinaryConfiguration::addFile(const std::string& name)
{
    const std::string path = fileCache().getFullPath(name);
    if (path.empty()) VRN_FAIL("Failed to find cached file for %s", name.c_str());

    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) VRN_FAIL("mapFile error (%s) with %s: %s", "open", path.c_str(), std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        VRN_FAIL("mapFile error (%s) with %s: %s", "stat", path.c_str(), std::strerror(error));
    }
    const std::size_t size = std::size_t(st.st_size);
    void* mapped = size == 0 ? MAP_FAILED : ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped == MAP_FAILED) {
        const int error = size == 0 ? EINVAL : errno;
        ::close(fd);
        VRN_FAIL("mapFile error (%s) with %s: %s", "mmap", path.c_str(), std::strerror(error));
    }
    try {
        addDocument(static_cast<const uint8_t*>(mapped), size, nullptr);
    } catch (...) {
        // A refused file is not registered: nothing points into it.
        ::munmap(mapped, size);
        ::close(fd);
        throw;
    }
    m_fileDescriptors.push_back(fd);
    return true;
}

void BinaryConfiguration::addData(const std::string& base64)
{
    auto bytes = std::make_shared<const std::string>(base64Decode(base64));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    addDocument(data, bytes->size(), bytes);
    m_keptDocuments.push_back(std::move(bytes));
}

void BinaryConfiguration::addDocument(const uint8_t* data, std::size_t size, std::shared_ptr<const void> holder)
{
    // Nothing is read from a document before its length, its terminator and every element
    // (nested ones included) are known to lie within the bytes at hand.
    const uint32_t length = size >= 4 ? declaredLength(data) : 0;
    if (size < 5 || length < 5 || length > kMaxDocumentSize || length > size)
        VRN_FAIL("Invalid BSONObj size: %u (%zu bytes available)", length, size);
    bson_t doc;
    std::size_t errorOffset = 0;
    if (data[length - 1] != 0 || !bson_init_static(&doc, data, length) ||
        !bson_validate(&doc, BSON_VALIDATE_NONE, &errorOffset))
        VRN_FAIL("Invalid BSON document: malformed at byte %zu", errorOffset);

    // Every element is checked before any is indexed: a refused document leaves no trace.
    std::vector<std::pair<std::string_view, Bson::View>> elements;
    bson_iter_t it;
    if (!bson_iter_init(&it, &doc)) return;
    while (bson_iter_next(&it)) {
        const char* key = bson_iter_key(&it);
        const std::string_view name(key, bson_iter_key_len(&it));
        uint32_t childLength = 0;
        const uint8_t* child = nullptr;
        if (BSON_ITER_HOLDS_DOCUMENT(&it))
            bson_iter_document(&it, &childLength, &child);
        else if (BSON_ITER_HOLDS_ARRAY(&it))
            bson_iter_array(&it, &childLength, &child);
        else
            VRN_FAIL("invalid parameter: expected an object (%s)", std::string(name).c_str());
        elements.emplace_back(name, Bson::View(child, childLength, holder));
    }
    for (auto& [name, view] : elements) m_maps[name].push_back(std::move(view));
}

void BinaryConfiguration::clear()
{
    m_maps.clear();
    for (const int fd : m_fileDescriptors) ::close(fd);
    m_fileDescriptors.clear();
    m_keptDocuments.clear();
}

std::vector<Bson::View> BinaryConfiguration::getMaps(std::string_view key, bool required) const
{
    const auto it = m_maps.find(key);
    if (it == m_maps.end()) {
        if (required) VRN_FAIL("Maps not found for configKey %s", std::string(key).c_str());
        return {};
    }
    return it->second;
}

Bson::View BinaryConfiguration::getView(std::string_view key, std::string_view id, bool required) const
{
    const auto it = m_maps.find(key);
    if (it == m_maps.end()) {
        if (required) VRN_FAIL("Maps not found for configKey %s", std::string(key).c_str());
        return Bson::View::emptyView();
    }
    for (auto view = it->second.rbegin(); view != it->second.rend(); ++view) {
        const auto position = view->findObjectElement(id);
        if (position != view->end() && position->first == id) return view->getObject(position);
    }
    return Bson::View::emptyView();
}

std::set<std::string> BinaryConfiguration::getKeys(std::string_view key) const
{
    std::set<std::string> ids;
    for (const Bson::View& view : getMaps(key, true))
        for (auto it = view.begin(); it != view.end(); ++it) ids.emplace(it->first);
    return ids;
}

std::map<std::string, BinaryConfiguration::Element> BinaryConfiguration::getAll(std::string_view key) const
{
    const std::vector<Bson::View> views = getMaps(key, true);
    if (views.empty()) VRN_FAIL("No configs empty for %s", std::string(key).c_str());
    std::map<std::string, Element> all;
    for (const Bson::View& view : views) {
        for (auto it = view.begin(); it != view.end(); ++it) {
            if (all.count(std::string(it->first))) continue;
            all.emplace(std::string(it->first), Element{it->second.type, view.getObject(it)});
        }
    }
    return all;
}

}  // namespace Vrn
