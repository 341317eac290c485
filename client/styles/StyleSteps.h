#pragma once
#include "client/styles/WordPair.h"

#include <vector>

namespace styles {

// The fixed replacement steps of styles 2 to 4 in CP932, in the order they
// run. The order matters: later steps take back or repair what earlier ones
// produce.
const std::vector<SWordPair>& JayoSteps();
const std::vector<SWordPair>& NiigataSteps();
const std::vector<SWordPair>& DearimasuSteps();

} // namespace styles
