#pragma once
// JSON values as shared, reference-counted nodes behind cheap handles. Text is decoded lazily,
// one level at a time; a write through a shared handle first gives it a private copy; object
// members are sorted by name on the first lookup after a change.

#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

enum JSONNodeType : uint8_t {
    kJSONNull = 0,
    kJSONString = 1,
    kJSONNumber = 2,
    kJSONBool = 3,
    kJSONArray = 4,
    kJSONObject = 5,
};

inline bool jsonIsContainer(JSONNodeType type)
{
    return (type & ~1u) == 4u;
}

class JSONNode;
struct JSONRawText;

// The children of an array or object: heap handles, each holding one reference.
struct JSONChildList {
    JSONNode** mItems = nullptr;
    uint64_t mSize = 0;
    uint64_t mCapacity = 0;
    bool mUnsorted = true;
    uint32_t mLastFound = 0;  // the slot the last name lookup found (lookups often go in order)
    // Handles made by parsing lie in one block with their records (see appendSharedChildren).
    void* mBlock = nullptr;
    JSONNode* mHeldBegin = nullptr;
    JSONNode* mHeldEnd = nullptr;
    void* mChunk = nullptr;       // where parsing placed this list, or null
    void* mItemsChunk = nullptr;  // where parsing placed mItems, or null

    // Allocated from a per-thread free list (trees make and drop many small records).
    static void* operator new(std::size_t size);
    static void operator delete(JSONChildList* list, std::destroying_delete_t) noexcept;

    JSONChildList() = default;
    JSONChildList(const JSONChildList&) = delete;
    JSONChildList& operator=(const JSONChildList&) = delete;
    ~JSONChildList();

    JSONNode** begin() const { return mItems; }
    JSONNode** end() const { return mItems + mSize; }
    void append(JSONNode* handle);
    // Removes the child at the slot; returns the slot now holding the next child (end when none).
    JSONNode** erase(JSONNode** slot);
    void reserveExact(uint64_t count);

private:
    void dropHandle(JSONNode* handle) noexcept;
    void releaseItems() noexcept;
};

// The shared record.
struct internalJSONNode {
    // A parsed node's raw text may stay in its document's shared buffer (mRaw) instead of
    // mText: undecoded nodes, and numbers read in place (their text is copied out when asked
    // for). The flags and the span's numbers are packed so that the record has no padding.
    JSONNodeType mType = kJSONNull;
    bool mNameEscaped = false;
    bool mTextEscaped = false;
    bool mDecoded = true;
    uint32_t mRawOffset = 0;
    std::string mName;
    std::string mText;
    union {
        double mNumber;
        bool mBool;
    };
    uint64_t mRefCount = 1;
    uint32_t mRawLength = 0;
    uint32_t mRawOrdinal = 0;  // a container's entry in the buffer's container table
    std::unique_ptr<JSONChildList> mChildren;
    JSONRawText* mRaw = nullptr;
    void* mBlock = nullptr;  // the block holding this record, when made by parsing

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;
    ~internalJSONNode();

    static internalJSONNode* create(JSONNodeType type);
    // An undecoded array or object over stripped text that begins with '[' or '{'.
    static internalJSONNode* createFromText(std::string text);
    // A parsed child: name without quotes (still escaped), raw value text.
    static internalJSONNode* createMember(std::string_view rawName, std::string_view rawValue);
    // A parsed child over a span of mRaw; ordinal is a container's entry in its table.
    struct SharedChild {
        std::string_view rawName;
        uint32_t offset;
        uint32_t length;
        uint32_t ordinal;
    };
    // Appends the children of this container over spans of its shared buffer (as createMember
    // and appends would), their records and handles in one allocation.
    void appendSharedChildren(const SharedChild* children, std::size_t count);
    // An undecoded array or object over a span of a shared buffer (takes over one reference).
    static internalJSONNode* createShared(JSONRawText* raw, uint32_t offset, uint32_t length);
    internalJSONNode* clone() const;
    static void destroy(internalJSONNode* node);

