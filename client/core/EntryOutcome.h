#pragma once
#include <string>

namespace client {

// How a registration or login dialog ended.
enum class EEntryOutcome { Cancelled, Entered };

// What a registration or login dialog leaves for its connection and the
// window: how it ended and, once entered, the ID the window shows as the
// name and what the server sent right behind its last reply.
struct SEntryOutcome {
    EEntryOutcome end = EEntryOutcome::Cancelled;
    std::string strId;
    std::string trailing;
};

} // namespace client
