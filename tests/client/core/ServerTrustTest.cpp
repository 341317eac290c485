/*
 * Checks the decision taken once a server has answered the offer of encryption: go on, connect
 * again in plain, or refuse. DecideTrust weighs the user's encryption setting, the key remembered
 * for the server and the answer, and returns the step together with a line to show or a refusal
 * notice and its fills. The other tests cover what surrounds that decision: how the options become
 * a setting, how a pin is named, and how fills enter a notice.
 */
#include "client/core/ServerTrust.h"
#include "protocol/Cp932.h"

#include <gtest/gtest.h>

using namespace client;

namespace {

// The same form that PinKey builds from an address and a port.
constexpr const char* kServer = "10.0.0.5:3000";
// Kept as hex, shown in digits: the line and the boxes show the digits.
const SKeyPrint kKey{"ab01", "11111 22222 33333 44444 55555 66666 77777"};
// Differs from kKey in the first group of digits, so a search for one shown key cannot hit the
// other.
const SKeyPrint kOtherKey{"cd02", "99999 22222 33333 44444 55555 66666 77777"};

enum class ELine { None, FirstContact, SameKey, NotEncrypted };

// Tells the lines apart by a phrase typical of each, so the server name and the digits around it
// don't matter. The lines are in CP932, hence the conversion of each phrase.
ELine LineKind(const std::string& line)
{
    if (line.empty())
        return ELine::None;
    if (line.find(SJ("初めて記憶しました")) != std::string::npos)
        return ELine::FirstContact;
    if (line.find(SJ("記憶した鍵と同じ")) != std::string::npos)
        return ELine::SameKey;
    return line.find(SJ("暗号化せずに接続しました")) != std::string::npos ? ELine::NotEncrypted : ELine::None;
}

TEST(ServerTrust, EachAnswerWithAndWithoutAPinComesToItsStep)
{
    // The first three members and the key shown are the input; the rest is the expected decision.
    struct Case {
        EEncryption use;
        // No value means that the server has not been remembered yet.
        std::optional<SKeyPrint> pin;
        EHelloAnswer answer;
        ETrustStep step;
        // True only on a first encrypted contact. A changed key must leave it false, or the
        // refused key would replace the remembered one.
        bool bRemember;
        ELine line;
        std::optional<ENotice> refusal;
    };
    const std::optional<SKeyPrint> none;
    // The rows pair the settings with a missing, equal or different pin. A remembered key makes a
    // plain answer a refusal even under Try, because that server has been reached encrypted
    // before; without a pin, Try falls back to plain.
    const Case cases[] = {
        // first encrypted contact: remembered, with the fingerprint in the line
        {EEncryption::Try, none, EHelloAnswer::Encrypted, ETrustStep::Proceed, true, ELine::FirstContact, {}},
        {EEncryption::Require, none, EHelloAnswer::Encrypted, ETrustStep::Proceed, true, ELine::FirstContact, {}},
        // the same key again
        {EEncryption::Try, kKey, EHelloAnswer::Encrypted, ETrustStep::Proceed, false, ELine::SameKey, {}},
        // another key: refused, the pin kept
        {EEncryption::Try, kOtherKey, EHelloAnswer::Encrypted, ETrustStep::Refuse, false, ELine::None,
         ENotice::ServerKeyChanged},
        {EEncryption::Require, kOtherKey, EHelloAnswer::Encrypted, ETrustStep::Refuse, false, ELine::None,
         ENotice::ServerKeyChanged},
        // plain: reached again in plain, unless pinned or refused by option
        {EEncryption::Try, none, EHelloAnswer::Plain, ETrustStep::ReconnectPlain, false, ELine::NotEncrypted, {}},
        {EEncryption::Try, kKey, EHelloAnswer::Plain, ETrustStep::Refuse, false, ELine::None, ENotice::ServerNowPlain},
        {EEncryption::Require, none, EHelloAnswer::Plain, ETrustStep::Refuse, false, ELine::None,
         ENotice::PlainServerRefused},
        {EEncryption::Require, kKey, EHelloAnswer::Plain, ETrustStep::Refuse, false, ELine::None,
         ENotice::ServerNowPlain},
        // plain on purpose: today's exchange, nothing said
        {EEncryption::Off, none, EHelloAnswer::Plain, ETrustStep::Proceed, false, ELine::None, {}},
        {EEncryption::Off, kKey, EHelloAnswer::Plain, ETrustStep::Proceed, false, ELine::None, {}},
        // a handshake that failed: the pinned box gives no hint to drop encryption
        {EEncryption::Try, none, EHelloAnswer::Failed, ETrustStep::Refuse, false, ELine::None, ENotice::HandshakeFailed},
        {EEncryption::Try, kKey, EHelloAnswer::Failed, ETrustStep::Refuse, false, ELine::None,
         ENotice::PinnedHandshakeFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "use " << static_cast<int>(c.use) << " pin "
                                          << (c.pin ? c.pin->strKept : "-") << " answer " << static_cast<int>(c.answer));
        // Only an encrypted answer comes with a key; the other answers get an empty print. The key
        // shown is kKey, so a row pinned to kKey means the same key and one pinned to kOtherKey a
        // changed one.
        const STrustDecision d =
            DecideTrust(c.use, kServer, c.pin, c.answer, c.answer == EHelloAnswer::Encrypted ? kKey : SKeyPrint{});
        EXPECT_EQ(d.step, c.step);
        EXPECT_EQ(d.bRememberPin, c.bRemember);
        EXPECT_EQ(LineKind(d.line), c.line) << d.line;
        EXPECT_EQ(d.refusal, c.refusal);
        // A refusal notice must be there exactly when the step is Refuse, in every row.
        EXPECT_EQ(d.refusal.has_value(), d.step == ETrustStep::Refuse);
    }
}

TEST(ServerTrust, TheFirstContactLineShowsTheFingerprintAndARefusalShowsBothKeys)
{
    const STrustDecision first = DecideTrust(EEncryption::Try, kServer, std::nullopt, EHelloAnswer::Encrypted, kKey);
    EXPECT_NE(first.line.find(kKey.strShown), std::string::npos) << first.line;

    const STrustDecision changed = DecideTrust(EEncryption::Try, kServer, kOtherKey, EHelloAnswer::Encrypted, kKey);
    ASSERT_TRUE(changed.refusal);
    // The decision carries the fills apart from the notice, so the text the user sees exists only
    // after both are joined.
    const std::string text = FilledText(NoticeFor(*changed.refusal), changed.fills);
    const std::size_t server = text.find(kServer);
    const std::size_t now = text.find(kKey.strShown);
    const std::size_t remembered = text.find(kOtherKey.strShown);
    EXPECT_NE(server, std::string::npos) << text;
    // These two must stop the test: npos is the largest value, so a missing key would make the
    // order check below meaningless.
    ASSERT_NE(now, std::string::npos) << text;
    ASSERT_NE(remembered, std::string::npos) << text;
    EXPECT_LT(now, remembered) << "the key shown now comes first";
    EXPECT_EQ(text.find('{'), std::string::npos) << "every place filled";
    // The box must name the danger, the command that shows the server's fingerprint, and the way
    // to forget the old key.
    for (const char* utf8 : {"なりすまし", "Kovalt --fingerprint", "このサーバーの鍵を忘れる"})
        EXPECT_NE(text.find(SJ(utf8)), std::string::npos) << utf8;
}

// The first argument refuses plain servers, the second turns encryption off. With both set, the
// stricter one counts.
TEST(ServerTrust, RefusingPlainServersWinsOverNoTls)
{
    EXPECT_EQ(EncryptionFrom(false, false), EEncryption::Try);
    EXPECT_EQ(EncryptionFrom(true, false), EEncryption::Require);
    EXPECT_EQ(EncryptionFrom(false, true), EEncryption::Off);
    EXPECT_EQ(EncryptionFrom(true, true), EEncryption::Require);
}

TEST(ServerTrust, APinBelongsToTheAddressAsTypedAndItsPort)
{
    EXPECT_EQ(PinKey("10.0.0.5", 3000), "10.0.0.5:3000");
    EXPECT_NE(PinKey("10.0.0.5", 3000), PinKey("10.0.0.5", 3001));
    EXPECT_NE(PinKey("localhost", 3000), PinKey("127.0.0.1", 3000));
}

TEST(Notice, FillsGoInOnePassAndOnCharacterBoundaries)
{
    SNotice notice;
    // "{" may be a second byte: "施" is 0x8E 0x7B.
    notice.text = SJ("施1} {1} と {2}、{9} {x");
    // The fill "{2}" put in for {1} stays as it is; a second pass would turn it into "b". {9} has
    // no fill and "{x" is no place, so both remain. A search by bytes would take the second byte
    // of "施" with "1}" for {1} and break the character.
    EXPECT_EQ(FilledText(notice, {"{2}", "b"}), SJ("施1} {2} と b、{9} {x"));
}

} // namespace
