#pragma once
// The BSON bytes of a JSON object text, made with libbson, for tests that write binary
// configuration. A test target that includes this links libbson-1.0.

#include <bson/bson.h>
#include <gtest/gtest.h>

#include <string>

namespace Vrn::TestSupport {

// Empty, with a test failure, when the text is no JSON object.
inline std::string bsonFromJson(const std::string& json)
{
    bson_error_t error;
    bson_t* document = bson_new_from_json(reinterpret_cast<const uint8_t*>(json.data()), ssize_t(json.size()), &error);
    if (!document) {
        ADD_FAILURE() << error.message;
        return {};
    }
    const std::string bytes(reinterpret_cast<const char*>(bson_get_data(document)), document->len);
    bson_destroy(document);
    return bytes;
}

}  // namespace Vrn::TestSupport