    void ensureDecoded();
    // The raw text of an undecoded node (or mText once decoded). A decoded number may still
    // read its text from the shared buffer.
    std::string_view rawText() const;
    // Decodes, then mText (a number's text is copied out of the shared buffer first).
    const std::string& decodedText();

    void setString(std::string_view text);
    void setInteger(int64_t value);
    void setNumber(double value);
    void setBool(bool value);

    void pushChild(const JSONNode& handle);
    void sortChildren();
    // The slot of the child named exactly so, or null.
    JSONNode** findSlot(std::string_view name);

    int64_t asInteger();
    double asDouble();
    bool asBool();

private:
    internalJSONNode() : mNumber(0.0) {}
    explicit internalJSONNode(std::string_view name) : mName(name), mNumber(0.0) {}
    void dropRaw() noexcept;
    void nameFromRaw(std::string_view rawName);
};

// The value handle: one pointer to a shared record.
class JSONNode {
public:
    JSONNode();  // a new null node
    explicit JSONNode(JSONNodeType type);
    // Takes over a node made with reference count 1.
    static JSONNode adopt(internalJSONNode* node);

    // Named scalar members.
    JSONNode(std::string_view name, double value);
    JSONNode(std::string_view name, int64_t value);
    JSONNode(std::string_view name, int value) : JSONNode(name, int64_t(value)) {}
    JSONNode(std::string_view name, std::string_view value);
    JSONNode(std::string_view name, const std::string& value) : JSONNode(name, std::string_view(value)) {}
    JSONNode(std::string_view name, const char* value) : JSONNode(name, std::string_view(value)) {}
    JSONNode(std::string_view name, bool value);

    JSONNode(const JSONNode& other) noexcept;
    JSONNode& operator=(const JSONNode& other) noexcept;
    ~JSONNode();

    // Copy on write: gives this handle a private copy when the node is shared.
    void detach();

    JSONNodeType type() const { return mNode->mType; }
    const std::string& name() const { return mNode->mName; }
    void setName(std::string_view name);
    // Decoded containers take the inline path.
    uint64_t size() const
    {
        if (!mNode->mChildren) return 0;
        if (!mNode->mDecoded) mNode->ensureDecoded();
        return mNode->mChildren->mSize;
    }
    JSONNode** begin() const
    {
        if (!mNode->mChildren) return nullptr;
        if (!mNode->mDecoded || (mNode->mType == kJSONObject && mNode->mChildren->mUnsorted)) return sortedBegin();
        return mNode->mChildren->begin();
    }
    JSONNode** end() const
    {
        if (!mNode->mChildren) return nullptr;
        if (!mNode->mDecoded) mNode->ensureDecoded();
        return mNode->mChildren->end();
    }
    const std::string& text() const;

    JSONNode** findChild(std::string_view name) const;
    JSONNode** findChildForWrite(std::string_view name);
    JSONNode** eraseChild(JSONNode** slot);
    const JSONNode& childAt(uint64_t index) const;
    JSONNode& childAtForWrite(uint64_t index);

    JSONNode asObject() const;
    JSONNode uniqueCopy() const;

    int64_t asInteger() const { return mNode->asInteger(); }
    double asDouble() const { return mNode->asDouble(); }
    bool asBool() const { return mNode->asBool(); }

    internalJSONNode* internal() const { return mNode; }

    static void* operator new(std::size_t size);
    static void operator delete(void* p) noexcept;

    // Heap handles as child lists hold them.
    static JSONNode* newShared(const JSONNode& handle);
    static JSONNode* newOwning(internalJSONNode* node);
    static void deleteHeld(JSONNode* handle);

private:
    friend struct internalJSONNode;
    friend struct JSONChildList;
    struct AdoptTag {};
    JSONNode(internalJSONNode* node, AdoptTag) : mNode(node) {}
    void release() noexcept;
    // Decodes and sorts an object, then its first slot.
    JSONNode** sortedBegin() const;

    internalJSONNode* mNode;
};
