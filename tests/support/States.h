#pragma once

#include <string>
#include <vector>

#include "core/state/AppState.h"

namespace kumoza::test {

// A state whose settings and seat grid have the size and the texts of `rows`
// (all rows equally long), as after setting the size and typing the desks.
AppState StateWithGrid(const std::vector<std::vector<std::string>>& rows);

}  // namespace kumoza::test
