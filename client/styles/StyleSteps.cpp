#include "client/styles/StyleSteps.h"

#include "protocol/Cp932.h"

#include <initializer_list>

namespace styles {

namespace {

struct Utf8Step {
    const char* from;
    const char* to;
};

std::vector<WordPair> ToCp932(std::initializer_list<Utf8Step> steps)
{
    std::vector<WordPair> table;
    for (const Utf8Step& step : steps)
        table.push_back({SJ(step.from), SJ(step.to)});
    return table;
}

} // namespace

const std::vector<WordPair>& JayoSteps()
{
    // Step 1 precedes step 2 so that "ですね" does not become "ですじゃね";
    // step 3 takes back the "じゃ" that step 2 puts before "か".
    static const std::vector<WordPair> steps = ToCp932({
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

const std::vector<WordPair>& NiigataSteps()
{
    static const std::vector<WordPair> steps = ToCp932({
        {"だから", "だっけ"},
        {"下さい", "くらっしぇ"},
        {"ください", "くらっしぇ"},
        {"ものすごく", "がっと"},
        {"もの凄く", "がっと"},
    });
    return steps;
}

const std::vector<WordPair>& DearimasuSteps()
{
    // Step 1 turns "ですから" into "でありますから", which step 2 then misses.
    static const std::vector<WordPair> steps = ToCp932({
        {"です", "であります"},
        {"だから", "であるからして"},
        {"します", "するであります"},
    });
    return steps;
}

} // namespace styles
