#include "common/JSONText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool gJsonQuotesMarked = false;

namespace {

#if defined(__SSE2__)
// Which of sixteen bytes equal a, b (or c), as a bit mask.
inline unsigned matchMask(__m128i v, char a, char b)
{
    const __m128i m = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(a)), _mm_cmpeq_epi8(v, _mm_set1_epi8(b)));
    return unsigned(_mm_movemask_epi8(m));
}

inline unsigned matchMask(__m128i v, char a, char b, char c)
{
    return matchMask(v, a, b) | unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(c))));
}

// Copies whole blocks of sixteen bytes from p to w while none holds a byte of interest; stops
// with p and w at the first such byte (or with fewer than sixteen bytes left). w never runs
// ahead of p's place in the input, so the store stays inside an output as large as the input.
template <typename Mask>
inline void copyPlainBlocks(const char*& p, const char* end, char*& w, Mask mask)
{
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(w), v);
        const unsigned found = mask(v);
        if (found) {
            const unsigned n = unsigned(__builtin_ctz(found));
            p += n;
            w += n;
            return;
        }
        p += 16;
        w += 16;
    }
}
#endif

constexpr char kQuoteMarker = '\x01';

constexpr bool isJsonBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

inline bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 0 for the blanks stripping drops, 1 for every other byte.
constexpr std::array<uint8_t, 256> kKept = [] {
    std::array<uint8_t, 256> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = isJsonBlank(char(i)) ? 0 : 1;
    return t;
}();

// Writes the stripped text into out (which has room for text.size() + 1 bytes); returns the length.
std::size_t stripInto(std::string_view text, bool markQuotes, char* out)
{
    char* w = out;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        // Blanks are written and then overwritten: no branch on them.
        const char c = *p++;
        *w = c;
        w += kKept[static_cast<unsigned char>(c)];
        if (c != '"') continue;
        for (;;) {
#if defined(__SSE2__)
            copyPlainBlocks(p, end, w, [](__m128i v) { return matchMask(v, '"', '\\'); });
#endif
            if (p >= end) return std::size_t(w - out);  // text ends inside a string
            const char s = *p++;
            if (s == '\\') {
                *w++ = s;
                if (p >= end) return std::size_t(w - out);
                const char escaped = *p++;
                if (markQuotes && escaped == '"') {
                    *w++ = kQuoteMarker;
                    gJsonQuotesMarked = true;
                } else {
                    *w++ = escaped;
                }
                continue;
            }
            *w++ = s;
            if (s == '"') break;
        }
    }
    return std::size_t(w - out);
}

}  // namespace

std::size_t jsonStripWhitespaceInto(std::string_view text, bool markQuotes, char* out)
{
    return stripInto(text, markQuotes, out);
}

std::unique_ptr<char[]> jsonStripWhitespace(std::string_view text, bool markQuotes, std::size_t& outLength)
{
    std::unique_ptr<char[]> buffer(new char[text.size() + 1]);
    outLength = stripInto(text, markQuotes, buffer.get());
    return buffer;
}

std::unique_ptr<char[]> jsonStripWhitespaceToCString(std::string_view text, bool markQuotes)
{
    std::size_t length = 0;
    auto buffer = jsonStripWhitespace(text, markQuotes, length);
    buffer[length] = '\0';
    return buffer;
}

// ---- validation -------------------------------------------------------------------------

namespace {

// Records each container's closing bracket while validating (when out is set).
struct ContainerSink {
    std::vector<JSONRawText::Container>* out;
    const char* base;
    const char* end = nullptr;  // the text's end when known (strings are then scanned in blocks)

