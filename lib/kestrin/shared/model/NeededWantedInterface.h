#pragma once
// The base of the configuration managers: the files each needs before play and wants when
// possible, its configuration-ready step and its configuration check.

#include <set>
#include <string>
#include <vector>

namespace Vrn {

// One row of a configuration check.
struct ConfigIssue {
    std::string section;
    std::string id;
    std::string problem;
    std::string detail;
};

class NeededWantedInterface {
public:
    virtual void addNeededFiles(std::set<std::string>& files) = 0;
    virtual void addWantedFiles(std::set<std::string>& files) = 0;
    virtual void addFiles(std::set<std::string>& needed, std::set<std::string>& wanted)
    {
        addNeededFiles(needed);
        addWantedFiles(wanted);
    }
    virtual void configReady() = 0;
    virtual void validate(std::vector<ConfigIssue>&) {}
    virtual ~NeededWantedInterface() = default;
};

}  // namespace Vrn
