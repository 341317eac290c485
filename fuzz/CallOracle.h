#pragma once
// What must hold of one OnSocketReceive, judged from what it was seen to do.
#include "FakeSlots.h"
#include "StoreOracle.h"

#include <string>

// The called slot as the call found it; what the call did is in the slots'
// records.
struct SCallStart {
    int nSlot = 0;
    bool bWasOccupied = false;
    std::string loginIdBefore;
};

// Taken just before the call, without touching a free slot.
SCallStart CallStart(const CFakeSlots& slots, int nSlot);

// Replies ("ok", "ng") go to the calling slot alone, and "ng" ends with its
// release. A broadcast comes last, reaches every occupied slot once in slot
// order, and is either the join notice of the ID the call just logged in or
// the exact bytes of the call's latest read, sent under the logged-in name of
// the slot that read them; a chat line under that name is never lost. A
// logged-in ID is registered and on the roster. The log tells of every join
// and release.
void CheckCall(const CFakeSlots& slots, const SCallStart& start, const CStoreFiles& store);
