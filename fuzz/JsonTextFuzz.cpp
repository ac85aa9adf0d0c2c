// JSON text: what validation accepts parses, and what is written back reads back to the same
// value, compact and indented, before and after the values are decoded.

#include <cstring>
#include <memory>
#include <string>

#include "common/JSONNode.h"
#include "common/JSONText.h"
#include "support/FuzzSupport.h"

namespace {

using Vrn::Fuzz::fail;

// Decodes every value below the node.
void decodeAll(const JSONNode& node, int depth)
{
    if (depth > kJsonMaxDepth + 1) return;
    switch (node.type()) {
        case kJSONString: (void)node.text(); break;
        case kJSONNumber: (void)node.asDouble(); (void)node.asInteger(); break;
        case kJSONBool: (void)node.asBool(); break;
        case kJSONArray:
        case kJSONObject:
            for (JSONNode** it = node.begin(); it != node.end(); ++it) decodeAll(**it, depth + 1);
            break;
        default: break;
    }
}

// The node's text; valid JSON never holds a raw NUL, so written text must not either.
std::string write(const JSONNode& node, int level)
{
    std::string out;
    jsonWrite(node, level, true, out);
    if (out.find('\0') != std::string::npos) fail("written text holds a NUL", out, "");
    return out;
}

// The compact text of what the text parses to, decoded; fails when the text does not read.
std::string reread(const std::string& text, const char* what)
{
    internalJSONNode* parsed = jsonParseValidated(text);
    if (!parsed) fail(what, text, "(refused)");
    JSONNode node = JSONNode::adopt(parsed);
    decodeAll(node, 0);
    return write(node, -1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Vrn::Fuzz::text(data, size));

    // Validation on its own (which reads a C string, so only text without a NUL) and the
    // one-pass parse agree.
    internalJSONNode* parsed = jsonParseValidated(text);
    if (text.find('\0') == std::string::npos) {
        const std::unique_ptr<char[]> stripped = jsonStripWhitespaceToCString(text, false);
        const bool valid = stripped && jsonIsValid(stripped.get());
        if (valid != (parsed != nullptr)) fail("validation and parse disagree", text, valid ? "valid" : "invalid");
    }
    if (!parsed) return 0;
    JSONNode root = JSONNode::adopt(parsed);

    // Written as parsed (raw text copied out), then decoded: both read back to the same value.
    const std::string raw = write(root.uniqueCopy(), -1);
    decodeAll(root, 0);
    const std::string compact = write(root, -1);
    const std::string again = reread(compact, "written text does not read back");
    if (again != compact) fail("compact text changes when read back", compact, again);
    const std::string fromRaw = reread(raw, "text written undecoded does not read back");
    if (fromRaw != compact) fail("undecoded and decoded writes differ", compact, fromRaw);
    const std::string indented = write(root, 0);
    const std::string fromIndented = reread(indented, "indented text does not read back");
    if (fromIndented != compact) fail("indented text reads back differently", compact, fromIndented);

    // The plain parse of valid text gives the same value.
    JSONNode plain = JSONNode::adopt(jsonParse(text));
    decodeAll(plain, 0);
    const std::string plainText = write(plain, -1);
    if (plainText != compact) fail("plain and validated parses differ", compact, plainText);
    return 0;
}
