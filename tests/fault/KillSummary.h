#pragma once
// What the kills of a run hit, printed at its end so that a run shows it
// reached the windows it aimed at.
#include <map>
#include <sstream>
#include <string>

struct SKillSummary {
    std::map<std::string, int> kills;
    int nTried = 0;
    int nConfirmed = 0;
    // Registrations stored whose final "ok" never left: killed between the
    // store and the reply.
    int nStoredWithoutOk = 0;
    int nLogins = 0;
    // Kills that left a half-written temporary file: killed inside a rewrite.
    int nKillsInsideRewrite = 0;

    std::string Text() const
    {
        std::ostringstream out;
        out << "kills:";
        for (const auto& [what, n] : kills)
            out << " " << what << " " << n << ",";
        out << " registrations planned " << nTried << ", confirmed " << nConfirmed
            << ", stored without their ok " << nStoredWithoutOk << ", logins completed " << nLogins
            << ", kills inside a rewrite " << nKillsInsideRewrite;
        return out.str();
    }
};