    uint32_t open()
    {
        if (!out) return 0;
        out->push_back({0, 0});
        return uint32_t(out->size() - 1);
    }
    void close(uint32_t ordinal, const char* closing)
    {
        if (out) (*out)[ordinal] = {uint32_t(closing - base), uint32_t(out->size())};
    }
};

bool validValue(const char*& p, int depth, ContainerSink& sink);

// A string at p; skips the plain part in blocks when the text's end is known.
inline bool validString(const char*& p, const ContainerSink& sink)
{
#if defined(__SSE2__)
    if (sink.end) {
        const char* q = p + 1;
        while (sink.end - q >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const unsigned found = matchMask(v, '"', '\\', '\0');
            if (found) {
                q += __builtin_ctz(found);
                if (*q == '"') {
                    p = q + 1;
                    return true;
                }
                break;
            }
            q += 16;
        }
        // The rest (escapes, the last bytes) as usual, from the last plain byte.
        --q;
        return jsonIsValidString(q) ? (p = q, true) : false;
    }
#endif
    return jsonIsValidString(p);
}
bool validArrayBody(const char*& p, int depth, ContainerSink& sink);
bool validObjectBody(const char*& p, int depth, ContainerSink& sink);

// After '[': the body, recorded as one container.
inline bool validArray(const char*& p, int depth, ContainerSink& sink)
{
    const uint32_t ordinal = sink.open();
    ++p;
    if (!validArrayBody(p, depth, sink)) return false;
    sink.close(ordinal, p - 1);
    return true;
}

// At '{': an empty object or members, recorded as one container.
inline bool validObject(const char*& p, int depth, ContainerSink& sink)
{
    const uint32_t ordinal = sink.open();
    ++p;
    if (*p == '}') {
        ++p;
    } else if (*p != '"' || !validObjectBody(p, depth, sink)) {
        return false;
    }
    sink.close(ordinal, p - 1);
    return true;
}

// The root must end exactly at end: a NUL inside the text ends validation early, so text after
// one is refused rather than kept by the parse.
bool validRoot(const char* stripped, const char* end, ContainerSink& sink)
{
    const char* p = stripped;
    if (*p == '[') {
        if (!validArray(p, 1, sink)) return false;
    } else if (*p == '{') {
        if (!validObject(p, 1, sink)) return false;
    } else {
        return false;
    }
    return p == end;
}

bool validValue(const char*& p, int depth, ContainerSink& sink)
{
    switch (*p) {
        case '"': return validString(p, sink);
        case '[':
            if (depth >= kJsonMaxDepth) return false;
            return validArray(p, depth + 1, sink);
        case '{':
            if (depth >= kJsonMaxDepth) return false;
            return validObject(p, depth + 1, sink);
        case 't':
            if (std::strncmp(p, "true", 4) != 0) return false;
            p += 4;
            return true;
        case 'f':
            if (std::strncmp(p, "false", 5) != 0) return false;
            p += 5;
            return true;
        case 'n':
            if (std::strncmp(p, "null", 4) != 0) return false;
            p += 4;
            return true;
        case '\0': return false;
        default: return jsonIsValidNumber(p);
    }
}

bool validArrayBody(const char*& p, int depth, ContainerSink& sink)
{
    if (*p == ']') {
        ++p;
        return true;
    }
    for (;;) {
        if (!validValue(p, depth, sink)) return false;
        if (*p == ']') {
            ++p;
            return true;
        }
        if (*p != ',') return false;
        ++p;
        if (*p == '\0') return false;
        if (*p == ']') {
            ++p;
            return true;
        }
    }
}

bool validObjectBody(const char*& p, int depth, ContainerSink& sink)
{
    for (;;) {
        if (*p != '"' || !validString(p, sink)) return false;
        if (*p != ':') return false;
        ++p;
        if (!validValue(p, depth, sink)) return false;
        if (*p == '}') {
            ++p;
            return true;
        }
        if (*p != ',') return false;
        ++p;
        if (*p != '"') return false;
    }
}

// After 'e' or 'E': a sign or a digit must follow.
inline bool validExponentStart(const char*& p)
{
    if (*p == '+' || *p == '-' || isDigit(*p)) {
        ++p;
        return true;
    }
    return false;
}

inline bool isHex(char c)
{
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool jsonIsValid(const char* stripped)
{
    ContainerSink sink{nullptr, stripped};
    return validRoot(stripped, stripped + std::strlen(stripped), sink);
}

bool jsonIsValidValue(const char*& p, int depth)
{
    ContainerSink sink{nullptr, p};
    return validValue(p, depth, sink);
}

bool jsonIsValidArrayBody(const char*& p, int depth)
{
    ContainerSink sink{nullptr, p};
    return validArrayBody(p, depth, sink);
}

bool jsonIsValidObjectBody(const char*& p, int depth)
{
    ContainerSink sink{nullptr, p};
    return validObjectBody(p, depth, sink);
}

bool jsonIsValidNumber(const char*& p)
{
    bool seenDot = false;
    bool seenExponent = false;
    switch (*p) {
        case '0':
            ++p;
            if (*p == 'e' || *p == 'E') {
                ++p;
                if (!validExponentStart(p)) return false;
                seenExponent = true;
            } else if (*p != '.' && !isDigit(*p)) {
                return true;
            }
            break;
        case '-':
            ++p;
            if (*p == '.' || *p == 'e' || *p == 'E' || *p == '\0') return false;
            break;
        default:
            if (*p < '1' || *p > '9') return false;
            ++p;
            break;
    }
    for (;;) {
        const char c = *p;
        if (isDigit(c)) {
            ++p;
        } else if (c == '.') {
            if (seenDot || seenExponent) return false;
            seenDot = true;
            ++p;
        } else if (c == 'e' || c == 'E') {
            if (seenExponent) return false;
            seenExponent = true;
            ++p;
            if (!validExponentStart(p)) return false;
        } else {
            return true;
        }
    }
}

bool jsonIsValidString(const char*& p)
{
    ++p;  // opening quote
    for (;;) {
        const char c = *p;
        if (c == '\0') return false;
        ++p;
        if (c == '"') return true;
        if (c != '\\') continue;
        const char e = *p;
        switch (e) {
            case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': ++p; break;
            case 'u':
                ++p;
                for (int i = 0; i < 4; ++i, ++p)
                    if (!isHex(*p)) return false;
                break;
            default: return false;
        }
    }
}

// ---- parsing ----------------------------------------------------------------------------

JSONRawText* JSONRawText::allocate(std::size_t capacity)
{
    auto* raw = new JSONRawText();
    raw->mText = new char[capacity + 1];
    raw->mText[0] = '\0';
    return raw;
}

JSONRawText::~JSONRawText()
{
    delete[] mText;
}

void JSONRawText::release(uint64_t count)
{
    if (mRefs.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

namespace {

// Finds every container's closing bracket in stripped, marked text that was not validated
// (unbalanced text gets closes the splitting clamps).
void findContainers(JSONRawText& raw)
{
    const char* t = raw.mText;
    const uint32_t n = raw.mLength;
    std::vector<uint32_t> open;
    auto& table = raw.mContainers;
    for (uint32_t i = 0; i < n; ++i) {
        switch (t[i]) {
            case '"': {
                const void* q = std::memchr(t + i + 1, '"', n - i - 1);
                if (!q) i = n;
                else i = uint32_t(static_cast<const char*>(q) - t);
                break;
            }
            case '[':
            case '{':
                open.push_back(uint32_t(table.size()));
                table.push_back({n, 0});
                break;
            case ']':
            case '}':
                if (!open.empty()) {
                    table[open.back()] = {i, uint32_t(table.size())};
                    open.pop_back();
                }
                break;
            default: break;
        }
    }
    for (uint32_t ordinal : open) table[ordinal].next = uint32_t(table.size());
}

// Replaces the quote after each backslash inside strings by the marker (as stripping with
// marking does) in stripped text.
void markQuotesInPlace(char* t, std::size_t n)
{
    std::size_t i = 0;
    while (i < n) {
        const void* q = std::memchr(t + i, '"', n - i);
        if (!q) return;
        i = std::size_t(static_cast<const char*>(q) - t) + 1;
        while (i < n) {
            const char c = t[i];
            if (c == '"') {
                ++i;
                break;
            }
            if (c == '\\' && i + 1 < n) {
                if (t[i + 1] == '"') {
                    t[i + 1] = kQuoteMarker;
                    gJsonQuotesMarked = true;
                }
                i += 2;
                continue;
            }
            ++i;
        }
    }
}

internalJSONNode* rootOver(JSONRawText* raw)
{
    if (raw->mLength && (raw->mText[0] == '[' || raw->mText[0] == '{'))
        return internalJSONNode::createShared(raw, 0, raw->mLength);
    raw->release();
    return internalJSONNode::create(kJSONNull);
}

}  // namespace

JSONRawText* JSONRawText::copyOf(std::string_view stripped)
{
    JSONRawText* raw = allocate(stripped.size());
    std::memcpy(raw->mText, stripped.data(), stripped.size());
    raw->mText[stripped.size()] = '\0';
    raw->mLength = uint32_t(stripped.size());
    findContainers(*raw);
    return raw;
}

internalJSONNode* jsonParse(std::string_view text)
{
    if (text.size() > JSONRawText::kMaxLength) {
        std::string stripped(text.size(), '\0');
        stripped.resize(stripInto(text, true, stripped.data()));
        return jsonParseStripped(std::move(stripped));
    }
    JSONRawText* raw = JSONRawText::allocate(text.size());
    raw->mLength = uint32_t(stripInto(text, true, raw->mText));
    raw->mText[raw->mLength] = '\0';
    findContainers(*raw);
    return rootOver(raw);
}

internalJSONNode* jsonParseStripped(std::string stripped)
{
    if (!stripped.empty() && (stripped[0] == '[' || stripped[0] == '{'))
        return internalJSONNode::createFromText(std::move(stripped));
    return internalJSONNode::create(kJSONNull);
}

internalJSONNode* jsonParseValidated(std::string_view text)
{
    if (text.size() > JSONRawText::kMaxLength) {
        std::size_t length = 0;
        const auto stripped = jsonStripWhitespace(text, false, length);
        stripped[length] = '\0';
        ContainerSink sink{nullptr, stripped.get()};
        if (!validRoot(stripped.get(), stripped.get() + length, sink)) return nullptr;
        return jsonParse(text);
    }
    // Validation reads the text without markers; marking afterwards changes no position.
    JSONRawText* raw = JSONRawText::allocate(text.size());
    raw->mLength = uint32_t(stripInto(text, false, raw->mText));
    raw->mText[raw->mLength] = '\0';
    raw->mContainers.reserve(64);
    ContainerSink sink{&raw->mContainers, raw->mText, raw->mText + raw->mLength};
    if (!validRoot(raw->mText, raw->mText + raw->mLength, sink)) {
        raw->release();
        return nullptr;
    }
    if (std::memchr(raw->mText, '\\', raw->mLength)) markQuotesInPlace(raw->mText, raw->mLength);
    return rootOver(raw);
}

namespace {

// The index of the first '"' in [from, limit), or limit.
inline uint32_t findQuote(const char* t, uint32_t from, uint32_t limit)
{
#if defined(__SSE2__)
    while (limit - from >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + from));
        const unsigned found = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8('"'))));
        if (found) return from + uint32_t(__builtin_ctz(found));
        from += 16;
    }
#endif
    const void* q = std::memchr(t + from, '"', limit - from);
    return q ? uint32_t(static_cast<const char*>(q) - t) : limit;
}

}  // namespace

