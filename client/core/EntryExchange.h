#pragma once
#include "client/core/EntryData.h"
#include "client/core/ExchangeResult.h"
#include "client/core/WaitingConnection.h"

#include <string_view>

namespace client {

// One press of the registration dialog's "登録する": checks the fields, runs
// the registration exchange on connection (null when the client holds none)
// and, once the server took the password, writes the credentials file.
SExchangeResult RunEntryExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password, const CEntryData& entryData);

} // namespace client
