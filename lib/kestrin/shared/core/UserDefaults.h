#pragma once
// The platform's user defaults as the engine core reads them, through the foundation's hooks
// (the platform layer registers its store at start-up).

#include <string>

namespace Vrn::UserDefaults {

std::string getString(const std::string& key, const std::string& defaultValue = {});
void setString(const std::string& key, const std::string& value);
// A stored whole number (text or number); the default when absent or unparsable.
int getInt(const std::string& key, int defaultValue);
void setInt(const std::string& key, int value);
bool getBool(const std::string& key, bool defaultValue);
void setBool(const std::string& key, bool value);

}  // namespace Vrn::UserDefaults
