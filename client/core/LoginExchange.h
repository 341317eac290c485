#pragma once
#include "client/core/ExchangeResult.h"
#include "client/core/WaitingConnection.h"

#include <string_view>

namespace client {

// One press of the login dialog's "認証": checks the fields and runs the
// login exchange on connection (null when the client holds none).
SExchangeResult RunLoginExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password);

} // namespace client
