/*
 * Drives the pair editor's model through sequences of button operations and checks the list, the
 * position and the action handed back for display. The position runs from 0 to the pair count; the
 * count itself is the new-pair position, where registering appends, while below it registering
 * overwrites. Table cases load a numbered file, run their steps through Apply and compare the last
 * action, reduced by OutcomeOf. The remaining tests cover loading, list text and saving through
 * real files.
 */
#include "client/styles/OmakeEditModel.h"
#include "protocol/Cp932.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace styles;

namespace {

std::string NumberedFile(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "f" + std::to_string(i) + "\r\nt" + std::to_string(i) + "\r\n";
    return bytes;
}

// Pairs as "from=to" separated by spaces, easy to read in a failing case.
std::string Numbered(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i ? " f" : "f") + std::to_string(i) + "=t" + std::to_string(i);
    return text;
}

// Gives the same format as Numbered, so expected strings can be built from either. The separator
// depends on the text so far being empty, which holds only before the first pair because each pair
// adds at least the equals sign.
std::string Render(const std::vector<SWordPair>& pairs)
{
    std::string text;
    for (const SWordPair& p : pairs)
        text += (text.empty() ? "" : " ") + p.from + "=" + p.to;
    return text;
}

enum class EOp { Register, Delete, Prev, Next, Clear };

// The words matter to Register alone; the empty defaults let a step such as {EOp::Prev} leave them
// out.
struct SStep {
    EOp op;
    const char* from = "";
    const char* to = "";
};

SEditorAction Apply(COmakeEditModel& model, const SStep& step)
{
    switch (step.op) {
    case EOp::Register:
        return model.OnRegister(step.from, step.to);
    case EOp::Delete:
        return model.OnDelete();
    case EOp::Prev:
        return model.OnPrev();
    case EOp::Next:
        return model.OnNext();
    case EOp::Clear:
        return model.OnClear();
    }
    return {};
}

// The parts of an action a case names; the list text itself is checked apart.
struct SOutcome {
    // Nothing here means the operation succeeded or had nothing to do.
    std::optional<EDictFailure> failure{};
    // Nothing means the action leaves the edit fields alone, which differs from kEmptyEdits, a
    // pair of empty words that clears them.
    std::optional<SWordPair> edits{};
    bool listRefreshed = false;
    bool focusFromWord = false;

    bool operator==(const SOutcome&) const = default;
};

// Must run before any further operation on the model, since it compares the action's list text
// with the model's present list.
SOutcome OutcomeOf(const SEditorAction& action, const COmakeEditModel& model)
{
    // A refresh shows the list as the operation left it, scrolled to its end.
    EXPECT_EQ(action.listText.has_value(), action.scrollListToEnd);
    if (action.listText) {
        EXPECT_EQ(*action.listText, model.ListText());
    }
    return {action.failure, action.edits, action.listText.has_value(), action.focusFromWord};
}

struct SEditorCase {
    const char* what;
    // Pairs f0=t0 onwards in the file; loading leaves the position behind the last one, so the
    // steps start at this index.
    int loadedPairs;
    std::vector<SStep> steps;
    int count;
    int index;
    std::string pairs;
    // Outcome of the final step only; earlier steps show through count, index and pairs.
    SOutcome last;
};

const SWordPair kEmptyEdits{};

