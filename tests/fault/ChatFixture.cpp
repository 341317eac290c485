/*
 * Stores accounts, logs clients in and checks rounds of chat on top of the in-process server.
 * Seeding comes before the server's start, logins before the rounds. Each step takes the bytes it
 * expects out of the hearers' buffers, because a leftover join notice would be cut up as chat
 * frames by the next round.
 */
#include "ChatFixture.h"

#include "ClientSteps.h"

#include <set>

std::vector<SAccount> ChatFixture::Numbered(const std::string& prefix, int nCount)
{
    std::vector<SAccount> accounts;
    for (int k = 0; k < nCount; ++k)
        accounts.push_back({prefix + std::to_string(k), "pw-" + prefix + std::to_string(k)});
    return accounts;
}

void ChatFixture::SeedAccounts(const std::vector<SAccount>& accounts)
{
    // Writes two sections with the used keys alone, which is less than ReadDatabaseShape accepts;
    // the file passes that check only once it has been rewritten in full.
    std::string ids = "[ID]\r\n";
    std::string passwords = "[PASS]\r\n";
    for (std::size_t k = 0; k < accounts.size(); ++k) {
        ids += std::to_string(k) + "=" + accounts[k].id + "\r\n";
        passwords += std::to_string(k) + "=" + accounts[k].password + "\r\n";
    }
    m_folder.Write("DATE.ini", ids + passwords);
}

void ChatFixture::LogIn(CRawClient& client, const SAccount& account,
                        const std::vector<CRawClient*>& hearers)
{
    RunBeside([&] {
        client.Send(protocol::UserMessage(account.id));
        EXPECT_EQ(NextReply(client, 5000), protocol::kOk);
        client.Send(protocol::PasswordMessage(account.password));
        EXPECT_EQ(NextReply(client, 5000), protocol::kOk);
    });
    const std::string notice = protocol::JoinNotice(account.id);
    // Every logged-in client that will join a later ChatRound belongs among the hearers, or the
    // notice stays in its buffer.
    for (CRawClient* pHearer : hearers) {
        EXPECT_TRUE(pHearer->WaitForBytes(notice.size()));
        EXPECT_EQ(pHearer->Take(notice.size()), notice);
    }
}

std::string ChatFixture::ChatRound(const std::vector<STalker*>& senders,
                                   const std::vector<CRawClient*>& receivers,
                                   const std::string& tag)
{
    // Frames are compared as a multiset because the server may broadcast them in another order
    // than they were sent, and equal frames must still be counted.
    std::multiset<std::string> sent;
    for (STalker* pSender : senders) {
        const std::string frame = protocol::ChatFrame(pSender->account.id, tag);
        pSender->pClient->Send(frame);
        sent.insert(frame);
    }
    const std::size_t nBytes = sent.size() * protocol::kChatFrameSize;
    // A wait of zero only looks at what has arrived and leaves the waiting to WaitUntil.
    auto hasAll = [&](CRawClient* pReceiver) { return pReceiver->WaitForBytes(nBytes, 0); };
    EXPECT_TRUE(WaitUntil([&] { return std::all_of(receivers.begin(), receivers.end(), hasAll); }))
        << tag;
    // The first receiver sets the order the others must match, so receivers must not be empty.
    const std::string order = receivers.front()->Take(nBytes);
    std::multiset<std::string> got;
    // Cuts the bytes at fixed frame size; a torn or foreign frame yields a piece that is not in
    // sent.
    for (std::size_t at = 0; at < order.size(); at += protocol::kChatFrameSize)
        got.insert(order.substr(at, protocol::kChatFrameSize));
    EXPECT_TRUE(got == sent) << tag << ": frames torn, lost or foreign";
    for (CRawClient* pReceiver : receivers) {
        if (pReceiver != receivers.front()) {
            EXPECT_TRUE(pReceiver->Take(nBytes) == order) << tag << ": other order or bytes";
        }
        EXPECT_EQ(pReceiver->Received().size(), 0u) << tag << ": more than the round";
    }
    return order;
}
