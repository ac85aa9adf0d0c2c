#pragma once
// The process-wide registry from class name to the means of making an instance.

#include <functional>
#include <string>
#include <unordered_map>

namespace sg {

class Ref;

class ObjectFactory {
public:
    using PlainCreator = Ref* (*)();
    using CallableCreator = std::function<Ref*()>;

    struct TypeRecord {
        TypeRecord() = default;
        // Registers a copy of itself with the registry.
        TypeRecord(const std::string& name, PlainCreator creator);
        TypeRecord(const TypeRecord& other) = default;
        TypeRecord& operator=(const TypeRecord& other) = default;
        ~TypeRecord();

        std::string className;
        PlainCreator plainCreator = nullptr;
        CallableCreator callableCreator;
    };

    static ObjectFactory* getInstance();

    // Keeps the first record registered under a name.
    void addType(const TypeRecord& record);
    // The record under the name, or null.
    const TypeRecord* findType(const std::string& name) const;

    virtual ~ObjectFactory();

private:
    ObjectFactory();

    std::unordered_map<std::string, TypeRecord> types_;
};

}  // namespace sg
