/*
 * Shows the servers as lines of a list box and hands back the one taken. The constructor sorts
 * m_found once, OnInitDialog adds the lines in that order, and OnOK uses the selected line's
 * number as an index into m_found. Lines and vector must therefore stay in the same order.
 */
#include "client/app/FindServerDlg.h"

#include "platform/ui/DataExchange.h"
#include "protocol/Cp932.h"
#include "resources/ClientDialogs.h"

#include <algorithm>
#include <tuple>
#include <utility>

CFindServerDlg::CFindServerDlg(std::vector<SFoundServer> found, ESearch search, CDialog* pParent)
    : CDialog(kFindServerDlg, pParent), m_found(std::move(found)), m_search(search)
{
    // By name, then address and port: the same servers show in the same
    // order however their answers raced.
    std::ranges::sort(m_found, {}, [](const SFoundServer& s) {
        return std::tie(s.info.strName, s.strAddress, s.info.nPort);
    });
}

std::string CFindServerDlg::LineOf(const SFoundServer& server)
{
    // Tabs part the columns; with 3 of 10 slots taken, the third one reads 3/10人.
    const discovery::SServerInfo& info = server.info;
    return info.strName + '\t' + server.strAddress + ':' + std::to_string(info.nPort) + '\t' +
           std::to_string(info.nTaken) + '/' + std::to_string(info.nSlots) + SJ("人") + '\t' +
           SJ(info.bEncrypted ? kStrEncrypted : kStrNotEncrypted) + '\t' +
           SJ(info.bRegistration ? kStrRegistrationOpen : kStrRegistrationFull);
}

void CFindServerDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FOUND_LIST, m_listFound);
}

bool CFindServerDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_listFound.SetTabStops(kFoundTabStops);
    for (const SFoundServer& server : m_found)
        m_listFound.AddString(LineOf(server));
    // Off is tested first, since a search that never ran also brings no servers but needs the
    // other text.
    if (m_search == ESearch::Off)
        SetDlgItemText(IDC_FOUND_NOTE, SJ(kStrSearchOff));
    else if (m_found.empty())
        SetDlgItemText(IDC_FOUND_NOTE, SJ(kStrNoServerFound));
    else
        m_listFound.SetCurSel(0);
    return true;
}

void CFindServerDlg::OnOK()
{
    const int nIndex = m_listFound.GetCurSel();
    // With no line selected the index is negative: the dialog still closes as OK, but m_chosen
    // stays empty.
    if (nIndex >= 0 && static_cast<std::size_t>(nIndex) < m_found.size())
        m_chosen = m_found[static_cast<std::size_t>(nIndex)];
    CDialog::OnOK();
}
