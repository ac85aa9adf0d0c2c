#pragma once
// The actors' configuration: section "Character", keyed by "characterId". A record's "class" (or
// "className") chooses its record class. Records are created on first request and cached until
// the next reload; each reload also indexes the heroes by group and every record by class. One per
// process; the configuration load reloads it after the early-unlock offers.

#include <map>
#include <string>
#include <vector>

#include "ZOActorInfo.h"
#include "core/ConfigObjectFactory.h"

namespace Vrn {

class CharacterInfoFactory : public ConfigObjectFactory<ZOActorInfo, CharacterInfoFactory> {
public:
    static CharacterInfoFactory& instance();

    // Records: a new empty record of the class the name chooses (owned by the caller); fatal for
    // a name outside the class table.
    ZOActorInfo* newObjectForClass(const std::string& className);
    ZOActorInfo* newObject(const std::string& className) override { return newObjectForClass(className); }
    void reload() override;

    // Indexes, in ascending id order: the records whose "class" is the name (valid until the next
    // reload), and the heroes that list a group.
    const std::vector<std::string>& idsForClass(const std::string& className) const;
    std::vector<std::string> idsForGroup(const std::string& group) const;

    // The record's raw object, for keys no record class reads; fatal when missing or empty.
    JsonMap configForId(const std::string& id) const;

private:
    CharacterInfoFactory() : ConfigObjectFactory("Character", "characterId") {}

    std::map<std::string, std::vector<std::string>> m_groupIds;
    std::map<std::string, std::vector<std::string>> m_classIds;
};

}  // namespace Vrn
