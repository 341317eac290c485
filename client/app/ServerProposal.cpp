/*
 * Settles whether a search result is worth offering, from its arguments alone; an empty optional
 * means there is nothing to propose.
 */
#include "client/app/ServerProposal.h"

#include <algorithm>

std::optional<SFoundServer> ServerToPropose(const std::vector<SFoundServer>& found,
                                            const std::optional<SServerAddress>& remembered, bool bTyped)
{
    if (bTyped || found.empty())
        return std::nullopt;
    // Address and port must both match, so the remembered address answering on another port does
    // not count.
    const bool bRememberedAnswered = remembered && std::ranges::any_of(found, [&](const SFoundServer& server) {
        return server.strAddress == remembered->strAddress && server.info.nPort == remembered->nPort;
    });
    if (bRememberedAnswered)
        return std::nullopt;
    return found.front();
}
