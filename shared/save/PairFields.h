#pragma once
// Maps saved as repeated key-value messages (Str_Int32, Str_Int64, Str_Flt, Str_Str, pairs of the
// game schema): written in the map's order, read with the later or the first entry of a key winning.

#include <google/protobuf/repeated_ptr_field.h>

namespace Vrn::PairFields {

template <typename Map, typename Pair>
void write(const Map& map, google::protobuf::RepeatedPtrField<Pair>& out)
{
    for (const auto& [key, value] : map) {
        auto& entry = *out.Add();
        entry.set_key(key);
        entry.set_value(value);
    }
}

template <typename Pair, typename Map>
void readLastWins(const google::protobuf::RepeatedPtrField<Pair>& in, Map& map)
{
    for (const auto& entry : in) map[entry.key()] = entry.value();
}

template <typename Pair, typename Map>
void readFirstWins(const google::protobuf::RepeatedPtrField<Pair>& in, Map& map)
{
    for (const auto& entry : in) map.emplace(entry.key(), entry.value());
}

}  // namespace Vrn::PairFields
