#pragma once
// The kinds of message box: one button set plus at most one icon; each
// backend maps them to its own.
#include "platform/net/WinTypes.h"

constexpr UINT kBoxOk = 0x00;
constexpr UINT kBoxYesNo = 0x04;
constexpr UINT kBoxIconError = 0x10;
constexpr UINT kBoxIconQuestion = 0x20;
constexpr UINT kBoxIconExclamation = 0x30;
constexpr UINT kBoxIconWarning = kBoxIconExclamation;
constexpr UINT kBoxIconInformation = 0x40;
constexpr UINT kBoxButtonsMask = 0x0F;
constexpr UINT kBoxIconMask = 0xF0;