void jsonSplitShared(internalJSONNode* node)
{
    JSONRawText* raw = node->mRaw;
    const uint32_t n = node->mRawLength;
    if (n < 3) return;
    const uint32_t base = node->mRawOffset;
    const char* t = raw->mText + base;
    const uint32_t last = n - 1;  // the closing bracket
    const auto& table = raw->mContainers;
    const uint32_t tableSize = uint32_t(table.size());
    uint32_t nextOrdinal = node->mRawOrdinal + 1;
    const bool object = node->mType == kJSONObject;

    // Collected first so that one allocation holds them all.
    thread_local std::vector<internalJSONNode::SharedChild> children;
    children.clear();

    uint32_t pos = 1;
    for (;;) {
        std::string_view name;
        if (object) {
            if (pos >= last || t[pos] != '"') break;
            const uint32_t close = findQuote(t, pos + 1, last);
            if (close == last) break;
            if (close + 1 >= last || t[close + 1] != ':') break;
            name = std::string_view(t + pos + 1, close - pos - 1);
            pos = close + 2;
        }
        // The end of the value at pos.
        uint32_t end = pos;
        uint32_t ordinal = 0;
        if (pos < last) {
            const char c = t[pos];
            if (c == '"') {
                const uint32_t close = findQuote(t, pos + 1, last);
                end = close < last ? close + 1 : last;
            } else if (c == '[' || c == '{') {
                end = last;
                if (nextOrdinal < tableSize) {
                    const JSONRawText::Container& entry = table[nextOrdinal];
                    ordinal = nextOrdinal;
                    nextOrdinal = entry.next > nextOrdinal ? entry.next : nextOrdinal + 1;
                    if (entry.close >= base + pos && entry.close < base + last) end = entry.close - base + 1;
                }
            } else {
                while (end < last && t[end] != ',' && t[end] != ']' && t[end] != '}') ++end;
            }
        }
        const bool more = end < last && t[end] == ',';
        const uint32_t length = more ? end - pos : (last > pos ? last - pos : 0);
        children.push_back({name, base + pos, length, ordinal});
        if (!more) break;
        pos = end + 1;
    }
    node->appendSharedChildren(children.data(), children.size());
}

