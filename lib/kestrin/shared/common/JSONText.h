#pragma once
// JSON text: stripping whitespace, validation, lazy parsing into nodes, unescaping and
// escaping, writing compact or tab-indented text, and the number texts.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/JSONNode.h"

// Set once an escaped quote inside a string has been replaced by the marker byte 1.
extern bool gJsonQuotesMarked;

// Deepest nesting of arrays and objects that validation accepts.
inline constexpr int kJsonMaxDepth = 512;

// A document's stripped, quote-marked text, read by the undecoded nodes parsed from it (a root
// or copy holds a reference of its own, the children of one split share one), with the matching
// close of every array and object so that splitting a container never rescans its nested
// values. Never changed after parsing, so the nodes of one document may live on in several
// trees and threads.
struct JSONRawText {
    struct Container {
        uint32_t close;  // index of the closing bracket
        uint32_t next;   // ordinal of the first container after this one's contents
    };
    // Largest text held this way; longer text keeps the copying form.
    static constexpr std::size_t kMaxLength = 0xFFFFFFF0u;

    std::atomic<uint64_t> mRefs{1};
    uint32_t mLength = 0;
    char* mText = nullptr;  // mLength bytes and a NUL
    std::vector<Container> mContainers;  // by order of the opening brackets

    // Room for capacity bytes and a NUL; reference count 1.
    static JSONRawText* allocate(std::size_t capacity);
    // A copy of stripped, marked text with its containers found.
    static JSONRawText* copyOf(std::string_view stripped);
    void retain(uint64_t count = 1) { mRefs.fetch_add(count, std::memory_order_relaxed); }
    void release(uint64_t count = 1);
    std::string_view view(uint32_t offset, uint32_t length) const { return {mText + offset, length}; }

private:
    JSONRawText() = default;
    ~JSONRawText();
};

// Whitespace outside strings removed; with markQuotes, an escaped quote becomes the byte 1.
std::unique_ptr<char[]> jsonStripWhitespace(std::string_view text, bool markQuotes, std::size_t& outLength);
// Strips into out, which has room for text.size() bytes; returns the stripped length.
std::size_t jsonStripWhitespaceInto(std::string_view text, bool markQuotes, char* out);
// The same, NUL-terminated.
std::unique_ptr<char[]> jsonStripWhitespaceToCString(std::string_view text, bool markQuotes);

// True when the stripped text is exactly one array or object.
bool jsonIsValid(const char* stripped);
bool jsonIsValidValue(const char*& cursor, int depth);
bool jsonIsValidNumber(const char*& cursor);
bool jsonIsValidString(const char*& cursor);
bool jsonIsValidArrayBody(const char*& cursor, int depth);
bool jsonIsValidObjectBody(const char*& cursor, int depth);

// A new node (count 1) for the text: an undecoded array or object, else a null node.
internalJSONNode* jsonParse(std::string_view text);
internalJSONNode* jsonParseStripped(std::string stripped);
// Strips, validates and parses in one pass over the stripped text: the undecoded root, or null
// when the text is not valid.
internalJSONNode* jsonParseValidated(std::string_view text);

// Splitting of a container's raw text into raw children.
void jsonParseArrayItems(internalJSONNode* node, std::string_view raw);
void jsonParseObjectMembers(internalJSONNode* node, std::string_view raw);
// Splits a container whose raw text lies in a shared buffer.
void jsonSplitShared(internalJSONNode* node);
void jsonAddRawChild(internalJSONNode* node, std::string_view rawName, std::string_view rawValue);
inline constexpr std::size_t kJsonNotFound = std::string_view::npos;
std::size_t jsonNextTopLevelComma(std::string_view text, std::size_t start);
std::size_t jsonNextTopLevelColon(std::string_view text, std::size_t start);

// Unescaping of a string's raw text (without its quotes).
std::string jsonUnescape(std::string_view raw, bool& sawBackslash);
void jsonDecodeEscape(std::string_view raw, std::size_t& pos, std::string& out);
void jsonDecodeUnicodeEscape(std::string_view raw, std::size_t& pos, std::string& out);
int jsonHexByte(char c);
void jsonAppendUtf8(uint32_t codePoint, std::string& out);

void jsonEscape(std::string_view text, bool escape, std::string& out);

// Appends the node's text: level -1 compact, 0 or more tab-indented.
void jsonWrite(const JSONNode& node, int level, bool nameless, std::string& out);
void jsonWriteName(const internalJSONNode& node, int level, std::string& out);
void jsonWriteChildren(const internalJSONNode& node, int level, std::string& out);
void jsonWriteRaw(std::string_view raw, std::string& out);
// Appends a line's indentation: one tab per level.
void jsonIndentation(int level, std::string& out);

std::string jsonTextFromInteger(int64_t value);
std::string jsonTextFromUnsigned(uint64_t value);
std::string jsonTextFromDouble(double value);
double jsonTextToDouble(const char* text);
