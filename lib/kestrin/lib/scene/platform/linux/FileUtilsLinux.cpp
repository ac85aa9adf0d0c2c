#include "platform/linux/FileUtilsLinux.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/PlatformIO.h"

namespace sg {

FileUtils* createPlatformFileUtils() { return new (std::nothrow) FileUtilsLinux(); }

namespace {

bool existsOnDisk(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0;
}

bool toValue(plist_t node, Value* out) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            *out = Value(text ? std::string(text, size_t(length)) : std::string());
            return true;
        }
        case PLIST_BOOLEAN: {
            uint8_t flag = 0;
            plist_get_bool_val(node, &flag);
            *out = Value(flag != 0);
            return true;
        }
        case PLIST_UINT: {
            uint64_t number = 0;
            plist_get_uint_val(node, &number);
            *out = Value(static_cast<int>(static_cast<int32_t>(number)));
            return true;
        }
        case PLIST_REAL: {
            double number = 0;
            plist_get_real_val(node, &number);
            *out = Value(number);
            return true;
        }
        case PLIST_DICT: {
            ValueMap map;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (;;) {
                char* key = nullptr;
                plist_t item = nullptr;
                plist_dict_next_item(node, iter, &key, &item);
                if (!item) {
                    std::free(key);
                    break;
                }
                Value converted;
                if (key && toValue(item, &converted)) map[key] = converted;
                std::free(key);
            }
            std::free(iter);
            *out = Value(map);
            return true;
        }
        case PLIST_ARRAY: {
            ValueVector vector;
            const uint32_t count = plist_array_get_size(node);
            for (uint32_t i = 0; i < count; ++i) {
                Value converted;
                if (toValue(plist_array_get_item(node, i), &converted)) vector.push_back(converted);
            }
            *out = Value(vector);
            return true;
        }
        default: return false;  // data, dates and the rest are dropped
    }
}

plist_t fromValue(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Integer:
            return plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(value.toInt())));
        case Value::Type::Float: return plist_new_real(value.toFloat());
        case Value::Type::Double: return plist_new_real(value.toDouble());
        case Value::Type::Boolean: return plist_new_bool(value.toBool() ? 1 : 0);
        case Value::Type::String: return plist_new_string(value.toString().c_str());
        case Value::Type::Vector: {
            plist_t array = plist_new_array();
            for (const Value& element : value.getVector()) {
                if (plist_t item = fromValue(element)) plist_array_append_item(array, item);
            }
            return array;
        }
        case Value::Type::Map: {
            plist_t dict = plist_new_dict();
            for (const auto& entry : value.getMap()) {
                if (plist_t item = fromValue(entry.second)) plist_dict_set_item(dict, entry.first.c_str(), item);
            }
            return dict;
        }
        default: return nullptr;  // none, byte and integer-keyed maps are left out
    }
}

// True when some string below the node holds a NUL. The library keeps no faithful copy of such
// a string, and its copying getter aborts on one; only the length-taking getter is safe here.
bool holdsNulString(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_STRING: {
            uint64_t length = 0;
            const char* text = plist_get_string_ptr(node, &length);
            return text && std::memchr(text, 0, size_t(length)) != nullptr;
        }
        case PLIST_DICT: {
            bool found = false;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(node, &iter);
            for (plist_t item = nullptr; !found;) {
                plist_dict_next_item(node, iter, nullptr, &item);
                if (!item) break;
                found = holdsNulString(item);
            }
            std::free(iter);
            return found;
        }
        case PLIST_ARRAY: {
            const uint32_t count = plist_array_get_size(node);
            for (uint32_t i = 0; i < count; ++i)
                if (holdsNulString(plist_array_get_item(node, i))) return true;
            return false;
        }
        default: return false;
    }
}

// The parsed root, or null for bytes that are no property list or hold a string with a NUL.
plist_t parse(const char* bytes, size_t size) {
    if (!bytes || size == 0 || size > UINT32_MAX) return nullptr;
    plist_t root = nullptr;
    plist_from_memory(bytes, static_cast<uint32_t>(size), &root);
    if (root && holdsNulString(root)) {
        plist_free(root);
        return nullptr;
    }
    return root;
}

ValueMap mapOf(plist_t root) {
    ValueMap map;
    if (root && plist_get_node_type(root) == PLIST_DICT) {
        Value converted;
        if (toValue(root, &converted)) map = converted.getMap();
    }
    if (root) plist_free(root);
    return map;
}

}  // namespace

FileUtilsLinux::FileUtilsLinux() : m_bundle(Vrn::PlatformIO::getBundlePath()) {}

FileUtilsLinux::~FileUtilsLinux() = default;

std::string FileUtilsLinux::getWritableFolder() const {
    if (!m_writableFolder.empty()) return m_writableFolder;
    const std::string folder = Vrn::PlatformIO::appDirectory("XDG_DATA_HOME", ".local/share") + "/";
    // Created on demand, so writes into it do not fail for want of the folder.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

bool FileUtilsLinux::fileExistsAt(const std::string& path) const {
    if (path.empty()) return false;
    if (path[0] == '/') return existsOnDisk(path);
    const auto slash = path.find_last_of('/');
    const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    return !locateInDirectory(directory, file).empty();
}

std::string FileUtilsLinux::locateInDirectory(const std::string& directory, const std::string& fileName) const {
    if (!directory.empty() && directory[0] == '/') {
        const std::string candidate = directory + fileName;
        return existsOnDisk(candidate) ? candidate : std::string();
    }
    if (fileName.empty() || m_bundle.empty()) return {};
    std::string candidate = m_bundle + "/" + directory;
    if (!directory.empty() && directory.back() != '/') candidate += "/";
    candidate += fileName;
    return existsOnDisk(candidate) ? candidate : std::string();
}

ValueMap FileUtilsLinux::readDictionaryFile(const std::string& fileName) {
    Data data = readBinaryFile(fileName);
    if (data.isEmpty()) return {};
    return mapOf(parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize())));
}

ValueMap FileUtilsLinux::readDictionaryData(const char* bytes, int32_t size) {
    if (size <= 0) return {};
    return mapOf(parse(bytes, static_cast<size_t>(size)));
}

bool FileUtilsLinux::writeDictionaryFile(const ValueMap& map, const std::string& fullPath) {
    if (fullPath.empty()) return false;
    plist_t root = fromValue(Value(map));
    if (!root) return false;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(root, &xml, &length);
    plist_free(root);
    if (!xml) return false;
    // A unique temporary name: two writers of one file never share (and cut) a temporary file.
    std::string temporary = fullPath + ".tmp-XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    bool ok = false;
    if (FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr) {
        ok = std::fwrite(xml, 1, length, file) == length;
        ok = (std::fflush(file) == 0) && ok;
        ok = (fsync(fileno(file)) == 0) && ok;
        ok = (std::fclose(file) == 0) && ok;
        if (ok) ok = std::rename(temporary.c_str(), fullPath.c_str()) == 0;
        if (!ok) std::remove(temporary.c_str());
    } else if (fd >= 0) {
        close(fd);
        std::remove(temporary.c_str());
    }
    plist_to_xml_free(xml);
    return ok;
}

ValueVector FileUtilsLinux::readArrayFile(const std::string& fileName) {
    Data data = readBinaryFile(fileName);
    if (data.isEmpty()) return {};
    plist_t root = parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
    ValueVector vector;
    if (root && plist_get_node_type(root) == PLIST_ARRAY) {
        Value converted;
        if (toValue(root, &converted)) vector = converted.getVector();
    }
    if (root) plist_free(root);
    return vector;
}

}  // namespace sg
