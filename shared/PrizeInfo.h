#pragma once
// One prize of a prize ladder, as far as claiming it needs: its id. The prize's conditions,
// rewards and state come with the prize-ladder configuration.

#include <string>

namespace Vrn {

struct PrizeInfo {
    std::string id;
};

}  // namespace Vrn
