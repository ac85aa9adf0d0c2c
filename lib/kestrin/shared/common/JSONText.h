#pragma once
// JSON text: stripping whitespace, validation, lazy parsing into nodes, unescaping and
// escaping, writing compact or tab-indented text, and the number texts.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/JSONNode.h"

// Set once an escaped quote inside a string has been replaced by the marker byte 1.
extern bool gJsonQuotesMarked;

// Deepest nesting of arrays and objects that validation accepts.
inline constexpr int kJsonMaxDepth = 512;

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

// Splitting of a container's raw text into raw children.
void jsonParseArrayItems(internalJSONNode* node, std::string_view raw);
void jsonParseObjectMembers(internalJSONNode* node, std::string_view raw);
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
