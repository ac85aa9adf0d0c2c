#include "common/JSONNode.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <new>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/JSONText.h"

// ---- allocation --------------------------------------------------------------------------

namespace {

// Recycles fixed-size blocks per thread. Dropping a parsed tree frees thousands of records at
// once; keeping a bounded number (MaxKept) for the next parse avoids the allocator's slow paths.
template <std::size_t Size, std::size_t MaxKept = (1 << 16)>
class BlockRecycler {
public:
    static void* take()
    {
        if (Block* b = s_lists.head) {
            s_lists.head = b->next;
            --s_lists.count;
            return b;
        }
        void* p = std::malloc(Size);
        if (!p) throw std::bad_alloc();
        return p;
    }

    static void give(void* p) noexcept
    {
        if (!p) return;
        // After the thread's flush (static objects die after it) blocks go straight back.
        if (s_lists.dead || s_lists.count >= kMaxKept) {
            std::free(p);
            return;
        }
        static thread_local Flusher flusher;
        (void)flusher;
        auto* b = static_cast<Block*>(p);
        b->next = s_lists.head;
        s_lists.head = b;
        ++s_lists.count;
    }

private:
    static constexpr std::size_t kMaxKept = MaxKept;
    struct Block {
        Block* next;
    };
    // Plain data, so it stays usable after the thread's destructors have run.
    struct Lists {
        Block* head;
        std::size_t count;
        bool dead;
    };
    struct Flusher {
        ~Flusher()
        {
            while (Block* b = s_lists.head) {
                s_lists.head = b->next;
                std::free(b);
            }
            s_lists.count = 0;
            s_lists.dead = true;
        }
    };
    static thread_local Lists s_lists;
    static_assert(Size >= sizeof(Block));
};

template <std::size_t Size, std::size_t MaxKept>
thread_local typename BlockRecycler<Size, MaxKept>::Lists BlockRecycler<Size, MaxKept>::s_lists{};

}  // namespace

void* JSONChildList::operator new(std::size_t size)
{
    return BlockRecycler<sizeof(JSONChildList)>::take();
}


void* internalJSONNode::operator new(std::size_t size)
{
    return BlockRecycler<sizeof(internalJSONNode)>::take();
}

void internalJSONNode::operator delete(void* p) noexcept
{
    BlockRecycler<sizeof(internalJSONNode)>::give(p);
}

void* JSONNode::operator new(std::size_t size)
{
    return BlockRecycler<sizeof(JSONNode)>::take();
}

void JSONNode::operator delete(void* p) noexcept
{
    BlockRecycler<sizeof(JSONNode)>::give(p);
}

// ---- child list -------------------------------------------------------------------------

