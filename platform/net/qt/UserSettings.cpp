/*
 * Keeps program settings in QSettings for callers whose strings are in code page 932. Names and
 * text become UTF-8 and then QString on the way in, and text is turned back on the way out. Reads
 * fall back to the caller's default.
 */
#include "platform/net/UserSettings.h"

#include "protocol/Cp932.h"

#include <QSettings>

namespace {

// QSettings takes the slash as its group separator, so section "A" and entry "B" become the key
// "A/B", entry B in group A.
QString Key(const std::string& strSection, const std::string& strEntry)
{
    return QString::fromStdString(cp932::ToUtf8(strSection + '/' + strEntry));
}

} // namespace

// Organisation and application both carry the program's name, which gives
// the file <program>/<program>.conf in the desktop's place for settings.
struct CUserSettings::Impl {
    explicit Impl(const QString& program) : settings(program, program) {}
    QSettings settings;
};

CUserSettings::CUserSettings(const std::string& strProgram)
    : m_pImpl(std::make_unique<Impl>(QString::fromStdString(cp932::ToUtf8(strProgram))))
{
}

CUserSettings::~CUserSettings() = default;

std::string CUserSettings::GetProfileString(const std::string& strSection, const std::string& strEntry,
                                            const std::string& strDefault) const
{
    // Only a missing key gives the default; a stored empty string is valid and comes back empty.
    const QVariant value = m_pImpl->settings.value(Key(strSection, strEntry));
    return value.isValid() ? cp932::FromUtf8(value.toString().toStdString()) : strDefault;
}

int CUserSettings::GetProfileInt(const std::string& strSection, const std::string& strEntry,
                                 int nDefault) const
{
    bool bNumber = false;
    // A missing key and text that is no number, such as "12x", both leave bNumber false.
    const int nValue = m_pImpl->settings.value(Key(strSection, strEntry)).toInt(&bNumber);
    return bNumber ? nValue : nDefault;
}

void CUserSettings::WriteProfileString(const std::string& strSection, const std::string& strEntry,
                                       const std::string& strValue)
{
    m_pImpl->settings.setValue(Key(strSection, strEntry),
                               QString::fromStdString(cp932::ToUtf8(strValue)));
}

void CUserSettings::WriteProfileInt(const std::string& strSection, const std::string& strEntry,
                                    int nValue)
{
    m_pImpl->settings.setValue(Key(strSection, strEntry), nValue);
}
