#pragma once
#include "client/app/LastServer.h"
#include "client/app/ServerFinder.h"

#include <optional>
#include <vector>

// The server the search at start proposes: the first that answered, unless
// the user has typed into the address or port field, or the remembered
// server is among those that answered.
std::optional<SFoundServer> ServerToPropose(const std::vector<SFoundServer>& found,
                                            const std::optional<SServerAddress>& remembered, bool bTyped);
