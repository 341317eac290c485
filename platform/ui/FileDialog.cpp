/*
 * Keeps the caller's texts, flags and parent in the dialog object; the chosen path starts out
 * empty.
 */
#include "platform/ui/FileDialog.h"

CFileDialog::CFileDialog(const std::string& strDefExt, const std::string& strFileName, UINT nFlags,
                         const std::string& strFilter, CDialog* pParentWnd)
    : m_strDefExt(strDefExt), m_strFileName(strFileName), m_nFlags(nFlags),
      m_strFilter(strFilter), m_pParent(pParentWnd)
{
}
