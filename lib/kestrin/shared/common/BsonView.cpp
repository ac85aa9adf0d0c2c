#include "common/BsonView.h"

#include <bson/bson.h>

#include <cmath>
#include <cstring>

#include "common/DLog.h"

namespace Vrn::Bson {

namespace {

const uint8_t kEmptyDocument[5] = {5, 0, 0, 0, 0};

template <typename T>
T readLE(const uint8_t* p)
{
    T value;
    std::memcpy(&value, p, sizeof value);  // BSON and this platform are little-endian
    return value;
}

uint32_t declaredLength(const uint8_t* data)
{
    return readLE<uint32_t>(data);
}

// A number element as a double; false for other types.
bool numberOf(const Element& e, double& out)
{
    switch (e.type) {
        case kDouble: out = readLE<double>(e.data); return true;
        case kInt32: out = readLE<int32_t>(e.data); return true;
        case kInt64: out = double(readLE<int64_t>(e.data)); return true;
        default: return false;
    }
}

int32_t truncateToInt32(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return int32_t(value);
}

bool intOf(const Element& e, int32_t& out)
{
    switch (e.type) {
        case kDouble: out = truncateToInt32(readLE<double>(e.data)); return true;
        case kInt32: out = readLE<int32_t>(e.data); return true;
        case kInt64: out = int32_t(uint32_t(readLE<uint64_t>(e.data))); return true;
        default: return false;
    }
}

std::string render(const uint8_t* data, std::size_t size, bool asArray)
{
    bson_t doc;
    if (size <= 5 || !bson_init_static(&doc, data, size)) return asArray ? "[]" : "{}";
    std::size_t length = 0;
    char* text = asArray ? bson_array_as_json(&doc, &length) : bson_as_json(&doc, &length);
    if (!text) return asArray ? "[]" : "{}";
    std::string out(text, length);
    bson_free(text);
    return out;
}

}  // namespace

View::View() : mData(kEmptyDocument), mSize(sizeof kEmptyDocument) {}

View::View(const uint8_t* data, std::size_t size, std::shared_ptr<const void> holder)
    : mData(kEmptyDocument), mSize(sizeof kEmptyDocument)
{
    // Trust nothing before validation: the declared length must fit the bytes given and every
    // element (nested ones included) must lie inside the document.
    bson_t doc;
    std::size_t errorOffset = 0;
    const bool valid = data && size >= 5 && declaredLength(data) >= 5 && declaredLength(data) <= size &&
                       bson_init_static(&doc, data, declaredLength(data)) &&
                       bson_validate(&doc, BSON_VALIDATE_NONE, &errorOffset);
    if (!valid) {
        VRN_LOG_ERROR("Malformed BSON document ignored (%zu bytes given)", size);
        return;
    }
    mData = data;
    mSize = declaredLength(data);
    mHolder = std::move(holder);

    bson_iter_t it;
    if (!bson_iter_init(&it, &doc)) return;
    while (bson_iter_next(&it)) {
        uint32_t keyLength = 0;
        const char* key = bson_iter_key(&it);
        keyLength = uint32_t(bson_iter_key_len(&it));
        Element element;
        element.type = uint8_t(bson_iter_type(&it));
        element.data = reinterpret_cast<const uint8_t*>(key) + keyLength + 1;
        mIndex.emplace(std::string_view(key, keyLength), element);  // the first of a name wins
    }
}

const View& View::emptyView()
{
    static const View empty;
    return empty;
}

std::string View::toJson() const
{
    return render(mData, mSize, false);
}

std::size_t View::available(const Element& e) const
{
    return std::size_t(mData + mSize - e.data);
}

const Element* View::find(std::string_view name) const
{
    const auto it = mIndex.find(name);
    return it == mIndex.end() ? nullptr : &it->second;
}

bool View::has(std::string_view name) const
{
    return find(name) != nullptr;
}

std::string_view View::getString(std::string_view name, std::string_view fallback) const
{
    const Element* e = find(name);
    if (!e || e->type != kString) return fallback;
    const uint32_t length = readLE<uint32_t>(e->data);  // includes the final NUL
    const char* chars = reinterpret_cast<const char*>(e->data + 4);
    return std::string_view(chars, strnlen(chars, length));
}

std::string View::getStringCopy(std::string_view name, const std::string& fallback) const
{
    const Element* e = find(name);
    if (!e || e->type != kString) return fallback;
    return std::string(getString(name, {}));
}

int32_t View::getInt(std::string_view name, int32_t fallback) const
{
    int32_t value;
    const Element* e = find(name);
    return e && intOf(*e, value) ? value : fallback;
}

std::optional<int32_t> View::getOptionalInt(std::string_view name, std::optional<int32_t> fallback) const
{
    int32_t value;
    const Element* e = find(name);
    return e && intOf(*e, value) ? std::optional<int32_t>(value) : fallback;
}

float View::getFloat(std::string_view name, float fallback) const
{
    double value;
    const Element* e = find(name);
    return e && numberOf(*e, value) ? float(value) : fallback;
}

bool View::getBool(std::string_view name, bool fallback) const
{
    const Element* e = find(name);
    return e && e->type == kBool ? *e->data != 0 : fallback;
}

std::optional<bool> View::getOptionalBool(std::string_view name, std::optional<bool> fallback) const
{
    const Element* e = find(name);
    return e && e->type == kBool ? std::optional<bool>(*e->data != 0) : fallback;
}

bool View::readFloats(std::string_view name, float* out, std::size_t count) const
{
    const Element* e = find(name);
    if (!e || e->type != kArray) return false;
    const View array(e->data, available(*e));
    if (array.mIndex.size() != count) return false;
    // Elements in index order 0, 1, 2 (at most three, so byte order equals numeric order).
    std::size_t i = 0;
    for (const auto& [key, element] : array.mIndex) {
        double value = 0;
        out[i++] = numberOf(element, value) ? float(value) : 0.0f;
    }
    return true;
}

ArrayView View::getArray(std::string_view name) const
{
    const Element* e = find(name);
    if (!e || (e->type != kDocument && e->type != kArray)) return ArrayView();
    return ArrayView(View(e->data, available(*e), mHolder));
}

std::vector<View::Position> View::inDocumentOrder() const
{
    // An element's data lies further into the document the later the element comes.
    std::map<const uint8_t*, Position> byPlace;
    for (auto it = mIndex.begin(); it != mIndex.end(); ++it) byPlace.emplace(it->second.data, it);
    std::vector<Position> out;
    out.reserve(byPlace.size());
    for (const auto& entry : byPlace) out.push_back(entry.second);
    return out;
}

View View::getObject(Position position) const
{
    if (position == mIndex.end()) return emptyView();
    const Element& e = position->second;
    if (e.type != kDocument && e.type != kArray) return emptyView();
    return View(e.data, available(e), mHolder);
}

namespace {

View::Position skipToDocument(View::Position it, View::Position end)
{
    while (it != end && it->second.type != kDocument) ++it;
    return it;
}

}  // namespace

View::Position View::firstObjectElement() const
{
    return skipToDocument(mIndex.begin(), mIndex.end());
}

View::Position View::nextObjectElement(Position position) const
{
    if (position == mIndex.end()) return position;
    return skipToDocument(std::next(position), mIndex.end());
}

View::Position View::findObjectElement(std::string_view name) const
{
    const Position it = mIndex.find(name);
    if (it == mIndex.end() || it->second.type == kDocument) return it;
    return nextObjectElement(it);
}

std::string ArrayView::toJson() const
{
    return render(mData, mSize, true);
}

ArrayView ArrayView::getArrayAt(std::size_t index) const
{
    return getArray(std::to_string(index));
}

}  // namespace Vrn::Bson
