// The registration and login dialogs on a stand-in connection, with no main
// window and no socket: what a press leaves in the outcome, and when the
// dialog touches the connection.
#include "client/app/EntryDlg.h"
#include "client/app/LoginDlg.h"
#include "ClientTestKit.h"
#include "protocol/Cp932.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"
#include "TempFolder.h"
#include "tests/client/core/ScriptedConnection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using client::EEntryOutcome;
using client::SEntryOutcome;

namespace {

using Replies = std::vector<std::optional<std::string>>;
using Sent = std::vector<std::string>;

class CStandInConnection : public client::IExchangeConnection {
public:
    explicit CStandInConnection(client::IWaitingConnection* pWaiting) : m_pWaiting(pWaiting) {}
    client::IWaitingConnection* Waiting() override
    {
        ++m_nAsked;
        return m_pWaiting;
    }
    void EndWait() override { ++m_nEndWaits; }

    client::IWaitingConnection* m_pWaiting;
    int m_nAsked = 0;
    int m_nEndWaits = 0;
};

struct SDialogKind {
    const char* title;
    bool bLogin;
    int nIdField;
    int nPasswordField;
    int nCancelButton;
    Sent completedSent;  // what a completed press of "taro" / "pw" sends
    const char* utf8IdRefused;
};

const SDialogKind kKinds[] = {
    {"registration", false, IDC_ENTRY_ID, IDC_ENTRY_PASSWORD, IDC_ENTRY_CANCEL,
     {protocol::kEntryRequest, "taro", "pw"}, "IDが登録されませんでした"},
    {"login", true, IDC_LOGIN_ID, IDC_LOGIN_PASSWORD, IDC_LOGIN_CANCEL,
     {protocol::kLoginRequest, "USER:taro", "PASSWORD:pw"}, "IDが無効です。"},
};

// The credentials file a registration writes lands in the folder of each test.
class ExchangeOutcome : public ::testing::Test {
protected:
    ExchangeOutcome() : m_previousDir(std::filesystem::current_path()) { std::filesystem::current_path(m_folder.Path()); }
    ~ExchangeOutcome() override { std::filesystem::current_path(m_previousDir); }

    static std::unique_ptr<CExchangeDlg> Dialog(const SDialogKind& kind, CStandInConnection& connection,
                                                SEntryOutcome& outcome)
    {
        if (kind.bLogin)
            return std::make_unique<CLoginDlg>(connection, outcome, "taro");
        return std::make_unique<CEntryDlg>(connection, outcome, "taro", "");
    }

    CTempFolder m_folder;
    CModalScript m_script;

private:
    std::filesystem::path m_previousDir;
};

// The outcome starts afresh with the dialog and holds the ID typed, not the
// wire's "USER:" form, and the bytes that came behind the last "ok".
TEST_F(ExchangeOutcome, ACompletedPressLeavesTheIdAndWhatCameBehindTheLastOk)
{
    const std::string notice = protocol::JoinNotice("taro");
    for (const SDialogKind& kind : kKinds) {
        SCOPED_TRACE(kind.title);
        ScriptedConnection waiting({protocol::kOk, protocol::kOk, protocol::kOk + notice});
        CStandInConnection connection(&waiting);
        SEntryOutcome outcome{EEntryOutcome::Entered, "stale", "stale"};
        m_script.Then(FillAndClick({{kind.nPasswordField, "pw"}}, IDC_EXCHANGE));
        EXPECT_EQ(Dialog(kind, connection, outcome)->DoModal(), kIdOk);
        EXPECT_EQ(outcome.end, EEntryOutcome::Entered);
        EXPECT_EQ(outcome.strId, "taro");
        EXPECT_EQ(outcome.trailing, notice);
        EXPECT_EQ(waiting.Sent(), kind.completedSent);
        EXPECT_EQ(connection.m_nEndWaits, 0) << "nothing waited when the dialog ended";
    }
}

// Without a connection a press does nothing; after a refusal the dialog
// stays; either way a cancel leaves the outcome cancelled and the
// connection open, as no wait was in progress.
TEST_F(ExchangeOutcome, APressThatDoesNotCompleteLeavesTheCancelOpen)
{
    for (const SDialogKind& kind : kKinds) {
        for (bool bConnected : {false, true}) {
            SCOPED_TRACE(std::string(kind.title) + (bConnected ? ", refused" : ", no connection"));
            ScriptedConnection waiting({protocol::kOk, protocol::kNg});
            CStandInConnection connection(bConnected ? &waiting : nullptr);
            SEntryOutcome outcome{EEntryOutcome::Entered, "stale", "stale"};
            const std::size_t nBoxes = m_script.Boxes().size();
            m_script.Then([&](QWidget* pModal) {
                FillAndClick({{kind.nIdField, "taro"}, {kind.nPasswordField, "pw"}}, IDC_EXCHANGE)(pModal);
                Click(*DialogOf(pModal), kind.nCancelButton);
            });
            if (bConnected)
                m_script.ThenPress(kIdOk);
            EXPECT_EQ(Dialog(kind, connection, outcome)->DoModal(), kIdCancel);
            EXPECT_EQ(outcome.end, EEntryOutcome::Cancelled);
            EXPECT_EQ(connection.m_nAsked, 1);
            EXPECT_EQ(connection.m_nEndWaits, 0);
            ASSERT_EQ(m_script.Boxes().size(), nBoxes + (bConnected ? 1 : 0));
            if (bConnected) {
                EXPECT_EQ(m_script.Boxes().back().strText, SJ(kind.utf8IdRefused));
            }
            EXPECT_FALSE(std::filesystem::exists(m_folder.File("EntryData.txt")));
        }
    }
}

} // namespace
