#pragma once
// Kills the real program at a planned moment: a time after a given instant,
// or a few milliseconds after it began a given rewrite of its files.
#include "FolderWatch.h"
#include "TimedExchange.h"

class CKovalt;

class CKillSwitch : public IKiller {
public:
    CKillSwitch(CKovalt& server, CFolderWatch& watch) : m_server(server), m_watch(watch) {}

    void Arm() override;
    void Fire(const SKillMoment& moment, Clock::time_point from) override;
    void KillNow();

    // Kills aimed at a rewrite that never began.
    int Missed() const { return m_nMissed; }

private:
    CKovalt& m_server;
    CFolderWatch& m_watch;
    int m_nMissed = 0;
};
