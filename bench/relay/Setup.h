#pragma once
// Bringing the N clients of a run to the point where they chat: through
// Kovalt's registration or login exchange, IRC registration and JOIN, or a
// plain connect to a byte relay. Each prints one "setup" line per client.
#include "Connection.h"
#include "Options.h"

#include <vector>

std::vector<SConnection> SetUpKovalt(const COptions& options);
std::vector<SConnection> SetUpIrc(const COptions& options);
std::vector<SConnection> SetUpRaw(const COptions& options);
