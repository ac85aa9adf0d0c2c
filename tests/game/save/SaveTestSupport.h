#pragma once
// Helpers of the save-schema tests: byte strings written as "0a 01 61", documents built field by
// field, parsing by prototype, save texts and the runtime's fatal errors.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <google/protobuf/message_lite.h>
#include <google/protobuf/stubs/common.h>

#include "common/Base64.h"
#include "common/StringUtils.h"
#include "protobuf/TorvikSchema.h"

namespace Vrn::TestSupport {

inline std::string bytesOf(const std::string& hex)
{
    std::string out;
    int high = -1;
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
        const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10);
        if (high < 0) {
            high = value;
        } else {
            out.push_back(static_cast<char>(high * 16 + value));
            high = -1;
        }
    }
    return out;
}

inline std::string hexOf(const std::string& bytes)
{
    std::string out;
    char buffer[4];
    for (const unsigned char c : bytes) {
        std::snprintf(buffer, sizeof buffer, out.empty() ? "%02x" : " %02x", c);
        out += buffer;
    }
    return out;
}

}  // namespace Vrn::TestSupport

namespace Vrn::TestSupport {

// Builds a message's bytes field by field, in the order given.
class Wire {
public:
    Wire& v(int field, uint64_t value) { return tag(field, 0).varint(value); }
    Wire& s(int field, const std::string& text) { return tag(field, 2).varint(text.size()).raw(text); }
    Wire& m(int field, const Wire& inner) { return s(field, inner.m_bytes); }
    Wire& d(int field, double value) { return tag(field, 1).fixed(&value, 8); }
    Wire& f(int field, float value) { return tag(field, 5).fixed(&value, 4); }
    const std::string& bytes() const { return m_bytes; }

private:
    Wire& tag(int field, int type) { return varint(static_cast<uint64_t>(field) << 3 | static_cast<uint64_t>(type)); }
    Wire& varint(uint64_t value)
    {
        do {
            const auto low = static_cast<char>(value & 0x7f);
            value >>= 7;
            m_bytes.push_back(static_cast<char>(value ? (low | 0x80) : low));
        } while (value);
        return *this;
    }
    Wire& fixed(const void* value, std::size_t size) { return raw(std::string(static_cast<const char*>(value), size)); }
    Wire& raw(const std::string& bytes)
    {
        m_bytes += bytes;
        return *this;
    }
    std::string m_bytes;
};

}  // namespace Vrn::TestSupport

namespace Vrn::TestSupport {

// Initialises the game's schema once for a suite.
class SaveSchemaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TorvikSchema::initialize(); }
};

// Parses the bytes into a fresh message of the prototype's type; null when the parse fails.
inline std::unique_ptr<google::protobuf::MessageLite> parseAs(const google::protobuf::MessageLite& prototype,
                                                              const std::string& bytes)
{
    std::unique_ptr<google::protobuf::MessageLite> message(prototype.New());
    if (!message->ParseFromString(bytes)) return nullptr;
    return message;
}

// The save text of document bytes, as the save manager encodes them.
inline std::string saveTextOf(const std::string& bytes)
{
    return base64Encode(StringUtils::compress(bytes, 9));
}

// The runtime's fatal errors are raised as exceptions; the message is what it logs.
inline std::string fatalMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const google::protobuf::FatalException& e) {
        return e.what();
    }
    return {};
}

}  // namespace Vrn::TestSupport
