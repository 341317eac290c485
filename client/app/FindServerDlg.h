#pragma once
#include "client/app/ServerFinder.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialog.h"

#include <optional>
#include <string>
#include <vector>

// "LANのサーバー": the servers a search found, one line each, in order of
// name, address and port; "選ぶ" takes
// the selected one. With none found, or the search off, it says so and how to
// type an address instead.
class CFindServerDlg : public CDialog {
public:
    // Off: the search is switched off, and the dialog says so.
    enum class ESearch { Made, Off };

    CFindServerDlg(std::vector<SFoundServer> found, ESearch search, CDialog* pParent = nullptr);

    // The server chosen, once the dialog ended with "選ぶ" on a line.
    const std::optional<SFoundServer>& Chosen() const { return m_chosen; }

    // A server's line: name, address:port, people n/slots, whether it
    // speaks TLS, registration.
    static std::string LineOf(const SFoundServer& server);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<SFoundServer> m_found;
    ESearch m_search;
    std::optional<SFoundServer> m_chosen;
    CListBox m_listFound;
};
