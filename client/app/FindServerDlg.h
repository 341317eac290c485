#pragma once
#include "client/app/ServerFinder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <string>
#include <vector>

// "LANのサーバー": the servers a search found, one line each; "選ぶ" takes
// the selected one. With none found it says how to type an address instead.
class CFindServerDlg : public CDialog {
public:
    explicit CFindServerDlg(std::vector<SFoundServer> found, CDialog* pParent = nullptr);

    // The server chosen, once the dialog ended with "選ぶ" on a line.
    const std::optional<SFoundServer>& Chosen() const { return m_chosen; }

    // A server's line: name, address:port, people n/slots, registration.
    static std::string LineOf(const SFoundServer& server);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<SFoundServer> m_found;
    std::optional<SFoundServer> m_chosen;
    CListBox m_listFound;
};
