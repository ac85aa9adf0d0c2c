#include "base/ObjectFactory.h"

#include <new>

namespace sg {

ObjectFactory::TypeRecord::TypeRecord(const std::string& name, PlainCreator creator)
    : className(name), plainCreator(creator) {
    ObjectFactory::getInstance()->addType(*this);
}

ObjectFactory::TypeRecord::~TypeRecord() {
    className.clear();
    plainCreator = nullptr;
    callableCreator = nullptr;
}

ObjectFactory::ObjectFactory() { types_.max_load_factor(1.0f); }

ObjectFactory::~ObjectFactory() { types_.clear(); }

ObjectFactory* ObjectFactory::getInstance() {
    static ObjectFactory* instance = new (std::nothrow) ObjectFactory();
    return instance;
}

void ObjectFactory::addType(const TypeRecord& record) { types_.emplace(record.className, record); }

const ObjectFactory::TypeRecord* ObjectFactory::findType(const std::string& name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

}  // namespace sg
