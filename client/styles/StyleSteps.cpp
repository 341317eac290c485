#include "client/styles/StyleSteps.h"

#include "protocol/Cp932.h"

#include <initializer_list>

namespace styles {

namespace {

struct SUtf8Step {
    const char* from;
    const char* to;
};

std::vector<SWordPair> ToCp932(std::initializer_list<SUtf8Step> steps)
{
    std::vector<SWordPair> table;
    for (const SUtf8Step& step : steps)
        table.push_back({SJ(step.from), SJ(step.to)});
    return table;
}

} // namespace

const std::vector<SWordPair>& JayoSteps()
{
    // Step 1 precedes step 2 so that "ですね" does not become "ですじゃね";
    // step 3 takes back the "じゃ" that step 2 puts before "か".
    static const std::vector<SWordPair> steps = ToCp932({
        {"ですね", "じゃね"},
        {"です", "ですじゃ"},
        {"じゃか", "か"},
        {"ですじゃじゃ", "ですじゃ"},
        {"ないじゃね", "ないんじゃね"},
        {"あるじゃね", "あるんじゃね"},
        {"だから", "じゃから"},
        {"下さい", "下され"},
        {"ください", "くだされ"},
        {"なので", "ゆえ"},
        {"だねー", "じゃねー"},
        {"だね～", "じゃね～"},
        {"します", "しますぞ"},
    });
    return steps;
}

const std::vector<SWordPair>& NiigataSteps()
{
    static const std::vector<SWordPair> steps = ToCp932({
        {"だから", "だっけ"},
        {"下さい", "くらっしぇ"},
        {"ください", "くらっしぇ"},
        {"ものすごく", "がっと"},
        {"もの凄く", "がっと"},
    });
    return steps;
}

const std::vector<SWordPair>& DearimasuSteps()
{
    // Step 1 turns "ですから" into "でありますから", which step 2 then misses.
    static const std::vector<SWordPair> steps = ToCp932({
        {"です", "であります"},
        {"だから", "であるからして"},
        {"します", "するであります"},
    });
    return steps;
}

} // namespace styles