namespace {

// Blocks are carved one after another from per-thread chunks, so a parsed tree lies in order
// in memory and building or dropping it rarely reaches the allocator. A chunk goes when the
// thread has moved on from it and every block carved from it is gone.
struct Chunk {
    std::atomic<uint64_t> live;  // blocks alive, plus kCarving while the thread carves from it
};
constexpr std::size_t kChunkSize = 32 * 1024;
constexpr std::size_t kChunkHeader = 64;
constexpr uint64_t kCarving = uint64_t(1) << 62;
constexpr std::size_t kMaxCarved = kChunkSize / 4;
// Chunks kept for the next parse (8 MB a thread): dropping a document and parsing the next
// then costs no page faults.
using ChunkRecycler = BlockRecycler<kChunkSize, 256>;

void releaseChunk(Chunk* chunk, uint64_t count) noexcept
{
    if (chunk->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        chunk->~Chunk();
        ChunkRecycler::give(chunk);
    }
}

// Plain data, so it stays usable after the thread's destructors have run.
struct Carver {
    Chunk* chunk;
    std::size_t used;
    uint64_t carved;
    bool dead;
};
thread_local Carver t_carver{};

void retireChunk() noexcept
{
    if (Chunk* chunk = t_carver.chunk) {
        t_carver.chunk = nullptr;
        releaseChunk(chunk, kCarving - t_carver.carved);
    }
}

struct CarverRetirer {
    ~CarverRetirer()
    {
        retireChunk();
        t_carver.dead = true;
    }
};

// Room for size bytes (16-aligned) in the thread's chunk, and that chunk; null when the size
// is too large or the thread is ending.
void* carve(std::size_t size, Chunk*& from)
{
    size = (size + 15) & ~std::size_t(15);
    from = nullptr;
    if (size > kMaxCarved || t_carver.dead) return nullptr;
    if (!t_carver.chunk || t_carver.used + size > kChunkSize) {
        static thread_local CarverRetirer retirer;
        (void)retirer;
        void* memory = ChunkRecycler::take();
        retireChunk();
        t_carver.chunk = ::new (memory) Chunk{{kCarving}};
        t_carver.used = kChunkHeader;
        t_carver.carved = 0;
    }
    from = t_carver.chunk;
    void* block = reinterpret_cast<char*>(t_carver.chunk) + t_carver.used;
    t_carver.used += size;
    ++t_carver.carved;
    return block;
}

// The children one split makes share one allocation: this header, their records, then their
// handles. The block goes when every record is destroyed and the owning list dropped every
// handle (records may outlive the list, and be dropped on another thread).
struct NodeBlock {
    std::atomic<uint64_t> live;  // records alive, plus one while any handle lives
    uint64_t handles;            // handles alive; changed by the owning list only
    JSONRawText* raw;            // one reference, lent to the records that read from it
    Chunk* chunk;                // where the block was carved, or null
};
constexpr std::size_t kBlockHeader = (sizeof(NodeBlock) + 15) & ~std::size_t(15);

void freeBlock(NodeBlock* block) noexcept
{
    block->raw->release();
    if (Chunk* chunk = block->chunk)
        releaseChunk(chunk, 1);
    else
        ::operator delete(block);
}

void dropBlockReference(void* block) noexcept
{
    auto* header = static_cast<NodeBlock*>(block);
    if (header->live.fetch_sub(1, std::memory_order_acq_rel) == 1) freeBlock(header);
}

}  // namespace

namespace {

// Slot arrays of up to 8 entries (most containers) come from the recycler too.
constexpr uint64_t kSmallSlots = 8;
using SlotRecycler = BlockRecycler<kSmallSlots * sizeof(JSONNode*)>;

JSONNode** allocateSlots(uint64_t count)
{
    if (count <= kSmallSlots) return static_cast<JSONNode**>(SlotRecycler::take());
    auto* items = static_cast<JSONNode**>(std::malloc(count * sizeof(JSONNode*)));
    if (!items) throw std::bad_alloc();
    return items;
}

void freeSlots(JSONNode** items, uint64_t capacity)
{
    if (!items) return;
    if (capacity <= kSmallSlots)
        SlotRecycler::give(items);
    else
        std::free(items);
}

}  // namespace

JSONChildList::~JSONChildList()
{
    if (!mBlock) {
        for (uint64_t i = 0; i < mSize; ++i) dropHandle(mItems[i]);
        releaseItems();
        return;
    }
    // Every handle left in the block is in this list: the records of the block that go with
    // them are given back to it all at once.
    auto* block = static_cast<NodeBlock*>(mBlock);
    const std::less<const JSONNode*> before;
    uint64_t dropped = 1;  // the handles' share
    for (uint64_t i = 0; i < mSize; ++i) {
        JSONNode* handle = mItems[i];
        if (before(handle, mHeldBegin) || !before(handle, mHeldEnd)) {
            JSONNode::deleteHeld(handle);
            continue;
        }
        internalJSONNode* node = handle->mNode;
        if (--node->mRefCount != 0) continue;
        if (node->mBlock == block) {
            node->~internalJSONNode();
            ++dropped;
        } else {
            internalJSONNode::destroy(node);
        }
    }
    releaseItems();
    if (block->live.fetch_sub(dropped, std::memory_order_acq_rel) == dropped) freeBlock(block);
}

