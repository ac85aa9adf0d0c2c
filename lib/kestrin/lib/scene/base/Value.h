#pragma once
// The tagged value: a number, a flag, a text or a container of further values. Property
// lists are read into trees of values; conversions between tags never fail.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sg {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
using IntKeyValueMap = std::unordered_map<int, Value>;

class Value {
public:
    enum class Type : int32_t {
        None = 0,
        Byte = 1,
        Integer = 2,
        Float = 3,
        Double = 4,
        Boolean = 5,
        String = 6,
        Vector = 7,
        Map = 8,
        IntKeyMap = 9,
    };

    Value();
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(bool v);
    explicit Value(const char* v);
    explicit Value(const std::string& v);
    explicit Value(const ValueVector& v);
    explicit Value(const ValueMap& v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    ~Value();

    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    Value& operator=(bool v);

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::None; }

    // Releases any owned text or container and becomes None.
    void clear();
    // Switches to another tag with an empty payload; nothing when the tag is the same.
    void changeType(Type type);

    int toInt() const;
    float toFloat() const;
    double toDouble() const;
    bool toBool() const;
    std::string toString() const;

    // The held container; only for values of that tag.
    ValueVector& getVector() { return *payload_.vectorVal; }
    const ValueVector& getVector() const { return *payload_.vectorVal; }
    ValueMap& getMap() { return *payload_.mapVal; }
    const ValueMap& getMap() const { return *payload_.mapVal; }
    IntKeyValueMap& getIntKeyMap() { return *payload_.intKeyMapVal; }
    const IntKeyValueMap& getIntKeyMap() const { return *payload_.intKeyMapVal; }

    // An indented, multi-line text of the whole tree.
    std::string getDescriptionText() const;
    std::string describeAtDepth(int depth) const;


private:
    union Payload {
        uint8_t byteVal;
        int32_t intVal;
        float floatVal;
        double doubleVal;
        bool boolVal;
        std::string* stringVal;
        ValueVector* vectorVal;
        ValueMap* mapVal;
        IntKeyValueMap* intKeyMapVal;
        uint64_t raw;
    };

    Payload payload_;
    Type type_ = Type::None;
};

}  // namespace sg
