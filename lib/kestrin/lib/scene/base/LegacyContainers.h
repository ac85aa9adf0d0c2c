#pragma once
// Reference-counted holders of the older object model: a text, an integer, an array of retained
// objects and a dictionary of retained objects under text or integer keys. Property lists can be
// read into them as object trees.

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>

#include "base/Clonable.h"
#include "base/Ref.h"
#include "base/Value.h"

namespace sg {

struct RefArray;
class __String;
class __Integer;
class __Array;
class __Dictionary;

// Visits one holder; each holder calls the operation for its own class.
class DataVisitor {
public:
    virtual ~DataVisitor() = default;
    virtual void visit(__String* text) = 0;
    virtual void visit(__Integer* integer) = 0;
    virtual void visit(__Array* array) = 0;
    virtual void visit(__Dictionary* dictionary) = 0;
};

class __String : public Ref, public Clonable {
public:
    explicit __String(const char* text);
    explicit __String(std::string text);
    ~__String() override;

    static __String* make(const std::string& text);

    // Valid while the holder lives.
    const char* getText() const { return text_.c_str(); }
    // True only for another text holder with the same bytes.
    virtual bool equals(const Ref* other) const;
    virtual void acceptDataVisitor(DataVisitor& visitor);
    __String* makeCopy() const override;

private:
    std::string text_;
};

class __Integer : public Ref, public Clonable {
public:
    explicit __Integer(int32_t value) : value_(value) {}
    ~__Integer() override;

    static __Integer* make(int32_t value);

    int32_t getValue() const { return value_; }
    virtual void acceptDataVisitor(DataVisitor& visitor);
    __Integer* makeCopy() const override;

private:
    int32_t value_;
};

class __Array : public Ref, public Clonable {
public:
    __Array() = default;
    // Releases every element, last first.
    ~__Array() override;

    // Storage for count objects (7 when 0).
    static __Array* makeWithCapacity(int64_t count);
    // An empty storage of capacity 7.
    bool setUpStorage();

    // Appends and retains the object.
    void append(Ref* object);
    int64_t count() const;
    // Null outside the array.
    Ref* getObjectAt(int64_t index) const;

    virtual void acceptDataVisitor(DataVisitor& visitor);
    // Copies of the elements that can copy themselves, in order, up to the first null element.
    __Array* makeCopy() const override;

private:
    bool setUpStorage(int64_t capacity);

    RefArray* storage_ = nullptr;
};

class __Dictionary : public Ref, public Clonable {
public:
    enum class KeyKind : int32_t { Undecided = 0, Text = 1, Integer = 2 };

    struct Entry {
        char textKey[256];
        int64_t intKey;
        Ref* object;
        bool isText;
    };

    __Dictionary() = default;
    // Removes every entry in order, releasing the objects.
    ~__Dictionary() override;

    static __Dictionary* make();
    // A property-list file as a dictionary (missing file: empty); one reference for the caller.
    static __Dictionary* readFileRetained(const std::string& fileName);
    // The same, autoreleased.
    static __Dictionary* readFile(const std::string& fileName);

    // Null when the key is absent or no text key was ever stored.
    Ref* findObject(const std::string& key) const;
    // Stores and retains the object. A text key keeps its last 255 characters.
    void putObject(Ref* object, const std::string& key);
    void putObject(Ref* object, int64_t key);
    // The keys in entry order as text or integer holders; null when empty.
    __Array* getAllKeys() const;
    // Unlinks the entry and releases its object.
    void removeEntry(Entry* entry);

    KeyKind getKeyKind() const { return keyKind_; }
    size_t count() const { return entries_.size(); }

    virtual void acceptDataVisitor(DataVisitor& visitor);
    // Copies of the objects that can copy themselves, under the same keys.
    __Dictionary* makeCopy() const override;

private:
    void insert(Ref* object, const Entry& key);
    Entry* find(const Entry& key) const;
    static Entry textKey(const std::string& key);
    static Entry integerKey(int64_t key);

    // Insertion order, with a lookup by key of each kind.
    std::list<Entry> entries_;
    std::unordered_map<std::string, Entry*> byText_;
    std::unordered_map<int64_t, Entry*> byInteger_;
    KeyKind keyKind_ = KeyKind::Undecided;
};

// A new dictionary (one reference for the caller): vectors become arrays, maps dictionaries and
// every other value a text holder of its text.
__Dictionary* valueMapToDictionary(const ValueMap& map);
// A new array (one reference for the caller) converted by the same rules.
__Array* valueVectorToArray(const ValueVector& vector);

}  // namespace sg