void JSONChildList::operator delete(JSONChildList* list, std::destroying_delete_t) noexcept
{
    auto* chunk = static_cast<Chunk*>(list->mChunk);
    list->~JSONChildList();
    if (chunk)
        releaseChunk(chunk, 1);
    else
        BlockRecycler<sizeof(JSONChildList)>::give(list);
}

void JSONChildList::releaseItems() noexcept
{
    if (mItemsChunk) {
        releaseChunk(static_cast<Chunk*>(mItemsChunk), 1);
        mItemsChunk = nullptr;
    } else {
        freeSlots(mItems, mCapacity);
    }
}

void JSONChildList::dropHandle(JSONNode* handle) noexcept
{
    const std::less<const JSONNode*> before;
    if (!before(handle, mHeldBegin) && before(handle, mHeldEnd)) {
        handle->release();
        auto* block = static_cast<NodeBlock*>(mBlock);
        if (--block->handles == 0) {
            mBlock = nullptr;
            mHeldBegin = mHeldEnd = nullptr;
            dropBlockReference(block);
        }
        return;
    }
    JSONNode::deleteHeld(handle);
}

void JSONChildList::reserveExact(uint64_t count)
{
    if (count <= mCapacity) return;
    JSONNode** items = allocateSlots(count);
    if (mSize) std::memcpy(items, mItems, mSize * sizeof(JSONNode*));
    releaseItems();
    mItems = items;
    mCapacity = count;
}

void JSONChildList::append(JSONNode* handle)
{
    if (mSize == mCapacity) reserveExact(mCapacity == 0 ? 8 : mCapacity * 2);
    mItems[mSize++] = handle;
    mUnsorted = true;
}

JSONNode** JSONChildList::erase(JSONNode** slot)
{
    const uint64_t index = uint64_t(slot - mItems);
    dropHandle(*slot);
    std::memmove(mItems + index, mItems + index + 1, (mSize - index - 1) * sizeof(JSONNode*));
    --mSize;
    if (mSize == 0) {
        releaseItems();
        mItems = nullptr;
    } else if (!mItemsChunk && (mSize <= kSmallSlots) != (mCapacity <= kSmallSlots)) {
        // The array moves between the recycler and the heap with its new capacity.
        JSONNode** items = allocateSlots(mSize);
        std::memcpy(items, mItems, mSize * sizeof(JSONNode*));
        freeSlots(mItems, mCapacity);
        mItems = items;
    }
    mCapacity = mSize;
    mUnsorted = true;
    return mItems + index;
}

// ---- record -----------------------------------------------------------------------------

internalJSONNode* internalJSONNode::create(JSONNodeType type)
{
    auto* node = new internalJSONNode();
    node->mType = type;
    if (jsonIsContainer(type)) node->mChildren = std::make_unique<JSONChildList>();
    return node;
}

internalJSONNode* internalJSONNode::createFromText(std::string text)
{
    auto* node = create(text[0] == '[' ? kJSONArray : kJSONObject);
    node->mText = std::move(text);
    node->mDecoded = false;
    return node;
}

internalJSONNode* internalJSONNode::createShared(JSONRawText* raw, uint32_t offset, uint32_t length)
{
    auto* node = create(raw->mText[offset] == '[' ? kJSONArray : kJSONObject);
    node->mDecoded = false;
    node->mRaw = raw;
    node->mRawOffset = offset;
    node->mRawLength = length;
    return node;
}

