// The speech-style buttons and the conversion dictionary of the main window.
#include "client/app/ClientDlg.h"

#include "client/core/Notice.h"
#include "client/app/OmakeEditDlg.h"
#include "client/styles/SpeechStyle.h"

#include <algorithm>

void CClientDlg::OnStyleNone() { m_nStyle = styles::STYLE_NONE; }

void CClientDlg::OnStyleJayo() { m_nStyle = styles::STYLE_JAYO; }

void CClientDlg::OnStyleNiigata() { m_nStyle = styles::STYLE_NIIGATA; }

void CClientDlg::OnStyleDearimasu() { m_nStyle = styles::STYLE_DEARIMASU; }

// The file is read again on every click, so edits made outside show at once.
void CClientDlg::OnStyleUser()
{
    m_nStyle = styles::STYLE_USER;
    LoadDictionary();
}

void CClientDlg::LoadDictionary()
{
    m_nDictCount = 0;
    m_strDictFrom.fill({});
    m_strDictTo.fill({});
    auto pairs = styles::ReadDictionaryFile(styles::kDictionaryFileName);
    if (!pairs) {
        const client::SNotice& box = client::NoticeFor(styles::EDictFailure::MainCannotRead);
        MessageBox(box.text, box.caption);
        return;
    }
    for (const styles::SWordPair& pair : *pairs) {
        if (m_nDictCount == styles::MAX_PAIRS)
            break;
        m_strDictFrom[static_cast<std::size_t>(m_nDictCount)] = pair.from;
        m_strDictTo[static_cast<std::size_t>(m_nDictCount)] = pair.to;
        ++m_nDictCount;
    }
}

// The editor has written the file when it closes; the copy follows it.
void CClientDlg::OnEditDictionary()
{
    COmakeEditDlg dlgEdit(this);
    dlgEdit.DoModal();
    LoadDictionary();
}

std::vector<styles::SWordPair> CClientDlg::Dictionary() const
{
    std::vector<styles::SWordPair> pairs;
    for (std::size_t i = 0; i < static_cast<std::size_t>(m_nDictCount); ++i)
        pairs.push_back({m_strDictFrom[i], m_strDictTo[i]});
    return pairs;
}
