#pragma once
// A node written back as text: compact (one line) or indented.

#include <string>

#include "common/JSONNode.h"
#include "common/JSONText.h"

inline std::string compact(const JSONNode& node)
{
    std::string out;
    jsonWrite(node, -1, true, out);
    return out;
}

inline std::string indented(const JSONNode& node)
{
    std::string out;
    jsonWrite(node, 0, true, out);
    return out;
}
