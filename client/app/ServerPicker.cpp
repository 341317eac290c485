/*
 * Fills the window's address and port fields and reads them back. Start puts in a proposal and
 * lets a silent search improve on it, while OnFindServer searches with the same finder and lets
 * the user choose in a dialog. The proposed texts are remembered, so that ProposeFound can tell
 * whether the user has typed meanwhile.
 */
#include "client/app/ServerPicker.h"

#include "client/app/FindServerDlg.h"
#include "client/app/ServerProposal.h"
#include "platform/net/HostAddress.h"
#include "platform/ui/Dialog.h"
#include "protocol/Protocol.h"
#include "resources/ClientDialogs.h"

#include <charconv>

namespace {

// The decimal value of the text's leading digits; 0 when there are none.
int PortNumber(const std::string& strText)
{
    int nPort = 0;
    // Stops at the first character that is no digit: "8080x" gives 8080. A leading blank or a
    // number too large for an int leaves 0, and a minus sign is accepted, so the result still
    // needs a range check.
    std::from_chars(strText.data(), strText.data() + strText.size(), nPort);
    return nPort;
}

} // namespace

CServerPicker::CServerPicker(CDialog& window, ELanSearch lanSearch) : m_window(window), m_lanSearch(lanSearch) {}

void CServerPicker::Start()
{
    // Must come before the search, whose result is weighed against these texts.
    ProposeServer();
    if (m_lanSearch == ELanSearch::On)
        m_finder.Start(CServerFinder::LanAddresses(), discovery::kPort,
                       [this](const std::vector<SFoundServer>& found) { ProposeFound(found); });
}

SServerAddress CServerPicker::Typed() const
{
    return {m_window.GetDlgItemText(IDC_IPADDRESS), PortNumber(m_window.GetDlgItemText(IDC_PORT))};
}

void CServerPicker::ProposeServer()
{
    std::optional<SServerAddress> last = CLastServer().Read();
    // Address and port come from the same source: both from the last server, or this host's
    // address with the default port.
    m_strProposedAddress = last ? last->strAddress : GetHostDisplayAddress();
    m_strProposedPort = std::to_string(last ? last->nPort : protocol::kDefaultPort);
    m_window.SetDlgItemText(IDC_IPADDRESS, m_strProposedAddress);
    m_window.SetDlgItemText(IDC_PORT, m_strProposedPort);
}

void CServerPicker::ProposeFound(const std::vector<SFoundServer>& found)
{
    // Compares texts instead of noting changes, so typing that was undone again does not count as
    // typed.
    const bool bTyped = m_window.GetDlgItemText(IDC_IPADDRESS) != m_strProposedAddress ||
                        m_window.GetDlgItemText(IDC_PORT) != m_strProposedPort;
    if (std::optional<SFoundServer> server = ServerToPropose(found, CLastServer().Read(), bTyped))
        FillServer(*server);
}

void CServerPicker::OnFindServer()
{
    if (m_lanSearch == ELanSearch::Off) {
        CFindServerDlg dlg({}, CFindServerDlg::ESearch::Off, &m_window);
        dlg.DoModal();
        return;
    }
    // Starting again would drop the running search with its callback, so a press during the
    // listening time does nothing.
    if (m_finder.IsSearching())
        return;
    const bool bStarted = m_finder.Start(CServerFinder::LanAddresses(), discovery::kPort,
                                         [this](const std::vector<SFoundServer>& found) { ShowFound(found); });
    // A failed Start does not call back, so the dialog is opened from here with nothing found.
    if (!bStarted)
        ShowFound({});
}

void CServerPicker::ShowFound(const std::vector<SFoundServer>& found)
{
    CFindServerDlg dlg(found, CFindServerDlg::ESearch::Made, &m_window);
    // A dialog closed as OK without a selected line has no chosen server, and the fields stay as
    // they are.
    if (dlg.DoModal() == kIdOk && dlg.Chosen())
        FillServer(*dlg.Chosen());
}

void CServerPicker::FillServer(const SFoundServer& server)
{
    m_window.SetDlgItemText(IDC_IPADDRESS, server.strAddress);
    m_window.SetDlgItemText(IDC_PORT, std::to_string(server.info.nPort));
}
