#pragma once
// The configuration reader of a table whose owner is still to come. It holds the table's place
// in the configuration step and reads its sections as the owner will: keyed tables through the
// configuration factory template (taken, or read in place where other readers share them),
// binary tables not until asked, level sets and parameter sections taken with their required or
// optional flag and checked. Records stay JSON until the owner brings its record types.
// One reader per table for the process, made on first use.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/JsonMap.h"

namespace Vrn {

class ConfigPlaceholder {
public:
    enum class Kind {
        Keyed,         // keyed table: taken as an object, else as an array re-keyed by the key
        KeyedInPlace,  // keyed table read in place (left in the set)
        Binary,        // binary table: the ids and records are read when first asked
        Sections,      // parameter or array sections, taken
        LevelSets,     // array of records grouped by the key; each set starts at 1 without gaps
        ActiveTabs,    // object of tabs; at least one must be active
        Action,        // a step that reads no section
    };

    struct Shape {
        Kind kind = Kind::Action;
        std::string name;                   // the reader's name
        std::vector<std::string> sections;  // in reading order
        std::string key;                    // id key, or the key the sets group by
        bool required = false;              // a missing section is fatal
        std::string levelKey;               // LevelSets: the member holding the level
        std::string increasingKey;          // LevelSets: a member that must grow from level to level
    };

    // The process-wide reader of the shape's name, made with the shape on first use.
    static ConfigPlaceholder& instance(const Shape& shape);
    // The reader of the name, or null when no step made it yet.
    static ConfigPlaceholder* find(const std::string& name);

    // Reads the sections again; raises the engine's assertion when a required section is missing
    // or taken twice, or a check fails.
    void load();

    // What the last load kept.
    const Shape& shape() const { return m_shape; }
    // Keyed tables: the ids read.
    std::vector<std::string> ids() const;
    // Sections: each section as read (an object or an array node).
    const std::map<std::string, JsonMap>& maps() const { return m_maps; }
    const std::map<std::string, JsonArray>& arrays() const { return m_arrays; }
    int loadCount() const { return m_loads; }

    ~ConfigPlaceholder();

private:
    explicit ConfigPlaceholder(Shape shape);

    void loadSection(const std::string& section);
    void checkLevelSets(const JsonArray& records) const;
    void checkActiveTabs(const JsonMap& tabs) const;

    struct Table;
    Shape m_shape;
    std::unique_ptr<Table> m_table;
    std::map<std::string, JsonMap> m_maps;
    std::map<std::string, JsonArray> m_arrays;
    int m_loads = 0;
};

}  // namespace Vrn
