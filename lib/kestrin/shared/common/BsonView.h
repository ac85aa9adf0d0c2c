#pragma once
// Read-only typed views of BSON documents (binary configuration records) with a fallback for
// every lookup. A document is validated before it is used: a malformed one reads as empty.
// A view does not own the bytes unless it was given a holder: keep them alive while it lives.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vrn::Bson {

// BSON element types used by the lookups.
enum ElementType : uint8_t {
    kDouble = 1,
    kString = 2,
    kDocument = 3,
    kArray = 4,
    kBool = 8,
    kInt32 = 16,
    kInt64 = 18,
};

// One top-level element: its type and its data in the document (after the name).
struct Element {
    uint8_t type = 0;
    const uint8_t* data = nullptr;
};

class ArrayView;

class View {
public:
    using Index = std::map<std::string_view, Element>;
    using Position = Index::const_iterator;

    View();  // the empty document
    // A view of the document at data, of which at most size bytes may be read.
    View(const uint8_t* data, std::size_t size, std::shared_ptr<const void> holder = {});
    virtual ~View() = default;
    View(const View&) = default;
    View& operator=(const View&) = default;

    // The process-wide view of the empty document.
    static const View& emptyView();

    // One line of JSON text: "{ ... }", or "{}" when empty.
    virtual std::string toJson() const;

    const uint8_t* data() const { return mData; }
    // The document's declared length in bytes (5 for an empty document).
    std::size_t documentSize() const { return mSize; }
    std::size_t elementCount() const { return mIndex.size(); }

    bool has(std::string_view name) const;
    std::string_view getString(std::string_view name, std::string_view fallback) const;
    std::string getStringCopy(std::string_view name, const std::string& fallback) const;
    int32_t getInt(std::string_view name, int32_t fallback) const;
    std::optional<int32_t> getOptionalInt(std::string_view name, std::optional<int32_t> fallback) const;
    float getFloat(std::string_view name, float fallback) const;
    bool getBool(std::string_view name, bool fallback) const;
    std::optional<bool> getOptionalBool(std::string_view name, std::optional<bool> fallback) const;

    // An array of exactly 2 (3) numbers as a vector type constructed from floats.
    template <typename V>
    V getVec2(std::string_view name, const V& fallback) const
    {
        float c[2];
        return readFloats(name, c, 2) ? V(c[0], c[1]) : fallback;
    }
    template <typename V>
    V getVec3(std::string_view name, const V& fallback) const
    {
        float c[3];
        return readFloats(name, c, 3) ? V(c[0], c[1], c[2]) : fallback;
    }

    // The named embedded document or array as an array view (empty when neither).
    ArrayView getArray(std::string_view name) const;
    // The embedded document or array at a position; the empty view for any other element.
    View getObject(Position position) const;

    // Positions of embedded documents (not arrays) in name order.
    Position firstObjectElement() const;
    Position nextObjectElement(Position position) const;
    Position findObjectElement(std::string_view name) const;
    Position begin() const { return mIndex.begin(); }
    Position end() const { return mIndex.end(); }
    // Every element's position in the order the document holds them.
    std::vector<Position> inDocumentOrder() const;

protected:
    const Element* find(std::string_view name) const;
    bool readFloats(std::string_view name, float* out, std::size_t count) const;
    // Bytes of this document from an element's data to its end.
    std::size_t available(const Element& e) const;

    const uint8_t* mData;
    std::size_t mSize;
    std::shared_ptr<const void> mHolder;
    Index mIndex;
};

class ArrayView : public View {
public:
    using View::View;
    ArrayView() = default;
    explicit ArrayView(const View& view) : View(view) {}

    // "[ ... ]", or "[]" when empty.
    std::string toJson() const override;
    ArrayView getArrayAt(std::size_t index) const;
};

}  // namespace Vrn::Bson
