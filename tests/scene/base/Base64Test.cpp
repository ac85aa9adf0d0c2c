#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/Base64.h"
#include "base/ObjectFactory.h"
#include "base/Ref.h"

namespace {

std::pair<int, std::string> decode(const std::string& text) {
    std::string out(text.size() + 4, '\0');
    uint32_t length = 12345;
    testing::internal::CaptureStderr();
    const int errors = sg::decodeBase64(reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<uint32_t>(text.size()),
                                        reinterpret_cast<unsigned char*>(out.data()), &length);
    out.resize(length);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(message, errors ? "base64Decode: encoding incomplete: at least 2 bits missing\n" : "") << text;
    return {errors, out};
}

TEST(Base64, Decodes) {
    struct Case {
        std::string input;
        int errors;
        std::string output;
    };
    const Case cases[] = {
        {"TWFu", 0, "Man"},
        {"TWE=", 0, "Ma"},
        {"TQ==", 0, "M"},
        {"TW\nFu", 0, "Man"},
        {std::string("TW\0Fu", 5), 0, "Man"},
        {"TQ", 0, ""},           // incomplete group without padding: dropped
        {"TWFuTQ", 0, "Man"},
        {"", 0, ""},
        {"T=", 1, ""},           // one character before '='
        {"TWFuT=", 1, "Man"},    // the bytes so far are counted
        {"TWFu=TWFu", 0, "Man"}, // '=' ends the reading
    };
    for (const Case& c : cases) {
        auto [errors, out] = decode(c.input);
        EXPECT_EQ(errors, c.errors) << c.input;
        EXPECT_EQ(out, c.output) << c.input;
    }
}

TEST(Base64, AllocatingDecoder) {
    unsigned char* out = nullptr;
    const std::string text = "TWFu";
    const int n = sg::decodeBase64Alloc(reinterpret_cast<const unsigned char*>(text.data()), 4, &out);
    ASSERT_EQ(n, 3);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), "Man");
    std::free(out);

    out = reinterpret_cast<unsigned char*>(1);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(sg::decodeBase64Alloc(reinterpret_cast<const unsigned char*>("T="), 2, &out), 0);
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Base64Utils: error decoding\n");
    EXPECT_EQ(out, nullptr);
}

TEST(RandomEngine, IsOneSharedGenerator) {
    auto& a = sg::randomEngine();
    auto& b = sg::randomEngine();
    EXPECT_EQ(&a, &b);
    const auto first = a();
    const auto second = a();
    EXPECT_TRUE(first != second || a() != first);
}

class Widget : public sg::Ref {};
sg::Ref* makeWidget() { return new Widget(); }
sg::Ref* makeOther() { return nullptr; }

TEST(ObjectFactory, FirstRegistrationWins) {
    sg::ObjectFactory::TypeRecord first("Layout", makeWidget);
    sg::ObjectFactory::TypeRecord second("Layout", makeOther);
    const auto* record = sg::ObjectFactory::getInstance()->findType("Layout");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->plainCreator, &makeWidget);
    EXPECT_FALSE(record->callableCreator);
    EXPECT_EQ(record->className, "Layout");
}

}  // namespace