namespace {

// Bytes that matter to the scans below.
const std::array<bool, 256> kStructural = [] {
    std::array<bool, 256> t{};
    for (unsigned char c : std::string_view("\"[]{},:")) t[c] = true;
    return t;
}();

// Index just past the value that starts at i ('"', '[' or '{'), or the text's end.
std::size_t skipNested(std::string_view t, std::size_t i)
{
    const std::size_t n = t.size();
    if (t[i] == '"') {
        const std::size_t close = t.find('"', i + 1);
        return close == std::string_view::npos ? n : close + 1;
    }
    const char open = t[i];
    const char close = open == '[' ? ']' : '}';
    int nesting = 0;
    const char* data = t.data();
    while (i < n) {
        const char c = data[i];
        if (!kStructural[static_cast<unsigned char>(c)]) {
            ++i;
            continue;
        }
        if (c == '"') {
            const void* q = std::memchr(data + i + 1, '"', n - i - 1);
            if (!q) return n;
            i = std::size_t(static_cast<const char*>(q) - data) + 1;
            continue;
        }
        if (c == open) {
            ++nesting;
        } else if (c == close && --nesting == 0) {
            return i + 1;
        }
        ++i;
    }
    return n;
}

std::size_t nextTopLevel(std::string_view t, std::size_t i, char wanted)
{
    const std::size_t n = t.size();
    while (i < n) {
        const char c = t[i];
        if (c == wanted) return i;
        switch (c) {
            case '"':
            case '[':
            case '{': i = skipNested(t, i); break;
            case ']':
            case '}': return kJsonNotFound;
            default: ++i; break;
        }
    }
    return kJsonNotFound;
}

}  // namespace