namespace {

// Bytes that may go on a number's text.
inline bool continuesNumber(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// The node type a raw value starts, and whether it is decoded from birth.
inline JSONNodeType typeOfRawValue(char first, bool& decoded)
{
    decoded = false;
    switch (first) {
        case '"': return kJSONString;
        case '[': return kJSONArray;
        case '{': return kJSONObject;
        case 't':
        case 'f': decoded = true; return kJSONBool;
        case 'n': decoded = true; return kJSONNull;
        default: return kJSONNumber;
    }
}

}  // namespace

void internalJSONNode::nameFromRaw(std::string_view rawName)
{
    if (rawName.empty()) return;
    if (rawName.find('\\') == std::string_view::npos) {
        mName.assign(rawName);
    } else {
        bool escaped = false;
        mName = jsonUnescape(rawName, escaped);
        mNameEscaped = escaped;
    }
}

internalJSONNode* internalJSONNode::createMember(std::string_view rawName, std::string_view rawValue)
{
    bool decoded = false;
    const char first = rawValue.empty() ? '\0' : rawValue[0];
    const JSONNodeType type = typeOfRawValue(first, decoded);
    auto* node = create(type);
    if (type == kJSONBool) node->mBool = first == 't';
    node->mDecoded = decoded;
    node->nameFromRaw(rawName);
    node->mText.assign(rawValue);
    return node;
}

void internalJSONNode::appendSharedChildren(const SharedChild* children, std::size_t count)
{
    if (count == 0) return;
    JSONChildList& list = *mChildren;
    // The slot array grows as the appends would have grown it.
    const uint64_t needed = list.mSize + count;
    if (needed > list.mCapacity) {
        uint64_t capacity = list.mCapacity ? list.mCapacity : 8;
        while (capacity < needed) capacity *= 2;
        Chunk* itemsChunk = nullptr;
        void* items = list.mItems ? nullptr : carve(capacity * sizeof(JSONNode*), itemsChunk);
        if (items) {
            list.mItems = static_cast<JSONNode**>(items);
            list.mCapacity = capacity;
            list.mItemsChunk = itemsChunk;
        } else {
            list.reserveExact(capacity);
        }
    }
    const std::size_t recordBytes = count * sizeof(internalJSONNode);
    Chunk* chunk = nullptr;
    const std::size_t blockBytes = kBlockHeader + recordBytes + count * sizeof(JSONNode);
    char* memory = static_cast<char*>(carve(blockBytes, chunk));
    if (!memory) memory = static_cast<char*>(::operator new(blockBytes));
    auto* block = ::new (memory) NodeBlock{{count + 1}, count, mRaw, chunk};
    auto* records = reinterpret_cast<internalJSONNode*>(memory + kBlockHeader);
    auto* handles = reinterpret_cast<JSONNode*>(memory + kBlockHeader + recordBytes);
    mRaw->retain();
    list.mBlock = block;
    list.mHeldBegin = handles;
    list.mHeldEnd = handles + count;
    for (std::size_t i = 0; i < count; ++i) {
        const SharedChild& child = children[i];
        const char first = child.length ? mRaw->mText[child.offset] : '\0';
        bool decoded = false;
        const JSONNodeType type = typeOfRawValue(first, decoded);
        // Most names hold no escape: made with the record.
        const std::string_view rawName = child.rawName;
        bool plainName = true;
        for (char c : rawName) plainName &= c != '\\';
        auto* node = plainName ? ::new (records + i) internalJSONNode(rawName) : ::new (records + i) internalJSONNode();
        node->mBlock = block;
        node->mType = type;
        if (jsonIsContainer(type)) {
            Chunk* listChunk = nullptr;
            if (void* at = carve(sizeof(JSONChildList), listChunk)) {
                node->mChildren.reset(::new (at) JSONChildList());
                node->mChildren->mChunk = listChunk;
            } else {
                node->mChildren = std::make_unique<JSONChildList>();
            }
        }
        node->mDecoded = decoded;
        if (!plainName) node->nameFromRaw(rawName);
        if (decoded) {
            // Literals keep their text and need no buffer.
            if (type == kJSONBool) node->mBool = first == 't';
            node->mText.assign(mRaw->view(child.offset, child.length));
        } else {
            node->mRaw = mRaw;
            node->mRawOffset = child.offset;
            node->mRawLength = child.length;
            node->mRawOrdinal = child.ordinal;
        }
        list.mItems[list.mSize++] = ::new (handles + i) JSONNode(node, JSONNode::AdoptTag{});
    }
    list.mUnsorted = true;
}

internalJSONNode::~internalJSONNode()
{
    dropRaw();
}

void internalJSONNode::dropRaw() noexcept
{
    if (mRaw) {
        // A parsed record reads its block's buffer without a reference of its own.
        if (!mBlock || static_cast<NodeBlock*>(mBlock)->raw != mRaw) mRaw->release();
        mRaw = nullptr;
    }
}

std::string_view internalJSONNode::rawText() const
{
    if (mRaw) return mRaw->view(mRawOffset, mRawLength);
    return mText;
}

internalJSONNode* internalJSONNode::clone() const
{
    auto* copy = new internalJSONNode();
    copy->mType = mType;
    copy->mName = mName;
    copy->mNameEscaped = mNameEscaped;
    copy->mText = mText;
    copy->mTextEscaped = mTextEscaped;
    copy->mNumber = mNumber;
    copy->mDecoded = mDecoded;
    if (mRaw) {
        // The buffer never changes: the copy reads the same raw text.
        mRaw->retain();
        copy->mRaw = mRaw;
        copy->mRawOffset = mRawOffset;
        copy->mRawLength = mRawLength;
        copy->mRawOrdinal = mRawOrdinal;
    }
    if (mChildren) {
        copy->mChildren = std::make_unique<JSONChildList>();
        if (mChildren->mSize) {
            copy->mChildren->reserveExact(mChildren->mSize);
            for (JSONNode* child : *mChildren) copy->mChildren->append(JSONNode::newOwning(child->internal()->clone()));
        }
        copy->mChildren->mUnsorted = true;
    }
    return copy;
}

void internalJSONNode::destroy(internalJSONNode* node)
{
    if (!node) return;
    if (void* block = node->mBlock) {
        node->~internalJSONNode();
        dropBlockReference(block);
        return;
    }
    delete node;
}

void internalJSONNode::ensureDecoded()
{
    if (mDecoded) return;
    switch (mType) {
        case kJSONString: {
            const std::string_view all = rawText();
            const std::string_view raw = all.size() >= 2 ? all.substr(1, all.size() - 2) : std::string_view();
            if (raw.find('\\') != std::string_view::npos) {
                bool escaped = false;
                mText = jsonUnescape(raw, escaped);
                mTextEscaped = escaped;
            } else if (mRaw) {
                mText.assign(raw);
            } else if (mText.size() >= 2) {
                // Drop the quotes in place.
                mText.pop_back();
                mText.erase(0, 1);
            } else {
                mText.clear();
            }
            dropRaw();
            break;
        }
        case kJSONNumber:
            if (mRaw) {
                // Read in place when the byte after the span ends a number (a ',', bracket or
                // the NUL); the text stays in the buffer until someone asks for it (text()).
                const char* at = mRaw->mText + mRawOffset;
                if (!continuesNumber(at[mRawLength])) {
                    mNumber = jsonTextToDouble(at);
                    break;
                }
                mText.assign(rawText());
                dropRaw();
            }
            mNumber = jsonTextToDouble(mText.c_str());
            break;
        case kJSONArray:
        case kJSONObject: {
            // Decoded before splitting so that the children see a consistent parent.
            mDecoded = true;
            if (!mRaw && mText.size() <= JSONRawText::kMaxLength) {
                mRaw = JSONRawText::copyOf(mText);
                mRawOffset = 0;
                mRawLength = uint32_t(mText.size());
                mRawOrdinal = 0;
                std::string().swap(mText);
            }
            if (mRaw) {
                jsonSplitShared(this);
                dropRaw();
            } else {
                const std::string raw = std::move(mText);
                mText.clear();
                if (mType == kJSONArray)
                    jsonParseArrayItems(this, raw);
                else
                    jsonParseObjectMembers(this, raw);
            }
            break;
        }
        default: break;
    }
    mDecoded = true;
}

const std::string& internalJSONNode::decodedText()
{
    ensureDecoded();
    if (mType == kJSONNumber && mRaw) {
        // A number read in place.
        mText.assign(rawText());
        dropRaw();
    }
    return mText;
}

void internalJSONNode::setString(std::string_view text)
{
    dropRaw();
    mType = kJSONString;
    mChildren.reset();
    mText.assign(text);
    mTextEscaped = true;
    mDecoded = true;
}

void internalJSONNode::setInteger(int64_t value)
{
    dropRaw();
    mType = kJSONNumber;
    mChildren.reset();
    mNumber = double(value);
    mText = jsonTextFromInteger(value);
    mDecoded = true;
}

void internalJSONNode::setNumber(double value)
{
    dropRaw();
    mType = kJSONNumber;
    mChildren.reset();
    mNumber = value;
    mText = jsonTextFromDouble(value);
    mDecoded = true;
}

void internalJSONNode::setBool(bool value)
{
    dropRaw();
    mType = kJSONBool;
    mChildren.reset();
    mNumber = 0.0;
    mBool = value;
    mText = value ? "true" : "false";
    mDecoded = true;
}

void internalJSONNode::pushChild(const JSONNode& handle)
{
    ensureDecoded();
    mChildren->append(JSONNode::newShared(handle));
}

namespace {

// Bytewise order (as unsigned bytes; a prefix first). Names are short: a plain loop beats a
// library call.
inline bool bytesLess(const char* a, std::size_t aSize, const char* b, std::size_t bSize)
{
    const std::size_t n = aSize < bSize ? aSize : bSize;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y;
    }
    return aSize < bSize;
}

inline bool nameLess(const JSONNode* a, const JSONNode* b)
{
    const std::string& x = a->internal()->mName;
    const std::string& y = b->internal()->mName;
    return bytesLess(x.data(), x.size(), y.data(), y.size());
}

}  // namespace

