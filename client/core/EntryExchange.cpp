/*
 * Runs registration as a fixed sequence: field checks, request, ID, password, then the credentials
 * file. Each step starts only after the one before it succeeded, and the first failure decides the
 * result.
 */
#include "client/core/EntryExchange.h"

#include "client/core/ExchangeStep.h"
#include "protocol/Protocol.h"

namespace client {

namespace {

// The refusal the fields earn before anything is sent. Longer values than the
// server's accounts hold get the answer the server would give them.
std::optional<SExchangeResult> CheckFields(std::string_view id, std::string_view password)
{
    if (id.empty())
        return SExchangeResult::Refuse(ENotice::IdEmpty, EDialogField::Unchanged);
    if (password.empty())
        return SExchangeResult::Refuse(ENotice::PasswordEmpty, EDialogField::Unchanged);
    // A value of exactly kMaxCredentialBytes still passes.
    if (id.size() > protocol::kMaxCredentialBytes)
        return SExchangeResult::Refuse(ENotice::IdNotRegistered, EDialogField::Id);
    if (password.size() > protocol::kMaxCredentialBytes)
        return SExchangeResult::Refuse(ENotice::PasswordTaken, EDialogField::Password);
    return std::nullopt;
}

} // namespace

SExchangeResult RunEntryExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password, const CEntryData& entryData)
{
    // Checked ahead of the connection, so a bad field gets its notice even when there is no
    // connection.
    if (auto refusal = CheckFields(id, password))
        return *refusal;
    if (!connection)
        return SExchangeResult::Stop();
    if (!FirstStepAccepted(*connection, protocol::kEntryRequest))
        return SExchangeResult::Stop();
    if (!StepAccepted(*connection, id))
        return SExchangeResult::Refuse(ENotice::IdNotRegistered, EDialogField::Id);
    // An empty string here still means acceptance, with nothing behind the "ok"; only nullopt is a
    // refusal.
    auto trailing = FinalStepAccepted(*connection, password);
    if (!trailing)
        return SExchangeResult::Refuse(ENotice::PasswordTaken, EDialogField::Password);
    // The server has already accepted the password when this fails, and the trailing bytes are
    // dropped with the refusal.
    if (!entryData.Write(id))
        return SExchangeResult::Refuse(ENotice::EntryDataNotWritten, EDialogField::Unchanged);
    return SExchangeResult::Complete(std::move(*trailing));
}

} // namespace client
