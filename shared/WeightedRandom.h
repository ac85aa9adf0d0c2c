#pragma once
// A configured weighted choice: ids drawn with probabilities proportional to their weights,
// each id gated by an optional script predicate. A value owned by its user, read from three
// parallel lists of the user's record: the key, key + "_predicates" and key + "_weights".

#include <string>
#include <vector>

namespace Vrn {

class JsonMap;

class WeightedRandom {
public:
    // Fills the lists from the record; an empty id list is reported (not fatal) and kept.
    void load(const JsonMap& record, const std::string& key);

    // One id. A failing predicate weighs 0; when every weight is 0 the first id is chosen.
    // Fatal when there are no ids.
    const std::string& pick() const;

    // The lists as read (position i of each belongs to id i; missing entries count as an empty
    // predicate and the weight 1.0).
    const std::vector<std::string>& ids() const { return m_ids; }
    const std::vector<std::string>& predicates() const { return m_predicates; }
    const std::vector<double>& weights() const { return m_weights; }

    // The weights pick draws with, after the predicates.
    std::vector<double> effectiveWeights() const;

private:
    std::vector<std::string> m_ids;
    std::vector<std::string> m_predicates;
    std::vector<double> m_weights;
};

}  // namespace Vrn