void internalJSONNode::sortChildren()
{
    if (!mChildren) return;
    JSONNode** first = mChildren->begin();
    JSONNode** last = mChildren->end();
    // Already in order (written by this library, or small) costs one pass.
    if (!std::is_sorted(first, last, nameLess)) std::sort(first, last, nameLess);
    mChildren->mUnsorted = false;
    mChildren->mLastFound = 0;
}

namespace {

inline bool nameIs(const JSONNode* child, std::string_view name)
{
    const std::string& n = child->internal()->mName;
    return n.size() == name.size() && (name.empty() || std::memcmp(n.data(), name.data(), name.size()) == 0);
}

}  // namespace

JSONNode** internalJSONNode::findSlot(std::string_view name)
{
    ensureDecoded();
    if (!mChildren) return nullptr;
    JSONChildList& list = *mChildren;
    JSONNode** begin = list.begin();
    JSONNode** end = list.end();
    if (mType == kJSONObject) {
        if (list.mUnsorted) {
            sortChildren();
        } else {
            // The member found last, or the one after it: the first of its name either way,
            // as the bisection below would find (the last found was the first of its name, so
            // the one after it is only the first when the last found has another name).
            const uint64_t last = list.mLastFound;
            if (last < list.mSize) {
                if (nameIs(begin[last], name)) return begin + last;
                if (last + 1 < list.mSize && nameIs(begin[last + 1], name)) {
                    list.mLastFound = uint32_t(last + 1);
                    return begin + last + 1;
                }
            }
        }
    }
    JSONNode** slot = std::lower_bound(begin, end, name, [](const JSONNode* child, std::string_view key) {
        const std::string& n = child->internal()->mName;
        return bytesLess(n.data(), n.size(), key.data(), key.size());
    });
    if (slot != end && nameIs(*slot, name)) {
        if (mType == kJSONObject && slot - begin <= 0xFFFFFFFF) list.mLastFound = uint32_t(slot - begin);
        return slot;
    }
    return nullptr;
}

