#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace client {

// The conversation text of the whole run: every received line followed by
// "\r\n". Nothing shortens it; the save command writes it as it is.
class CConversation {
public:
    enum class EViewUpdate {
        AppendText,   // add text at the end of the view
        ReplaceView,  // make text the view's whole content
    };
    struct SViewUpdate {
        EViewUpdate kind;
        std::string_view text;  // valid until the next Append
    };

    // Adds lines, in order. viewIntact tells whether the view still holds
    // exactly what was last put into it; only then is adding them enough.
    SViewUpdate Append(const std::vector<std::string>& lines, bool viewIntact);
    const std::string& Text() const { return m_strText; }

private:
    std::string m_strText;
};

} // namespace client
