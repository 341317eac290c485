// The remembered server keys in the user's settings, the encryption options
// there, and the right-click menu's item that forgets the key of the server
// in the fields.
#include "ClientTestKit.h"
#include "client/app/ServerKeys.h"
#include "client/core/ServerTrust.h"
#include "EventWait.h"
#include "platform/net/UserSettings.h"
#include "platform/tls/Fingerprint.h"
#include "platform/ui/qt/WidgetHandle.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// A kept text that is no fingerprint shows as it is.
const client::SKeyPrint kKey{"11111 22222 33333 44444 55555 66666", "11111 22222 33333 44444 55555 66666"};

using ServerKeysInSettings = CClientFixture;

// What is kept for the server, and how it shows; empty for nothing kept.
client::SKeyPrint Kept(const char* address, int nPort)
{
    // Each call builds its own CServerKeys, so a key remembered through one object has to be found
    // again through another.
    return CServerKeys().Read(client::PinKey(address, nPort)).value_or(client::SKeyPrint{});
}

TEST_F(ServerKeysInSettings, AKeyIsKeptPerAddressAndPortInHexAndShownInDigitsUntilForgotten)
{
    const client::SKeyPrint key = KeyPrintOf(CFingerprint::OfPublicKey("a public key"));
    EXPECT_EQ(Kept("10.0.0.5", 3000).strKept, "");
    CServerKeys().Remember(client::PinKey("10.0.0.5", 3000), key);
    // The same port at another address must stay a separate entry. Its text is no fingerprint, so
    // it is also shown just as it is kept.
    CServerKeys().Remember(client::PinKey("kyoshitsu", 3000), {"other", "other"});
    // Read past CServerKeys on purpose: this fixes the section name and the address:port form of
    // the key, on which finding already remembered servers depends.
    EXPECT_EQ(CUserSettings("Mirelt").GetProfileString("serverKeys", "10.0.0.5:3000"), key.strKept);
    EXPECT_EQ(key.strKept.size(), 64u);
    EXPECT_EQ(Kept("10.0.0.5", 3000).strKept, key.strKept);
    EXPECT_EQ(Kept("10.0.0.5", 3000).strShown, key.strShown);
    EXPECT_EQ(Kept("10.0.0.5", 3001).strKept, "");
    CServerKeys().Forget(client::PinKey("10.0.0.5", 3000));
    EXPECT_FALSE(CServerKeys().Read(client::PinKey("10.0.0.5", 3000)));
    EXPECT_EQ(Kept("kyoshitsu", 3000).strShown, "other");
}

TEST_F(ServerKeysInSettings, TheOptionsAreReadFromTheEncryptionSection)
{
    // With no settings file yet, both options must come out as off.
    EXPECT_FALSE(ReadEncryptionSettings().bRefusePlain);
    EXPECT_FALSE(ReadEncryptionSettings().bNoTls);
    std::filesystem::create_directories(m_settings.Path() / "Mirelt");
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the next read. noTls=0 is written out to show that the value counts and not merely
    // the presence of the entry.
    std::ofstream(m_settings.Path() / "Mirelt" / "Mirelt.conf") << "[encryption]\nrefusePlain=1\nnoTls=0\n";
    EXPECT_TRUE(ReadEncryptionSettings().bRefusePlain);
    EXPECT_FALSE(ReadEncryptionSettings().bNoTls);
}

// Right-clicks the window and chooses the forget item from its menu; the
// box that follows gets nButton.
void ChooseForgetItem(CModalScript& script, CClientDlg& dlg, int nButton)
{
    // Both handlers are queued before the event is sent, because the menu may open and wait inside
    // sendEvent.
    script.Then([](QWidget* pPopup) {
        auto* pMenu = qobject_cast<QMenu*>(pPopup);
        ASSERT_NE(pMenu, nullptr);
        for (QAction* pItem : pMenu->actions()) {
            if (pItem->text() == QString::fromUtf8("このサーバーの鍵を忘れる(&K)...")) {
                QTest::mouseClick(pMenu, Qt::LeftButton, {}, pMenu->actionGeometry(pItem).center());
                return;
            }
        }
        // Reached only when no item has the expected text. The menu is then closed, so that the
        // test fails instead of waiting for a choice.
        ADD_FAILURE() << "no forget item";
        pMenu->close();
    });
    script.ThenPress(nButton);
    QWidget* pWindow = WidgetOf(dlg.GetSafeHwnd());
    // The event needs the same point twice, in the window's own coordinates and in those of the
    // screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), pWindow->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(pWindow, &event);
}

TEST_F(ServerKeysInSettings, TheForgetItemAsksFirstAndForgetsOnlyTheServerInTheFields)
{
    struct Case {
        const char* address;
        int nAnswer;  // the button pressed on the confirmation; 0: no question
        bool bKept;
        const char* utf8Box;
    };
    const Case cases[] = {
        {"10.0.0.5", kIdNo, true, "サーバー 10.0.0.5:3000 について記憶した鍵を忘れますか？"},
        {"10.0.0.5", kIdYes, false, "サーバー 10.0.0.5:3000 について記憶した鍵を忘れますか？"},
        {"10.0.0.6", 0, true, "サーバー 10.0.0.6:3000 の鍵は記憶していません。"},
    };
    RememberId("taro");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8Box);
        // Remembered anew for each row, since the row answered with Yes removes it.
        CServerKeys().Remember(client::PinKey("10.0.0.5", 3000), kKey);
        const std::size_t nBoxes = m_script.Boxes().size();
        RunClient([&](CClientDlg& dlg) {
            dlg.SetDlgItemText(IDC_IPADDRESS, c.address);
            dlg.SetDlgItemText(IDC_PORT, "3000");
            // Where no question is asked, the box only reports that there is no key and is closed
            // with OK.
            ChooseForgetItem(m_script, dlg, c.nAnswer ? c.nAnswer : kIdOk);
            EXPECT_TRUE(WaitUntil([&] { return m_script.Boxes().size() == nBoxes + 1; }));
        });
        ASSERT_EQ(m_script.Boxes().size(), nBoxes + 1);
        const CModalScript::Box& box = m_script.Boxes().back();
        // Only the beginning is compared, because the question is followed by the key itself,
        // which is checked separately below.
        EXPECT_TRUE(box.strText.starts_with(SJ(c.utf8Box))) << cp932::ToUtf8(box.strText);
        EXPECT_EQ(box.strCaption, SJ("サーバーの鍵を忘れる"));
        // The mask leaves out other bits of the box type, such as an icon, so only the choice of
        // buttons is compared.
        EXPECT_EQ(box.nType & kBoxYesNo, c.nAnswer ? UINT{kBoxYesNo} : 0u);
        if (c.nAnswer) {
            EXPECT_NE(box.strText.find(kKey.strShown), std::string::npos) << "the box shows the key it forgets";
        }
        EXPECT_EQ(CServerKeys().Read(client::PinKey("10.0.0.5", 3000)).has_value(), c.bKept);
    }
}

} // namespace
