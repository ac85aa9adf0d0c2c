#pragma once
// An animator of a play sprite: for now only its name, which its data source matches against
// the owner's props (a prop's animator carries the prop's name).

#include <string>
#include <utility>

namespace Vrn {

class Animator {
public:
    explicit Animator(std::string name) : m_name(std::move(name)) {}
    virtual ~Animator() = default;

    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace Vrn
