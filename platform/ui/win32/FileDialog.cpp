/*
 * Runs the common save dialog and keeps the chosen path for GetFileName. The strings and the path
 * buffer are locals that must outlive the call, since the OPENFILENAMEW only points at them.
 */
#include "platform/ui/FileDialog.h"

#include "platform/ui/Dialog.h"
#include "platform/ui/FileFilter.h"
#include "platform/ui/win32/FilterString.h"
#include "platform/ui/win32/ScreenText.h"
#include "platform/ui/win32/Windows.h"

#include <vector>

namespace {

// Long paths fit; the common dialog writes the chosen one here.
constexpr std::size_t kPathRoom = 32768;

} // namespace

int CFileDialog::DoModal()
{
    std::wstring filter = FilterString(m_strFilter);
    std::wstring defExt = ToScreen(DefaultSuffix(m_strDefExt));
    std::wstring folder = std::filesystem::current_path().wstring();
    std::vector<wchar_t> file(kPathRoom, L'\0');
    // The suggested name is cut to leave the last element null; the rest of the buffer is zero
    // already.
    ToScreen(m_strFileName).copy(file.data(), kPathRoom - 1);
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = m_pParent && m_pParent->GetSafeHwnd() ? m_pParent->GetSafeHwnd() : GetActiveWindow();
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = static_cast<DWORD>(kPathRoom);
    ofn.lpstrInitialDir = folder.c_str();
    ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();
    // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory, which is also
    // where the next dialog opens.
    ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST |
                ((m_nFlags & kFileOverwritePrompt) ? OFN_OVERWRITEPROMPT : 0) |
                ((m_nFlags & kFileHideReadOnly) ? OFN_HIDEREADONLY : 0);
    // Cancelling and failing both give zero here, and m_path keeps its earlier value.
    if (!GetSaveFileNameW(&ofn))
        return kIdCancel;
    m_path = std::filesystem::path(file.data());
    return kIdOk;
}

std::string CFileDialog::GetFileName() const { return FromScreen(m_path.filename().wstring()); }
