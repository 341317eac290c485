#pragma once
// Key codes the dialogs and accelerator tables are written against; each
// backend maps its own keys to these. Letters and digits are their ASCII
// capitals and digits.
constexpr int kKeyBack = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyReturn = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeySpace = 32;
/// F1; F2 to F24 follow it.
constexpr int kKeyF1 = 0x70;
constexpr int kKeyF3 = kKeyF1 + 2;
/// How many function keys follow kKeyF1, itself included.
constexpr int kFunctionKeys = 24;
