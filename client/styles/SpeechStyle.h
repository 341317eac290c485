#pragma once

namespace styles {

// The values of the client's m_nStyle. Every run starts at STYLE_NONE.
enum SpeechStyle : int {
    STYLE_NONE = 1,
    STYLE_JAYO = 2,
    STYLE_NIIGATA = 3,
    STYLE_DEARIMASU = 4,
    STYLE_USER = 5,
};

} // namespace styles
