#pragma once
// The benchmark's phases: what the tenth connection does while the nine
// others chat.
#include <array>
#include <string_view>

enum class Phase { Quiet, Greet, LogIn, Register };

constexpr std::array<Phase, 4> kPhases{Phase::Quiet, Phase::Greet, Phase::LogIn, Phase::Register};

constexpr std::string_view PhaseName(Phase phase)
{
    constexpr std::array<std::string_view, 4> names{"quiet", "connect-greet-close",
                                                     "login-close", "register-close"};
    return names[static_cast<std::size_t>(phase)];
}
