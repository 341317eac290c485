// Per-user settings in the registry, HKCU\Software\<program>\<section>, one
// value per entry: texts as REG_SZ (UTF-16 from CP932), numbers as REG_DWORD.
// Each write goes to the registry at once.
#include "platform/net/UserSettings.h"

#include "platform/net/win32/WideText.h"

#include <windows.h>

// windows.h names the old INI calls like the members here.
#undef GetProfileString
#undef GetProfileInt
#undef WriteProfileString

#include <charconv>

struct CUserSettings::Impl {
    // Ends in a backslash, so Key can append the section directly: program "App" and section
    // "Main" give Software\App\Main.
    std::wstring strKeyBase;

    std::wstring Key(const std::string& strSection) const { return strKeyBase + WideFromCp932(strSection); }
};

namespace {

// The value's text when it is a REG_SZ, else nothing.
bool ReadText(const std::wstring& key, const std::wstring& name, std::wstring& out)
{
    DWORD nBytes = 0;
    const DWORD nFlags = RRF_RT_REG_SZ;
    // Without a buffer the call just reports the size in bytes, terminator included. A missing
    // value or one of another type fails here.
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), nFlags, nullptr, nullptr, &nBytes) != ERROR_SUCCESS)
        return false;
    // The size is in bytes and a wchar_t takes two: a stored "abc" reports 8 bytes and gets 4
    // characters.
    std::wstring text(nBytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), nFlags, nullptr, text.data(), &nBytes) != ERROR_SUCCESS)
        return false;
    // The second call sets nBytes to what it really copied, which can be less than the size
    // reported first.
    text.resize(nBytes / sizeof(wchar_t));
    // The copied text ends in a null, and the stored value may hold more of them; none may stay in
    // the string.
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    out = std::move(text);
    return true;
}

// A whole decimal number and nothing else.
bool ParseInt(const std::string& text, int& nValue)
{
    const char* pEnd = text.data() + text.size();
    // from_chars takes a leading minus but no plus sign or space, and reports a number too large
    // for int as an error. With ptr checked against the end, "12" passes and "12x" fails.
    auto [ptr, ec] = std::from_chars(text.data(), pEnd, nValue);
    return ec == std::errc() && ptr == pEnd && !text.empty();
}

// RegSetKeyValueW creates the key if it is not there yet, so no section has to be set up first.
// For REG_SZ, nBytes must count the terminating null.
void Write(const std::wstring& key, const std::wstring& name, DWORD nType, const void* pData, DWORD nBytes)
{
    RegSetKeyValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), nType, pData, nBytes);
}

} // namespace

CUserSettings::CUserSettings(const std::string& strProgram)
    : m_pImpl(std::make_unique<Impl>(Impl{L"Software\\" + WideFromCp932(strProgram) + L"\\"}))
{
}

CUserSettings::~CUserSettings() = default;

std::string CUserSettings::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                            const std::string& strDefault) const
{
    std::wstring text;
    // An entry stored as empty text counts as present and comes back empty, not as strDefault.
    if (!ReadText(m_pImpl->Key(strSection), WideFromCp932(strEntry), text))
        return strDefault;
    return Cp932FromWide(text);
}

int CUserSettings::GetProfileInt(const std::string& strSection, const std::string& strEntry,
                                 int nDefault) const
{
    const std::wstring key = m_pImpl->Key(strSection);
    const std::wstring name = WideFromCp932(strEntry);
    DWORD nValue = 0;
    DWORD nBytes = sizeof nValue;
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name.c_str(), RRF_RT_REG_DWORD, nullptr, &nValue,
                     &nBytes) == ERROR_SUCCESS)
        return static_cast<int>(nValue);
    std::wstring text;
    int nParsed = 0;
    // An entry that is no REG_DWORD may still hold its number as text: "42" reads as 42, while
    // "42a" or a missing entry gives nDefault.
    return ReadText(key, name, text) && ParseInt(Cp932FromWide(text), nParsed) ? nParsed : nDefault;
}

void CUserSettings::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                       const std::string& strValue)
{
    const std::wstring value = WideFromCp932(strValue);
    // One character more than the text, for the null: "abc" is written as 8 bytes.
    Write(m_pImpl->Key(strSection), WideFromCp932(strEntry), REG_SZ, value.c_str(),
          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

void CUserSettings::WriteProfileInt(const std::string& strSection, const std::string& strEntry,
                                    int nValue)
{
    // The cast keeps the bits: -1 is stored as 0xFFFFFFFF, and the cast back in GetProfileInt
    // gives -1 again.
    const DWORD nData = static_cast<DWORD>(nValue);
    Write(m_pImpl->Key(strSection), WideFromCp932(strEntry), REG_DWORD, &nData, sizeof nData);
}