namespace {

int64_t truncateSaturating(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

}  // namespace

double internalJSONNode::asDouble()
{
    ensureDecoded();
    switch (mType) {
        case kJSONString: mNumber = jsonTextToDouble(mText.c_str()); return mNumber;
        case kJSONNumber: return mNumber;
        case kJSONBool: return mBool ? 1.0 : 0.0;
        default: return 0.0;
    }
}

int64_t internalJSONNode::asInteger()
{
    ensureDecoded();
    switch (mType) {
        case kJSONString:
        case kJSONNumber: return truncateSaturating(asDouble());
        case kJSONBool: return mBool ? 1 : 0;
        default: return 0;
    }
}

bool internalJSONNode::asBool()
{
    ensureDecoded();
    switch (mType) {
        case kJSONNumber: return !(std::fabs(mNumber) < 1e-5);
        case kJSONBool: return mBool;
        default: return false;
    }
}

// ---- handle -----------------------------------------------------------------------------

JSONNode::JSONNode() : mNode(internalJSONNode::create(kJSONNull)) {}

JSONNode::JSONNode(JSONNodeType type) : mNode(internalJSONNode::create(type)) {}

JSONNode JSONNode::adopt(internalJSONNode* node)
{
    return JSONNode(node, AdoptTag{});
}

JSONNode::JSONNode(std::string_view name, double value) : JSONNode()
{
    mNode->setNumber(value);
    setName(name);
}

JSONNode::JSONNode(std::string_view name, int64_t value) : JSONNode()
{
    mNode->setInteger(value);
    setName(name);
}

JSONNode::JSONNode(std::string_view name, std::string_view value) : JSONNode()
{
    mNode->setString(value);
    setName(name);
}

JSONNode::JSONNode(std::string_view name, bool value) : JSONNode()
{
    mNode->setBool(value);
    setName(name);
}

JSONNode::JSONNode(const JSONNode& other) noexcept : mNode(other.mNode)
{
    ++mNode->mRefCount;
}

JSONNode& JSONNode::operator=(const JSONNode& other) noexcept
{
    if (mNode != other.mNode) {
        ++other.mNode->mRefCount;
        release();
        mNode = other.mNode;
    }
    return *this;
}

JSONNode::~JSONNode()
{
    release();
}

void JSONNode::release() noexcept
{
    if (--mNode->mRefCount == 0) internalJSONNode::destroy(mNode);
}

void JSONNode::detach()
{
    if (mNode->mRefCount > 1) {
        internalJSONNode* copy = mNode->clone();
        --mNode->mRefCount;
        mNode = copy;
    }
}

void JSONNode::setName(std::string_view name)
{
    detach();
    mNode->mName.assign(name);
    mNode->mNameEscaped = true;
}

JSONNode** JSONNode::sortedBegin() const
{
    mNode->ensureDecoded();
    if (mNode->mType == kJSONObject && mNode->mChildren->mUnsorted) mNode->sortChildren();
    return mNode->mChildren->begin();
}

const std::string& JSONNode::text() const
{
    return mNode->decodedText();
}

JSONNode** JSONNode::findChild(std::string_view name) const
{
    JSONNode** slot = mNode->findSlot(name);
    return slot ? slot : end();
}

JSONNode** JSONNode::findChildForWrite(std::string_view name)
{
    detach();
    return findChild(name);
}

JSONNode** JSONNode::eraseChild(JSONNode** slot)
{
    return mNode->mChildren->erase(slot);
}

const JSONNode& JSONNode::childAt(uint64_t index) const
{
    return *begin()[index];
}

JSONNode& JSONNode::childAtForWrite(uint64_t index)
{
    detach();
    return *begin()[index];
}

JSONNode JSONNode::asObject() const
{
    if (mNode->mType == kJSONObject) return *this;
    if (mNode->mType == kJSONArray) {
        JSONNode copy = uniqueCopy();
        copy.mNode->ensureDecoded();
        copy.mNode->mType = kJSONObject;
        copy.mNode->mChildren->mUnsorted = true;
        return copy;
    }
    return JSONNode(kJSONObject);
}

JSONNode JSONNode::uniqueCopy() const
{
    return adopt(mNode->clone());
}

JSONNode* JSONNode::newShared(const JSONNode& handle)
{
    return new JSONNode(handle);
}

JSONNode* JSONNode::newOwning(internalJSONNode* node)
{
    return new JSONNode(node, AdoptTag{});
}

void JSONNode::deleteHeld(JSONNode* handle)
{
    delete handle;
}
