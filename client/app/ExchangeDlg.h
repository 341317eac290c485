#pragma once
#include "client/core/Exchange.h"
#include "client/core/WaitingConnection.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <string>

class CSocket;
class IChatWindow;

// What the registration and the login dialog share. A press of the exchange
// button (1006, the default button) runs the exchange on the connection the
// main window holds at that moment and shows how it ended. Esc does nothing; the ID and
// password fields take no more than the server's accounts hold.
class CExchangeDlg : public CDialog {
public:
    // True once the exchange went through; the dialog is then closing.
    bool Completed() const { return m_bCompleted; }
    // What the server sent right behind its last reply.
    const std::string& Trailing() const { return m_strTrailing; }

    // The texts of the fields at the latest press; the plain ID is what the
    // main window shows as the name after a completed exchange.
    std::string m_strPassword;
    std::string m_strUserId;

protected:
    CExchangeDlg(const SDialogTemplate& tmpl, int nIdField, int nPasswordField, int nCancelButton,
                 IChatWindow& window, CDialog* pParent);

    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    // A cancel while the exchange waits on the connection must end that
    // wait, and only closing the connection can.
    void OnCancel() override;

    virtual client::SExchangeResult RunExchange(client::IWaitingConnection* pConnection) = 0;
    // Sets the dialog's result and ends it.
    virtual void OnCompleted() = 0;

    CEdit m_editPassword;
    CEdit m_editUserId;

private:
    void OnExchange();
    void ShowOutcome(const client::SExchangeResult& result);

    IChatWindow& m_window;
    int m_nIdField;
    int m_nPasswordField;
    CSocket* m_pWaitingOn = nullptr;
    bool m_bCancelled = false;
    bool m_bCompleted = false;
    std::string m_strTrailing;
};
