#pragma once
// The controls of a running dialog by ID, kept once for every backend: the
// backend adds each control it creates, and every lookup by ID goes here.
#include "platform/ui/Handles.h"

#include <map>

class CControlMap {
public:
    explicit CControlMap(int nDialogID) : m_nDialogID(nDialogID) {}

    /// Adds a control; IDC_STATIC ones are never looked up and stay out.
    /// An ID given twice throws std::logic_error.
    void Add(int nID, HWND hControl);
    void Clear() { m_controls.clear(); }
    /// The control nID, or null.
    HWND Find(int nID) const;
    /// The control nID; throws std::logic_error when there is none.
    HWND Get(int nID) const;
    /// The ID of a control, or IDC_STATIC for a window that is none of them.
    int IdOf(HWND hControl) const;

    auto begin() const { return m_controls.begin(); }
    auto end() const { return m_controls.end(); }

private:
    int m_nDialogID;
    std::map<int, HWND> m_controls;
};
