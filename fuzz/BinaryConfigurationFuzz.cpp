// The binary configuration: a document from the server (Base64 text of BSON bytes) is indexed
// or refused whole; every lookup afterwards reads only documents that were kept.

#include <bson/bson.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/Base64.h"
#include "common/BsonView.h"
#include "core/BinaryConfiguration.h"
#include "support/FuzzSupport.h"

namespace {

// A document already indexed when the input arrives: {"K": {"a": {"v": 1}}}.
std::string baseline()
{
    bson_t record, records;
    bson_t* doc = bson_new();
    BSON_APPEND_DOCUMENT_BEGIN(doc, "K", &records);
    BSON_APPEND_DOCUMENT_BEGIN(&records, "a", &record);
    BSON_APPEND_INT32(&record, "v", 1);
    bson_append_document_end(&records, &record);
    bson_append_document_end(doc, &records);
    std::string bytes(reinterpret_cast<const char*>(bson_get_data(doc)), doc->len);
    bson_destroy(doc);
    return Vrn::base64Encode(bytes);
}

void lookUp(const Vrn::BinaryConfiguration& config, const std::string& key)
{
    try {
        for (const Vrn::Bson::View& view : config.getMaps(key, false)) (void)view.toJson();
        for (const std::string& id : config.getKeys(key)) (void)config.getView(key, id, false).toJson();
        for (const auto& [name, element] : config.getAll(key)) (void)element.object.toJson();
    } catch (const std::runtime_error&) {
        // A key that no kept document holds.
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string kBaseline = baseline();
    Vrn::BinaryConfiguration config;
    config.addData(kBaseline);
    try {
        config.addData(Vrn::base64Encode(data, size));
    } catch (const std::runtime_error&) {
        // Refused: nothing of it may stay.
    }
    std::vector<std::string> keys{"K", ""};
    const Vrn::Bson::View input(data, size);
    for (auto it = input.begin(); it != input.end() && keys.size() < 64; ++it) keys.emplace_back(it->first);
    for (const std::string& key : keys) lookUp(config, key);
    return 0;
}
