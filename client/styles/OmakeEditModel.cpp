/*
 * Keeps the dictionary editor's word pairs and the position being edited, and answers each
 * operation with the changes the dialog has to show. Pairs fill the slots below m_nCount without
 * gaps, and m_nIndex runs from 0 to m_nCount, where m_nCount itself is the place for a new pair.
 * Load starts the model afresh; Save writes the pairs back.
 */
#include "client/styles/OmakeEditModel.h"

#include "protocol/Cp932.h"

#include <algorithm>

namespace styles {

SEditorAction COmakeEditModel::Load(const std::filesystem::path& path)
{
    *this = COmakeEditModel{};
    const auto pairs = ReadDictionaryFile(path);
    // The list text is an empty string, not nullopt, so that the view is cleared.
    if (!pairs)
        return {.failure = EDictFailure::EditorCannotRead, .listText = std::string()};
    // The reader returns at most MAX_PAIRS pairs, which keeps Store inside the arrays. Three pairs
    // leave index and count at 3, ready for a new pair.
    for (const SWordPair& pair : *pairs)
        Store(m_nIndex++, pair.from, pair.to);
    m_nCount = m_nIndex;
    return {.listText = ListText()};
}

std::optional<EDictFailure> COmakeEditModel::Save(const std::filesystem::path& path) const
{
    if (!WriteDictionaryFile(path, Pairs()))
        return EDictFailure::EditorCannotWrite;
    return std::nullopt;
}

SEditorAction COmakeEditModel::OnRegister(const std::string& strFrom, const std::string& strTo)
{
    // A full list is refused even for an overwrite, before the words are looked at.
    if (m_nCount >= MAX_PAIRS)
        return {.failure = EDictFailure::ListFull};
    if (strFrom.empty() || strTo.empty())
        return {.failure = EDictFailure::EmptyWord};
    Store(m_nIndex, strFrom, strTo);
    SEditorAction action{.focusFromWord = true};
    // At index 3 of 3 the pair is new: both become 4 and the edits are cleared. At index 1 it was
    // overwritten, and position and edits stay.
    if (m_nIndex == m_nCount) {
        ++m_nCount;
        ++m_nIndex;
        action.edits = ClearEdits().edits;
    }
    return WithListAtEnd(action);
}

SEditorAction COmakeEditModel::OnDelete()
{
    if (m_nIndex >= m_nCount)
        return {};
    // Closes the gap: deleting index 1 of 4 moves slots 2 and 3 down to 1 and 2.
    std::move(m_strFrom.begin() + m_nIndex + 1, m_strFrom.begin() + m_nCount,
              m_strFrom.begin() + m_nIndex);
    std::move(m_strTo.begin() + m_nIndex + 1, m_strTo.begin() + m_nCount,
              m_strTo.begin() + m_nIndex);
    --m_nCount;
    // The freed slot must be emptied, because after deleting the last pair the position points at
    // it and ShowPair reads it.
    Store(m_nCount, "", "");
    return WithListAtEnd(ShowPair(m_nIndex));
}

SEditorAction COmakeEditModel::OnPrev()
{
    if (m_nIndex <= 0)
        return {};
    return ShowPair(--m_nIndex);
}

SEditorAction COmakeEditModel::OnNext()
{
    // The position may step onto m_nCount, one past the last pair, but no further.
    if (m_nIndex >= m_nCount)
        return {};
    return ShowPair(++m_nIndex);
}

SEditorAction COmakeEditModel::ShowPair(int i) const
{
    // The new-pair position of a full list lies past the arrays; it shows empty words.
    if (i < 0 || i >= MAX_PAIRS)
        return ClearEdits();
    return {.edits = SWordPair{m_strFrom[i], m_strTo[i]}};
}

SEditorAction COmakeEditModel::ClearEdits()
{
    return {.edits = SWordPair{}};
}

std::string COmakeEditModel::ListText() const
{
    static const std::string arrow = SJ("→");
    std::string text;
    for (int i = 0; i < m_nCount; ++i)
        text += m_strFrom[i] + arrow + m_strTo[i] + "\r\n";
    return text;
}

std::vector<SWordPair> COmakeEditModel::Pairs() const
{
    std::vector<SWordPair> pairs;
    for (int i = 0; i < m_nCount; ++i)
        pairs.push_back({m_strFrom[i], m_strTo[i]});
    return pairs;
}

// The caller must keep i within the arrays; there is no check here.
void COmakeEditModel::Store(int i, const std::string& strFrom, const std::string& strTo)
{
    m_strFrom[i] = strFrom;
    m_strTo[i] = strTo;
}

SEditorAction COmakeEditModel::WithListAtEnd(SEditorAction action) const
{
    action.listText = ListText();
    action.scrollListToEnd = true;
    return action;
}

} // namespace styles
