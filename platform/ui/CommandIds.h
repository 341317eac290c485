#pragma once
// Command IDs of the OK and cancel paths, and the answers a box returns.

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kIdYes = 6;
constexpr int kIdNo = 7;
