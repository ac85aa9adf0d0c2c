#include "base/LegacyContainers.h"

#include <cstring>
#include <new>
#include <utility>

#include "base/RefArray.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {

// Converts one value: vectors to arrays, maps to dictionaries, anything else to its text.
// One reference for the caller.
Ref* convertValue(const Value& value) {
    switch (value.getType()) {
        case Value::Type::Vector: return valueVectorToArray(value.getVector());
        case Value::Type::Map: return valueMapToDictionary(value.getMap());
        default: return new (std::nothrow) __String(value.toString());
    }
}

template <typename T>
T* autoreleased(T* object) {
    if (object) object->autorelease();
    return object;
}

}  // namespace

// ---- text ----

__String::__String(const char* text) : text_(text ? text : "") {}
__String::__String(std::string text) : text_(std::move(text)) {}
__String::~__String() = default;

__String* __String::make(const std::string& text) { return autoreleased(new (std::nothrow) __String(text)); }

bool __String::equals(const Ref* other) const {
    const auto* text = dynamic_cast<const __String*>(other);
    return text && text->text_.size() == text_.size() && std::memcmp(text->text_.data(), text_.data(), text_.size()) == 0;
}

void __String::acceptDataVisitor(DataVisitor& visitor) { visitor.visit(this); }

__String* __String::makeCopy() const { return make(text_); }

// ---- integer ----

__Integer::~__Integer() = default;

__Integer* __Integer::make(int32_t value) { return autoreleased(new (std::nothrow) __Integer(value)); }

void __Integer::acceptDataVisitor(DataVisitor& visitor) { visitor.visit(this); }

__Integer* __Integer::makeCopy() const { return make(value_); }

// ---- array ----

__Array::~__Array() { RefArray::destroy(&storage_); }

bool __Array::setUpStorage(int64_t capacity) {
    RefArray::destroy(&storage_);
    storage_ = RefArray::make(capacity);
    return storage_ != nullptr;
}

bool __Array::setUpStorage() { return setUpStorage(7); }

__Array* __Array::makeWithCapacity(int64_t count) {
    auto* array = new (std::nothrow) __Array();
    if (array && !array->setUpStorage(count)) {
        delete array;
        return nullptr;
    }
    return autoreleased(array);
}

void __Array::append(Ref* object) {
    if (!object) return;
    if (!storage_ && !setUpStorage()) return;
    storage_->append(object);
}

int64_t __Array::count() const { return storage_ ? storage_->count : 0; }

Ref* __Array::getObjectAt(int64_t index) const {
    if (!storage_ || index < 0 || index >= storage_->count) return nullptr;
    return storage_->items[index];
}

void __Array::acceptDataVisitor(DataVisitor& visitor) { visitor.visit(this); }

__Array* __Array::makeCopy() const {
    const int64_t n = count();
    __Array* copy = makeWithCapacity(n > 0 ? n : 1);
    if (!copy) return nullptr;
    for (int64_t i = 0; i < n; ++i) {
        Ref* element = storage_->items[i];
        if (!element) break;
        const auto* clonable = dynamic_cast<const Clonable*>(element);
        if (!clonable) continue;
        if (Ref* duplicate = dynamic_cast<Ref*>(clonable->makeCopy())) copy->append(duplicate);
    }
    return copy;
}

// ---- dictionary ----

__Dictionary::~__Dictionary() {
    while (!entries_.empty()) removeEntry(&entries_.front());
}

__Dictionary* __Dictionary::make() { return autoreleased(new (std::nothrow) __Dictionary()); }

__Dictionary* __Dictionary::readFileRetained(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    return valueMapToDictionary(files ? files->readDictionaryFile(fileName) : ValueMap());
}

__Dictionary* __Dictionary::readFile(const std::string& fileName) {
    return autoreleased(readFileRetained(fileName));
}

__Dictionary::Entry __Dictionary::textKey(const std::string& key) {
    Entry entry {};
    // The buffer holds 255 characters: a longer key keeps its end.
    const size_t length = key.size() > 255 ? 255 : key.size();
    std::memcpy(entry.textKey, key.data() + (key.size() - length), length);
    entry.textKey[length] = '\0';
    entry.isText = true;
    return entry;
}

