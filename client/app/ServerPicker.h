#pragma once
#include "client/app/LastServer.h"
#include "client/app/ServerFinder.h"

#include <string>
#include <vector>

class CDialog;

// The main window's server fields and what fills them: at start the server
// of the last successful connect (or the machine's own address and the
// default port), then the first server the LAN search finds, unless the user
// has typed meanwhile; on request, the servers found, to choose from. With
// the search off (the tests' windows) it sends nothing.
class CServerPicker {
public:
    enum class ELanSearch { Off, On };

    CServerPicker(CDialog& window, ELanSearch lanSearch);

    // Fills the fields and starts the search; what it finds comes half a
    // second later.
    void Start();
    // A second request while a search runs waits for that one's dialog.
    void OnFindServer();
    // The server the fields name now; a port text without digits is port 0.
    SServerAddress Typed() const;

private:
    void ProposeServer();
    void ProposeFound(const std::vector<SFoundServer>& found);
    void ShowFound(const std::vector<SFoundServer>& found);
    void FillServer(const SFoundServer& server);

    CDialog& m_window;
    ELanSearch m_lanSearch;
    CServerFinder m_finder;
    // The fields as ProposeServer filled them: a search at start leaves
    // them alone once the user has typed into them.
    std::string m_strProposedAddress;
    std::string m_strProposedPort;
};
