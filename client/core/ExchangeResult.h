#pragma once
#include "client/core/Notice.h"

#include <optional>
#include <string>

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

} // namespace client