std::size_t jsonNextTopLevelComma(std::string_view text, std::size_t start)
{
    return nextTopLevel(text, start, ',');
}

std::size_t jsonNextTopLevelColon(std::string_view text, std::size_t start)
{
    return nextTopLevel(text, start, ':');
}

void jsonAddRawChild(internalJSONNode* node, std::string_view rawName, std::string_view rawValue)
{
    node->mChildren->append(JSONNode::newOwning(internalJSONNode::createMember(rawName, rawValue)));
}

void jsonParseArrayItems(internalJSONNode* node, std::string_view raw)
{
    const std::size_t n = raw.size();
    if (n < 3) return;
    std::size_t start = 1;
    for (;;) {
        const std::size_t comma = jsonNextTopLevelComma(raw, start);
        if (comma == kJsonNotFound) {
            jsonAddRawChild(node, {}, raw.substr(start, n - 1 > start ? n - 1 - start : 0));
            return;
        }
        jsonAddRawChild(node, {}, raw.substr(start, comma - start));
        start = comma + 1;
    }
}

void jsonParseObjectMembers(internalJSONNode* node, std::string_view raw)
{
    const std::size_t n = raw.size();
    if (n < 3) return;
    std::size_t nameStart = 1;
    for (;;) {
        const std::size_t colon = jsonNextTopLevelColon(raw, nameStart);
        if (colon == kJsonNotFound || colon < nameStart + 2) return;  // not valid text
        const std::string_view name = raw.substr(nameStart + 1, colon - nameStart - 2);
        const std::size_t comma = jsonNextTopLevelComma(raw, colon + 1);
        const std::size_t valueEnd = comma == kJsonNotFound ? n - 1 : comma;
        jsonAddRawChild(node, name, raw.substr(colon + 1, valueEnd > colon + 1 ? valueEnd - colon - 1 : 0));
        if (comma == kJsonNotFound) return;
        nameStart = comma + 1;
    }
}

// ---- unescaping -------------------------------------------------------------------------

int jsonHexByte(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void jsonAppendUtf8(uint32_t cp, std::string& out)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0xFFFF) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp <= 0x10FFFF) {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

namespace {

// Four hex digits at pos as a code unit, or -1.
long readUnit(std::string_view raw, std::size_t pos)
{
    if (pos + 4 > raw.size()) return -1;
    long unit = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int digit = jsonHexByte(raw[pos + i]);
        if (digit < 0) return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

}  // namespace

// pos is at the first hex digit; leaves pos after the escape(s) used.
void jsonDecodeUnicodeEscape(std::string_view raw, std::size_t& pos, std::string& out)
{
    const long unit = readUnit(raw, pos);
    if (unit < 0) {
        pos = raw.size();
        return;
    }
    pos += 4;
    if (unit >= 0xD800 && unit <= 0xDBFF && pos + 1 < raw.size() && raw[pos] == '\\' && raw[pos + 1] == 'u') {
        const long low = readUnit(raw, pos + 2);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            pos += 6;
            jsonAppendUtf8(0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(low) - 0xDC00), out);
            return;
        }
        // Not a pair: the high half is dropped and the next escape stands alone.
        pos += 2;
        jsonDecodeUnicodeEscape(raw, pos, out);
        return;
    }
    jsonAppendUtf8(uint32_t(unit), out);
}

