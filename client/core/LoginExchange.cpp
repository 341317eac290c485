/*
 * Runs the login as three steps, the login request, the ID and the password, each sent after the
 * one before it was accepted. The fields are checked first, so a bad field gets its box even
 * without a connection. A missing connection or an unaccepted request gives Stop; an unaccepted ID
 * or password gives a refusal naming the dialog field.
 */
#include "client/core/LoginExchange.h"

#include "client/core/ExchangeStep.h"
#include "protocol/Protocol.h"

namespace client {

namespace {

// The refusal the fields earn before anything is sent. Longer values than the
// server's accounts hold get the answer the server would give them.
std::optional<SExchangeResult> CheckFields(std::string_view id, std::string_view password)
{
    // Emptiness of both fields comes before length: an overlong ID with an empty password gets
    // PasswordEmpty.
    if (id.empty())
        return SExchangeResult::Refuse(ENotice::IdEmpty, EDialogField::Id);
    if (password.empty())
        return SExchangeResult::Refuse(ENotice::PasswordEmpty, EDialogField::Password);
    // The limit counts bytes, not characters, and a value of exactly kMaxCredentialBytes passes.
    if (id.size() > protocol::kMaxCredentialBytes)
        return SExchangeResult::Refuse(ENotice::IdInvalid, EDialogField::Id);
    if (password.size() > protocol::kMaxCredentialBytes)
        return SExchangeResult::Refuse(ENotice::PasswordInvalid, EDialogField::Password);
    return std::nullopt;
}

} // namespace

SExchangeResult RunLoginExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password)
{
    if (auto refusal = CheckFields(id, password))
        return *refusal;
    if (!connection)
        return SExchangeResult::Stop();
    if (!FirstStepAccepted(*connection, protocol::kLoginRequest))
        return SExchangeResult::Stop();
    if (!StepAccepted(*connection, protocol::UserMessage(id)))
        return SExchangeResult::Refuse(ENotice::IdInvalid, EDialogField::Id);
    auto trailing = FinalStepAccepted(*connection, protocol::PasswordMessage(password));
    if (!trailing)
        return SExchangeResult::Refuse(ENotice::PasswordInvalid, EDialogField::Password);
    // What the last step returned is handed on with the result rather than dropped.
    return SExchangeResult::Complete(std::move(*trailing));
}

} // namespace client
