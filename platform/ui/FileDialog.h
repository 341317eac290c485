#pragma once
// The modal file dialog to choose a file to save.
//
//   CFileDialog dlg("*.*", SJ("log.txt"), kFileHideReadOnly | kFileOverwritePrompt,
//                   SJ("テキスト　 (*.txt)|*.txt| All Files (*.*)|*.*|"), this);
//   if (dlg.DoModal() == kIdOk) { std::ofstream out(dlg.GetFilePath()); ... }
#include "platform/net/WinTypes.h"

#include <filesystem>
#include <string>

class CDialog;

/// Ask before an existing file is overwritten.
constexpr UINT kFileOverwritePrompt = 0x0002;
/// No read-only check box (this dialog never has one).
constexpr UINT kFileHideReadOnly = 0x0004;

class CFileDialog {
public:
    /// Texts are CP932; strFilter uses the "text|pattern|" notation
    /// (FileFilter.h); strDefExt is added to a name typed without extension.
    CFileDialog(const std::string& strDefExt, const std::string& strFileName, UINT nFlags,
                const std::string& strFilter, CDialog* pParentWnd = nullptr);

    /// kIdOk when a file was chosen, kIdCancel otherwise.
    int DoModal();
    /// The chosen file's name without its folder, CP932 (for showing).
    std::string GetFileName() const;
    /// The chosen file as the file system names it (for opening).
    const std::filesystem::path& GetFilePath() const { return m_path; }

private:
    std::string m_strDefExt;
    std::string m_strFileName;
    UINT m_nFlags;
    std::string m_strFilter;
    CDialog* m_pParent;
    std::filesystem::path m_path;
};