// pos is at the character after the backslash.
void jsonDecodeEscape(std::string_view raw, std::size_t& pos, std::string& out)
{
    const char c = raw[pos++];
    switch (c) {
        case kQuoteMarker: out += '"'; break;
        case '"': out += '"'; break;
        case '/': out += '/'; break;
        case '\\': out += '\\'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'v': out += '\v'; break;
        case 'u': jsonDecodeUnicodeEscape(raw, pos, out); break;
        default: break;  // unknown escapes are dropped
    }
}

std::string jsonUnescape(std::string_view raw, bool& sawBackslash)
{
    std::string out;
    out.reserve(raw.size());
    std::size_t pos = 0;
    while (pos < raw.size()) {
        const std::size_t backslash = raw.find('\\', pos);
        if (backslash == std::string_view::npos) {
            out.append(raw.substr(pos));
            break;
        }
        out.append(raw.substr(pos, backslash - pos));
        sawBackslash = true;
        pos = backslash + 1;
        if (pos >= raw.size()) break;
        jsonDecodeEscape(raw, pos, out);
    }
    return out;
}

// ---- writing ----------------------------------------------------------------------------

void jsonEscape(std::string_view text, bool escape, std::string& out)
{
    if (!escape) {
        out.append(text);
        return;
    }
    std::size_t runStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char replacement;
        switch (text[i]) {
            case '\b': replacement = 'b'; break;
            case '\t': replacement = 't'; break;
            case '\n': replacement = 'n'; break;
            case '\f': replacement = 'f'; break;
            case '\r': replacement = 'r'; break;
            case '"': replacement = '"'; break;
            case '/': replacement = '/'; break;
            case '\\': replacement = '\\'; break;
            case '\0': replacement = 'u'; break;  // a raw NUL would end the text on reading
            default: continue;
        }
        out.append(text.substr(runStart, i - runStart));
        out += '\\';
        out += replacement;
        if (replacement == 'u') out += "0000";
        runStart = i + 1;
    }
    out.append(text.substr(runStart));
}

void jsonWriteRaw(std::string_view raw, std::string& out)
{
    if (!gJsonQuotesMarked) {
        out.append(raw);
        return;
    }
    // The marker only ever follows a backslash; a byte 1 elsewhere is the string's own.
    const std::size_t start = out.size();
    out.append(raw);
    for (std::size_t i = start; i + 1 < out.size(); ++i) {
        if (out[i] == '\\') {
            ++i;
            if (out[i] == kQuoteMarker) out[i] = '"';
        }
    }
}

void jsonIndentation(int level, std::string& out)
{
    static const std::array<std::string, 24> cached = [] {
        std::array<std::string, 24> tabs;
        for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i] = std::string(i, '\t');
        return tabs;
    }();
    if (level < int(cached.size()))
        out += cached[std::size_t(level)];
    else
        out.append(std::size_t(level), '\t');
}

void jsonWriteName(const internalJSONNode& node, int level, std::string& out)
{
    out += '"';
    jsonEscape(node.mName, node.mNameEscaped, out);
    out += level < 0 ? "\":" : "\" : ";
}

void jsonWriteChildren(const internalJSONNode& node, int level, std::string& out)
{
    const JSONChildList& list = *node.mChildren;
    if (list.mSize == 0) return;
    const bool nameless = node.mType == kJSONArray;
    if (level < 0) {
        for (uint64_t i = 0; i < list.mSize; ++i) {
            if (i) out += ',';
            jsonWrite(*list.mItems[i], -1, nameless, out);
        }
        return;
    }
    for (uint64_t i = 0; i < list.mSize; ++i) {
        if (i) out += ',';
        out += '\n';
        jsonIndentation(level + 1, out);
        jsonWrite(*list.mItems[i], level + 1, nameless, out);
    }
    out += '\n';
    jsonIndentation(level, out);
}