__Dictionary::Entry __Dictionary::integerKey(int64_t key) {
    Entry entry {};
    entry.intKey = key;
    entry.isText = false;
    return entry;
}

__Dictionary::Entry* __Dictionary::find(const Entry& key) const {
    if (key.isText) {
        auto it = byText_.find(key.textKey);
        return it == byText_.end() ? nullptr : it->second;
    }
    auto it = byInteger_.find(key.intKey);
    return it == byInteger_.end() ? nullptr : it->second;
}

Ref* __Dictionary::findObject(const std::string& key) const {
    if (entries_.empty() || keyKind_ == KeyKind::Undecided) return nullptr;
    const Entry* entry = find(textKey(key));
    return entry ? entry->object : nullptr;
}

void __Dictionary::insert(Ref* object, const Entry& key) {
    if (!object) return;
    if (keyKind_ == KeyKind::Undecided) keyKind_ = key.isText ? KeyKind::Text : KeyKind::Integer;
    Ref* previous = nullptr;
    if (Entry* existing = find(key)) {
        if (existing->object == object) return;
        // The old object outlives its entry until the new one is in.
        previous = existing->object;
        previous->retain();
        removeEntry(existing);
    }
    object->retain();
    entries_.push_back(key);
    Entry* entry = &entries_.back();
    entry->object = object;
    if (entry->isText) byText_[entry->textKey] = entry;
    else byInteger_[entry->intKey] = entry;
    if (previous) previous->release();
}

void __Dictionary::putObject(Ref* object, const std::string& key) { insert(object, textKey(key)); }

void __Dictionary::putObject(Ref* object, int64_t key) { insert(object, integerKey(key)); }

__Array* __Dictionary::getAllKeys() const {
    if (entries_.empty()) return nullptr;
    __Array* keys = __Array::makeWithCapacity(static_cast<int64_t>(entries_.size()));
    if (!keys) return nullptr;
    for (const Entry& entry : entries_) {
        if (entry.isText) keys->append(__String::make(entry.textKey));
        else keys->append(__Integer::make(static_cast<int32_t>(entry.intKey)));
    }
    return keys;
}

void __Dictionary::removeEntry(Entry* entry) {
    if (!entry) return;
    if (entry->isText) byText_.erase(entry->textKey);
    else byInteger_.erase(entry->intKey);
    Ref* object = entry->object;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (&*it == entry) {
            entries_.erase(it);
            break;
        }
    }
    if (object) object->release();
}

void __Dictionary::acceptDataVisitor(DataVisitor& visitor) { visitor.visit(this); }

__Dictionary* __Dictionary::makeCopy() const {
    __Dictionary* copy = make();
    if (!copy) return nullptr;
    copy->keyKind_ = keyKind_;
    for (const Entry& entry : entries_) {
        const auto* clonable = dynamic_cast<const Clonable*>(entry.object);
        if (!clonable) continue;
        if (Ref* duplicate = dynamic_cast<Ref*>(clonable->makeCopy())) copy->insert(duplicate, entry);
    }
    return copy;
}

// ---- conversions ----

__Dictionary* valueMapToDictionary(const ValueMap& map) {
    auto* dictionary = new (std::nothrow) __Dictionary();
    if (!dictionary) return nullptr;
    for (const auto& [key, value] : map) {
        if (Ref* object = convertValue(value)) {
            dictionary->putObject(object, key);
            object->release();
        }
    }
    return dictionary;
}

__Array* valueVectorToArray(const ValueVector& vector) {
    auto* array = new (std::nothrow) __Array();
    if (!array) return nullptr;
    if (!array->setUpStorage()) {
        delete array;
        return nullptr;
    }
    for (const Value& value : vector) {
        if (Ref* object = convertValue(value)) {
            array->append(object);
            object->release();
        }
    }
    return array;
}

}  // namespace sg
