// The save command of the main window.
#include "client/app/ClientDlg.h"

#include "protocol/Cp932.h"
#include "platform/ui/FileDialog.h"

#include <fstream>

using client::ENotice;

// The conversation goes byte for byte to the path the user chose; the
// working directory, where the client's other files live, stays put.
void CClientDlg::OnSaveLog()
{
    CFileDialog dlgFile(false, "*.*", SJ("log.txt"), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|"), this);
    if (dlgFile.DoModal() != IDOK)
        return;
    std::ofstream file(dlgFile.GetFilePath(), std::ios::binary | std::ios::trunc);
    if (file) {
        file << m_strLog;
        file.close();
    }
    // A write that failed half way must not be reported as saved.
    Notify(file ? ENotice::Saved : ENotice::SaveNotOpened, dlgFile.GetFileName());
}