TEST(OmakeEditModel, OperationSequencesKeepCountAndPosition)
{
    // Example for the middle deletion: three pairs start at index 3, two steps back reach 1, and
    // deleting f1=t1 leaves f2=t2 at index 1, so its words go to the edits. In the full list, one
    // step back and a deletion leave 49 pairs at index 49, the new-pair position, so the next
    // registration appends and both reach 50.
    const SEditorCase cases[] = {
        {"登録 on an empty list", 0, {{EOp::Register, "x", "y"}}, 1, 1, "x=y",
         {{}, kEmptyEdits, true, true}},
        {"登録 at the new-pair position appends", 2, {{EOp::Register, "x", "y"}}, 3, 3,
         Numbered(2) + " x=y", {{}, kEmptyEdits, true, true}},
        {"前 shows the pair before", 2, {{EOp::Prev}}, 2, 1, Numbered(2),
         {{}, SWordPair{"f1", "t1"}}},
        {"前 then 登録 overwrites and keeps the edits", 2, {{EOp::Prev}, {EOp::Register, "x", "y"}},
         2, 1, "f0=t0 x=y", {{}, {}, true, true}},
        {"クリア empties the edits only", 2, {{EOp::Prev}, {EOp::Clear}}, 2, 1, Numbered(2),
         {{}, kEmptyEdits}},
        {"クリア then 登録 overwrites the current pair", 2,
         {{EOp::Prev}, {EOp::Prev}, {EOp::Clear}, {EOp::Register, "x", "y"}}, 2, 0, "x=y f1=t1",
         {{}, {}, true, true}},
        {"削除 in the middle moves later pairs forward", 3,
         {{EOp::Prev}, {EOp::Prev}, {EOp::Delete}}, 2, 1, "f0=t0 f2=t2",
         {{}, SWordPair{"f2", "t2"}, true, false}},
        {"削除 of the last pair reaches the new-pair position", 3, {{EOp::Prev}, {EOp::Delete}},
         2, 2, Numbered(2), {{}, kEmptyEdits, true, false}},
        {"削除 at the new-pair position does nothing", 2, {{EOp::Delete}}, 2, 2, Numbered(2), {}},
        {"前 at 0 does nothing", 2, {{EOp::Prev}, {EOp::Prev}, {EOp::Prev}}, 2, 0, Numbered(2), {}},
        {"後 at the new-pair position does nothing", 2, {{EOp::Next}}, 2, 2, Numbered(2), {}},
        {"後 past the last pair shows empty words", 2, {{EOp::Prev}, {EOp::Next}}, 2, 2,
         Numbered(2), {{}, kEmptyEdits}},
        {"empty from-word is refused", 2, {{EOp::Register, "", "y"}}, 2, 2, Numbered(2),
         {EDictFailure::EmptyWord}},
        {"empty to-word is refused", 2, {{EOp::Prev}, {EOp::Register, "x", ""}}, 2, 1,
         Numbered(2), {EDictFailure::EmptyWord}},
        {"a full list is refused before the words are looked at", 50,
         {{EOp::Register, "", ""}}, 50, 50, Numbered(50), {EDictFailure::ListFull}},
        {"a full list refuses an overwrite too", 50, {{EOp::Prev}, {EOp::Register, "x", "y"}},
         50, 49, Numbered(50), {EDictFailure::ListFull}},
        {"後 from the last of 50 pairs shows empty words", 50, {{EOp::Prev}, {EOp::Next}}, 50, 50,
         Numbered(50), {{}, kEmptyEdits}},
        {"削除 makes room in a full list", 50,
         {{EOp::Prev}, {EOp::Delete}, {EOp::Register, "x", "y"}}, 50, 50, Numbered(49) + " x=y",
         {{}, kEmptyEdits, true, true}},
    };
    for (const SEditorCase& c : cases) {
        CTempFolder folder;
        COmakeEditModel model;
        model.Load(folder.Write("omake.txt", NumberedFile(c.loadedPairs)));
        SEditorAction last;
        for (const SStep& step : c.steps)
            last = Apply(model, step);
        EXPECT_EQ(model.Count(), c.count) << c.what;
        EXPECT_EQ(model.Index(), c.index) << c.what;
        EXPECT_EQ(Render(model.Pairs()), c.pairs) << c.what;
        EXPECT_TRUE(OutcomeOf(last, model) == c.last) << c.what;
        // Whatever the steps were, the position behind the last pair has empty words.
        EXPECT_EQ(model.ShowPair(model.Count()).edits, kEmptyEdits) << c.what;
    }
}

TEST(OmakeEditModel, LoadStartsAfterTheLastPairAndCloseWritesFullPairs)
{
    CTempFolder folder;
    COmakeEditModel model;
    // The odd third line has no partner and is paired with itself, C=C, so saving writes four
    // lines where three were read.
    const SEditorAction action = model.Load(folder.Write("omake.txt", "A\r\nB\r\nC\r\n"));
    EXPECT_EQ(action, (SEditorAction{.listText = SJ("A→B\r\nC→C\r\n")}));
    EXPECT_EQ(model.Count(), 2);
    EXPECT_EQ(model.Index(), 2);
    // No failure value means the file was written.
    EXPECT_EQ(model.Save(folder.File("omake.txt")), std::nullopt);
    EXPECT_EQ(folder.Bytes("omake.txt"), "A\r\nB\r\nC\r\nC\r\n");
}

TEST(OmakeEditModel, EmptyFromWordIsListedAsArrowAndWord)
{
    CTempFolder folder;
    COmakeEditModel model;
    model.Load(folder.Write("omake.txt", "\r\nB\r\n"));
    EXPECT_EQ(model.ListText(), SJ("→B\r\n"));
}

TEST(OmakeEditModel, MissingFileStartsEmptyAndIsCreatedOnClose)
{
    CTempFolder folder;
    COmakeEditModel model;
    const SEditorAction action = model.Load(folder.File("omake.txt"));
    // The read failure comes with a list text that is present but empty, and the model stays
    // usable from position 0.
    EXPECT_EQ(action, (SEditorAction{.failure = EDictFailure::EditorCannotRead,
                                    .listText = std::string()}));
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.Index(), 0);
    EXPECT_EQ(model.Save(folder.File("omake.txt")), std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder.File("omake.txt")));
    EXPECT_EQ(folder.Bytes("omake.txt"), "");
}

TEST(OmakeEditModel, UnwritableFileIsReportedOnClose)
{
    CTempFolder folder;
    COmakeEditModel model;
    model.Load(folder.File("omake.txt"));
    model.OnRegister("x", "y");
    EXPECT_EQ(model.Save(folder.File("missing") / "omake.txt"), EDictFailure::EditorCannotWrite);
}

} // namespace
