/*
 * Looks up a dialog's controls through one map from ID to handle. Get builds on Find and turns its
 * null into an exception; the dialog's number serves only to word the errors.
 */
#include "platform/ui/detail/ControlMap.h"

#include "platform/ui/DialogTemplate.h"

#include <stdexcept>
#include <string>

void CControlMap::Add(int nID, HWND hControl)
{
    // When the ID is taken, emplace leaves the first control in place, so the throw does not
    // change the map.
    if (nID != IDC_STATIC && !m_controls.emplace(nID, hControl).second)
        throw std::logic_error("dialog " + std::to_string(m_nDialogID) + " has control " + std::to_string(nID) +
                               " twice");
}

HWND CControlMap::Find(int nID) const
{
    auto it = m_controls.find(nID);
    return it != m_controls.end() ? it->second : nullptr;
}

HWND CControlMap::Get(int nID) const
{
    if (HWND hControl = Find(nID))
        return hControl;
    throw std::logic_error("dialog " + std::to_string(m_nDialogID) + " has no running control " +
                           std::to_string(nID));
}

int CControlMap::IdOf(HWND hControl) const
{
    for (const auto& [nID, hEach] : m_controls) {
        if (hEach == hControl)
            return nID;
    }
    return IDC_STATIC;
}
