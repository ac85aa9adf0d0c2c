#pragma once
// Builds BSON documents byte by byte for tests.

#include <cstdint>
#include <cstring>
#include <string>

namespace Vrn::TestSupport {

class BsonBuilder {
public:
    BsonBuilder& str(const std::string& name, const std::string& value)
    {
        head(0x02, name);
        put32(int32_t(value.size() + 1));
        m_body += value;
        m_body.push_back('\0');
        return *this;
    }
    BsonBuilder& i32(const std::string& name, int32_t value)
    {
        head(0x10, name);
        put32(value);
        return *this;
    }
    BsonBuilder& doc(const std::string& name, const BsonBuilder& child)
    {
        head(0x03, name);
        m_body += child.bytes();
        return *this;
    }
    BsonBuilder& array(const std::string& name, const BsonBuilder& child)
    {
        head(0x04, name);
        m_body += child.bytes();
        return *this;
    }
    std::string bytes() const
    {
        std::string out;
        const int32_t length = int32_t(m_body.size() + 5);
        out.append(reinterpret_cast<const char*>(&length), 4);
        out += m_body;
        out.push_back('\0');
        return out;
    }

private:
    void head(char type, const std::string& name)
    {
        m_body.push_back(type);
        m_body += name;
        m_body.push_back('\0');
    }
    void put32(int32_t v) { m_body.append(reinterpret_cast<const char*>(&v), 4); }
    std::string m_body;
};

}  // namespace Vrn::TestSupport
