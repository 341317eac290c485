/*
 * Rewrites a text into a speech style by running it through an ordered list of word pairs.
 * ConvertForStyle picks the list by style number, and the user's dictionary takes the same path as
 * the built-in styles.
 */
#include "client/styles/Converters.h"

#include "client/styles/ReplaceAll.h"
#include "client/styles/SpeechStyle.h"
#include "client/styles/StyleSteps.h"

namespace styles {

namespace {

// Each step works on the result of the one before, so order matters: with a→b then b→c, "a" ends
// as "c".
std::string ApplySteps(std::string_view text, std::span<const SWordPair> steps)
{
    std::string result(text);
    for (const SWordPair& step : steps)
        result = ReplaceAll(result, step.from, step.to);
    return result;
}

} // namespace

std::string ConvertJayo(std::string_view text) { return ApplySteps(text, JayoSteps()); }

std::string ConvertNiigata(std::string_view text) { return ApplySteps(text, NiigataSteps()); }

std::string ConvertDearimasu(std::string_view text) { return ApplySteps(text, DearimasuSteps()); }

std::string ConvertUserDict(std::string_view text, std::span<const SWordPair> dictionary)
{
    return ApplySteps(text, dictionary);
}

std::string ConvertForStyle(int nStyle, std::string_view text,
                            std::span<const SWordPair> dictionary)
{
    switch (nStyle) {
    case STYLE_JAYO:
        return ConvertJayo(text);
    case STYLE_NIIGATA:
        return ConvertNiigata(text);
    case STYLE_DEARIMASU:
        return ConvertDearimasu(text);
    case STYLE_USER:
        return ConvertUserDict(text, dictionary);
    // Any other number, style 1 included, gives an unchanged copy.
    default:
        return std::string(text);
    }
}

} // namespace styles
