#pragma once
// A configured condition: a script expression answered as yes or no at every evaluation, with
// the answer of the empty expression. A plain value, copied into configuration records.

#include <string>

namespace Vrn {

class JsonMap;

struct Predicate {
    std::string expression;
    bool defaultValue = false;

    // The answer now: the default when the expression is empty, false when it fails to run.
    bool evaluate() const;

    // The shared defaults of the readers (empty expression).
    static const Predicate alwaysTrue;
    static const Predicate alwaysFalse;
};

// The member's text as the expression (default false) when it is a string, else a copy of the
// fallback.
Predicate jsonGetStringOr(const JsonMap& map, const std::string& key, const Predicate& fallback);

}  // namespace Vrn
