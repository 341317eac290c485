#include "client/core/Exchange.h"

#include "client/core/RelayedMessage.h"
#include "protocol/Protocol.h"

#include <span>

namespace client {

namespace {

// How a step takes the server's answer to its message.
enum class EStepKind {
    // The request. The server relays chat lines and notices to every
    // connection, logged in or not, so some may come ahead of the reply:
    // whole ones are passed over and dropped, as everything that comes
    // before chatting is.
    First,
    // One read whose text must be "ok". From the first "ok" on the server
    // sends nothing else in between.
    Middle,
    // The server sends its join notice right behind the final "ok", so one
    // read may hold both: the reply is "ok" when the read starts with it,
    // and the bytes after it are handed on.
    Final,
};

// The dialog field a step's message is made of.
enum class ECarried { Nothing, Id, Password };

struct SRefusal {
    ENotice notice;
    EDialogField focus;
};

struct SExchangeStep {
    EStepKind kind;
    ECarried carried;
    std::string (*message)(std::string_view field);
    // The box for an empty field; nothing is sent then.
    std::optional<SRefusal> whenEmpty;
    // The box for a reply other than "ok", and for a field longer than the
    // server's accounts hold, which the server would refuse the same way.
    // Without one the exchange stops silently.
    std::optional<SRefusal> whenRefused;
};

std::string Verbatim(std::string_view field) { return std::string(field); }

// Registration sends the fields bare; the box of an empty field leaves the
// focus where it is.
constexpr SExchangeStep kEntrySteps[] = {
    {EStepKind::First, ECarried::Nothing,
     [](std::string_view) { return protocol::kEntryRequest; }, {}, {}},
    {EStepKind::Middle, ECarried::Id, Verbatim,
     SRefusal{ENotice::IdEmpty, EDialogField::Unchanged},
     SRefusal{ENotice::IdNotRegistered, EDialogField::Id}},
    {EStepKind::Final, ECarried::Password, Verbatim,
     SRefusal{ENotice::PasswordEmpty, EDialogField::Unchanged},
     SRefusal{ENotice::PasswordTaken, EDialogField::Password}},
};

// Login sends the fields in its user and password messages; every box moves
// the focus to its field.
constexpr SExchangeStep kLoginSteps[] = {
    {EStepKind::First, ECarried::Nothing,
     [](std::string_view) { return protocol::kLoginRequest; }, {}, {}},
    {EStepKind::Middle, ECarried::Id, protocol::UserMessage,
     SRefusal{ENotice::IdEmpty, EDialogField::Id},
     SRefusal{ENotice::IdInvalid, EDialogField::Id}},
    {EStepKind::Final, ECarried::Password, protocol::PasswordMessage,
     SRefusal{ENotice::PasswordEmpty, EDialogField::Password},
     SRefusal{ENotice::PasswordInvalid, EDialogField::Password}},
};

struct SFields {
    std::string_view id;
    std::string_view password;

    std::string_view Of(ECarried carried) const
    {
        return carried == ECarried::Id ? id : carried == ECarried::Password ? password : "";
    }
};

// Reads until what is left after the whole relayed messages in front is the
// reply. A read that brings nothing (a close, an error) ends the wait.
std::string AwaitFirstReply(IWaitingConnection& connection)
{
    std::string bytes;
    for (;;) {
        SFront front = FrontOf(bytes);
        if (front.kind == EFront::Reply)
            return bytes;
        if (front.kind == EFront::Relayed) {
            bytes.erase(0, front.length);
            continue;
        }
        std::string more = ReceiveOnce(connection, protocol::kClientReplyReadSize);
        if (more.empty())
            return bytes;
        bytes += more;
    }
}

// An "ok" with nothing behind it, or no "ok" at all.
std::optional<std::string> OkIf(bool accepted)
{
    if (!accepted)
        return std::nullopt;
    return std::string();
}

// Sends message and takes the reply the way kind says: the bytes behind the
// "ok", or nothing when the server did not answer "ok".
std::optional<std::string> BehindOk(EStepKind kind, IWaitingConnection& connection,
                                    std::string_view message)
{
    // The reply is read whatever the send did: a failed send shows as a
    // missing reply.
    SendAll(connection, message);
    if (kind == EStepKind::First)
        return OkIf(protocol::TextOfMessage(AwaitFirstReply(connection)) == protocol::kOk);
    std::string reply = ReceiveOnce(connection, protocol::kClientReplyReadSize);
    if (kind == EStepKind::Middle)
        return OkIf(protocol::TextOfMessage(reply) == protocol::kOk);
    if (!reply.starts_with(protocol::kOk))
        return std::nullopt;
    return reply.substr(protocol::kOk.size());
}

// The refusal the fields earn before anything is sent: every empty field
// first, in the order of the steps, then every field that is too long.
std::optional<SRefusal> CheckFields(std::span<const SExchangeStep> steps, const SFields& fields)
{
    for (const SExchangeStep& step : steps) {
        if (step.whenEmpty && fields.Of(step.carried).empty())
            return step.whenEmpty;
    }
    for (const SExchangeStep& step : steps) {
        if (step.whenRefused && fields.Of(step.carried).size() > protocol::kMaxCredentialBytes)
            return step.whenRefused;
    }
    return std::nullopt;
}

SExchangeResult Refuse(const SRefusal& refusal)
{
    return SExchangeResult::Refuse(refusal.notice, refusal.focus);
}

SExchangeResult RunExchange(std::span<const SExchangeStep> steps,
                            IWaitingConnection* connection, const SFields& fields)
{
    if (auto refusal = CheckFields(steps, fields))
        return Refuse(*refusal);
    if (!connection)
        return SExchangeResult::Stop();
    std::string trailing;
    for (const SExchangeStep& step : steps) {
        auto behindOk = BehindOk(step.kind, *connection, step.message(fields.Of(step.carried)));
        if (!behindOk)
            return step.whenRefused ? Refuse(*step.whenRefused) : SExchangeResult::Stop();
        trailing = std::move(*behindOk);
    }
    return SExchangeResult::Complete(std::move(trailing));
}

} // namespace

SExchangeResult RunEntryExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password, const CEntryData& entryData)
{
    SExchangeResult result = RunExchange(kEntrySteps, connection, {id, password});
    // The ID is kept only once the server took the password.
    if (result.end == EExchangeEnd::Completed && !entryData.Write(id))
        return SExchangeResult::Refuse(ENotice::EntryDataNotWritten, EDialogField::Unchanged);
    return result;
}

SExchangeResult RunLoginExchange(IWaitingConnection* connection, std::string_view id,
                                 std::string_view password)
{
    return RunExchange(kLoginSteps, connection, {id, password});
}

} // namespace client
