#pragma once
// The engine singletons that take part in start-up: they name the files the engine must
// download before the game starts (needed) or may fetch later (wanted), and read their
// configuration once the configuration set holds the downloaded sections. The engine
// controller posts NeededFilesComplete whenever its pending needed files are all in.

#include <set>
#include <string>
#include <vector>

namespace Vrn {

// One row of a configuration check: the section, the id of the record at fault, the problem and
// a detail text.
struct ConfigIssue {
    std::string section;
    std::string id;
    std::string problem;
    std::string detail;
};

class NeededWantedInterface {
public:
    using Diagnostic = ConfigIssue;

    virtual void addNeededFiles(std::set<std::string>& needed) = 0;
    virtual void addWantedFiles(std::set<std::string>& wanted) = 0;
    virtual void addNeededAndWantedFiles(std::set<std::string>& needed, std::set<std::string>& wanted)
    {
        addNeededFiles(needed);
        addWantedFiles(wanted);
    }
    virtual void configReady() = 0;
    virtual void collectDiagnostics(std::vector<Diagnostic>& out) {}
    virtual ~NeededWantedInterface() = default;
};

// Posted on the notification centre each time the needed files have all been downloaded.
struct NeededFilesComplete {};

}  // namespace Vrn
