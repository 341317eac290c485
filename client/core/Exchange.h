#pragma once
#include "client/core/EntryData.h"
#include "client/core/Notice.h"
#include "client/core/WaitingConnection.h"

#include <optional>
#include <string>
#include <string_view>

namespace client {

enum class EExchangeEnd {
    Completed,  // the dialog sets its result and closes
    Stopped,    // nothing is shown; the dialog stays open
    Refused,    // the dialog shows the notice and moves the focus
};

enum class EDialogField { Unchanged, Id, Password };

// What one press of a dialog's exchange button comes to.
struct SExchangeResult {
    EExchangeEnd end = EExchangeEnd::Stopped;
    std::optional<ENotice> notice;
    EDialogField focus = EDialogField::Unchanged;
    // Bytes the server sent right behind its final "ok" (its join notice):
    // they belong to the conversation that starts now.
    std::string trailing;

    static SExchangeResult Stop() { return {}; }
    static SExchangeResult Refuse(ENotice notice, EDialogField focus)
    {
        return {EExchangeEnd::Refused, notice, focus, {}};
    }
    static SExchangeResult Complete(std::string trailing)
    {
        return {EExchangeEnd::Completed, std::nullopt, EDialogField::Unchanged,
                std::move(trailing)};
    }
};

// One press of the registration dialog's "登録する": checks the fields, runs
// the registration exchange on connection (null when the client holds none)
// and, once the server took the password, writes the credentials file.
SExchangeResult RunEntryExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password, const CEntryData& entryData);

// One press of the login dialog's "認証": checks the fields and runs the
// login exchange on connection (null when the client holds none).
SExchangeResult RunLoginExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password);

} // namespace client
