#pragma once
#include "client/styles/DictionaryFile.h"
#include "client/styles/EditorAction.h"

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace styles {

// The dictionary editor without its widgets: the list of pairs and the
// current position, which is on pair m_nIndex or, when m_nIndex equals
// m_nCount, at the new-pair position after the last pair. The dialog runs
// one operation per command and carries out the SEditorAction it returns.
class COmakeEditModel {
public:
    // The editor's start: reads the file and puts the position after the last pair.
    SEditorAction Load(const std::filesystem::path& path);
    // The editor's close: writes the list back, whether or not it changed.
    std::optional<EDictFailure> Save(const std::filesystem::path& path) const;

    SEditorAction OnRegister(const std::string& strFrom, const std::string& strTo);
    SEditorAction OnDelete();
    SEditorAction OnPrev();
    SEditorAction OnNext();
    SEditorAction OnClear() const { return ClearEdits(); }
    SEditorAction ShowPair(int i) const;
    static SEditorAction ClearEdits();

    // Each pair as from-word, "→", to-word and CR LF.
    std::string ListText() const;
    std::vector<SWordPair> Pairs() const;
    int Count() const { return m_nCount; }
    int Index() const { return m_nIndex; }

private:
    void Store(int i, const std::string& strFrom, const std::string& strTo);
    SEditorAction WithListAtEnd(SEditorAction action) const;

    int m_nCount = 0;
    int m_nIndex = 0;
    // Places from m_nCount on hold empty words.
    std::array<std::string, MAX_PAIRS> m_strFrom;
    std::array<std::string, MAX_PAIRS> m_strTo;
};

} // namespace styles
