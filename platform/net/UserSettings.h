#pragma once
// A program's settings kept per user between runs, as entries in sections.
// On Linux they live in $XDG_CONFIG_HOME/<program>/<program>.conf (by
// default ~/.config), as "section/entry" keys. Texts are CP932 bytes.
// Writes are kept by the time the object goes.
#include <memory>
#include <string>

class CUserSettings {
public:
    explicit CUserSettings(const std::string& strProgram);
    ~CUserSettings();
    CUserSettings(const CUserSettings&) = delete;
    CUserSettings& operator=(const CUserSettings&) = delete;

    /// The entry's text, or strDefault when there is none.
    std::string GetProfileString(const std::string& strSection, const std::string& strEntry,
                                 const std::string& strDefault = {}) const;
    /// The entry's number, or nDefault when there is none or it is no number.
    int GetProfileInt(const std::string& strSection, const std::string& strEntry, int nDefault) const;
    void WriteProfileString(const std::string& strSection, const std::string& strEntry,
                            const std::string& strValue);
    void WriteProfileInt(const std::string& strSection, const std::string& strEntry, int nValue);

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};