void jsonWrite(const JSONNode& handle, int level, bool nameless, std::string& out)
{
    internalJSONNode& node = *handle.internal();
    if (level < 0 && !node.mDecoded) {
        if (!nameless) jsonWriteName(node, level, out);
        jsonWriteRaw(node.rawText(), out);
        return;
    }
    if (!nameless) jsonWriteName(node, level, out);
    switch (node.mType) {
        case kJSONNull:
        case kJSONNumber:
        case kJSONBool: out += node.rawText(); break;
        case kJSONString:
            if (!node.mDecoded) {
                jsonWriteRaw(node.rawText(), out);
            } else {
                out += '"';
                jsonEscape(node.mText, node.mTextEscaped, out);
                out += '"';
            }
            break;
        case kJSONArray:
        case kJSONObject:
            node.ensureDecoded();
            out += node.mType == kJSONArray ? '[' : '{';
            jsonWriteChildren(node, level, out);
            out += node.mType == kJSONArray ? ']' : '}';
            break;
    }
}

// ---- number text ------------------------------------------------------------------------

std::string jsonTextFromInteger(int64_t value)
{
    return std::to_string(value);
}

std::string jsonTextFromUnsigned(uint64_t value)
{
    return std::to_string(value);
}

std::string jsonTextFromDouble(double value)
{
    // NaN and infinities have no JSON text; null keeps the output readable.
    if (!std::isfinite(value)) return "null";
    if (value >= 0 && value < 18446744073709551616.0) {
        const uint64_t whole = uint64_t(value);
        if (std::fabs(value - double(whole)) <= 1e-5) return jsonTextFromUnsigned(whole);
    }
    if (value >= -9223372036854775808.0 && value < 9223372036854775808.0) {
        const int64_t whole = int64_t(value);
        if (std::fabs(value - double(whole)) <= 1e-5) return jsonTextFromInteger(whole);
    }
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%Lf", static_cast<long double>(value));
    if (length < 0 || length > 62) {
        // Fixed notation would be cut: the shortest exponent form keeps the value.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        return std::string(buffer, result.ptr);
    }
    std::string text(buffer, std::size_t(length));
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos) {
        std::size_t end = text.find_last_not_of('0');
        if (end == dot) --end;
        text.resize(end + 1);
    }
    return text;
}

namespace {

// Digits accumulated as value * 10 + digit. While the value stays below 2^53 every step is
// exact, so an integer gives the same value faster; past that the double takes over.
struct DigitAccumulator {
    static constexpr uint64_t kExactLimit = ((uint64_t(1) << 53) - 9) / 10;
    uint64_t whole = 0;
    double value = 0.0;
    bool inDouble = false;

    void add(int digit)
    {
        if (!inDouble) {
            if (whole <= kExactLimit) {
                whole = whole * 10 + uint64_t(digit);
                return;
            }
            inDouble = true;
            value = double(whole);
        }
        value = value * 10.0 + digit;
    }
    double result() const { return inDouble ? value : double(whole); }
};

}  // namespace

double jsonTextToDouble(const char* p)
{
    double sign = 1.0;
    if (*p == '-') {
        sign = -1.0;
        ++p;
    }
    DigitAccumulator digits;
    long exponent = 0;
    if (*p == '0') {
        ++p;
        if (*p >= '1' && *p <= '9')
            while (isDigit(*p)) digits.add(*p++ - '0');
    } else if (*p >= '1' && *p <= '9') {
        while (isDigit(*p)) digits.add(*p++ - '0');
    } else {
        return std::nan("");
    }
    if (*p == '.') {
        ++p;
        while (isDigit(*p)) {
            digits.add(*p++ - '0');
            --exponent;
        }
    }
    const double value = digits.result();
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        long expSign = 1;
        if (*q == '+' || *q == '-') {
            if (*q == '-') expSign = -1;
            ++q;
        }
        if (isDigit(*q)) {
            long e = 0;
            while (isDigit(*q)) {
                if (e < 100000) e = e * 10 + (*q - '0');
                ++q;
            }
            exponent += expSign * e;
        }
    }
    // Powers of ten up to 1e22 are exact doubles; dividing by one rounds better than
    // multiplying by its inverse.
    static const double kExact[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (exponent == 0) return sign * value;
    if (exponent < 0 && exponent >= -22) return sign * (value / kExact[-exponent]);
    if (exponent > 0 && exponent <= 22) return sign * value * kExact[exponent];
    return sign * value * std::pow(10.0, double(exponent));
}
