// The session handler over a real account store in a folder of its own, fed
// a script of connection events (SessionScript.h); each exchange runs to its
// end on a hand-run loop before the next event. Each handler call is judged by CallOracle, the store's files
// after it by StoreOracle.
#include "CallOracle.h"
#include "FakeLoop.h"
#include "FakeSlots.h"
#include "FuzzFolder.h"
#include "server/core/AccountStore.h"
#include "server/core/SessionHandler.h"
#include "SessionScript.h"
#include "StoreOracle.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace {

// The cheapest Argon2id cost: hashes stay real but take microseconds.
constexpr SHashCost kCheapCost{8, 1, 1};
constexpr int kFirstConnections = 3;
constexpr std::chrono::milliseconds kNoPause{0};

void StartUp(CAccountStore& store)
{
    store.ProvisionAccounts();
    store.ResetAcceptFlags();
    store.ExportSnapshots();
    store.ClearRoster();
}

// The files of a freshly started store, made once; every input starts from
// a copy of them.
class CFreshStore {
public:
    explicit CFreshStore(const CFuzzFolder& folder) : m_folder(folder)
    {
        m_folder.Empty();
        CAccountStore store(m_folder.Path(), kCheapCost);
        StartUp(store);
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path())) {
            std::string name = entry.path().filename().string();
            m_files[name] = m_folder.Bytes(name);
        }
        m_view = CheckStore(m_folder.Path());
    }

    const CStoreFiles& View() const { return m_view; }

    void Restore() const
    {
        m_folder.Empty();
        for (const auto& [name, bytes] : m_files)
            m_folder.Write(name, bytes);
    }

private:
    const CFuzzFolder& m_folder;
    std::map<std::string, std::string> m_files;
    CStoreFiles m_view;
};

class CSessionRun {
public:
    CSessionRun(const CFuzzFolder& folder, const CStoreFiles& view)
        : m_folder(folder), m_store(folder.Path(), kCheapCost), m_view(view)
    {
        for (int k = 0; k < kFirstConnections; ++k)
            Accept(k);
        m_handler.emplace(m_slots, m_store, m_loop, m_slots.LogFn(), kNoPause, kNoPause);
    }

    void Play(const CSessionCommand& command)
    {
        const int k = command.nSlot;
        switch (command.event) {
        case SessionEvent::Arrive:
        case SessionEvent::ArriveFrame: m_slots.Arrive(k, command.bytes); break;
        case SessionEvent::ArriveWithPrevious: m_slots.ArriveWithPrevious(k, command.bytes); break;
        case SessionEvent::Gap: m_slots.Script(k, {kNothingYet}); break;
        case SessionEvent::Notify: Notify(k); break;
        case SessionEvent::PeerClose: m_slots.PeerClosed(k); break;
        case SessionEvent::Release: m_slots.Free(k); break;
        case SessionEvent::Accept: Accept(k); break;
        case SessionEvent::Restart: Restart(); break;
        }
    }

private:
    void Accept(int nSlot)
    {
        if (!m_slots.IsOccupied(nSlot))
            m_slots.Occupy({nSlot});
    }

    void Notify(int nSlot)
    {
        const SCallStart start = CallStart(m_slots, nSlot);
        m_slots.ClearRecords();
        m_handler->OnSocketReceive(nSlot);
        m_loop.RunAll();
        // The store is written only in exchanges, and every exchange sends
        // or releases; a call that did neither leaves the files as they were.
        if (!m_slots.sends.empty() || !m_slots.releases.empty())
            m_view = CheckStore(m_folder.Path());
        CheckCall(m_slots, start, m_view);
    }

    // A new server process: no connection survives, the handler starts
    // afresh, the store runs its start-up over the files it left.
    void Restart()
    {
        m_slots.FreeAll();
        m_handler.emplace(m_slots, m_store, m_loop, m_slots.LogFn(), kNoPause, kNoPause);
        StartUp(m_store);
        m_view = CheckStore(m_folder.Path());
    }

    const CFuzzFolder& m_folder;
    CAccountStore m_store;
    CStoreFiles m_view;
    CFakeSlots m_slots;
    CFakeLoop m_loop;
    std::optional<CSessionHandler> m_handler;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzFolder folder;
    static CFreshStore fresh(folder);
    fresh.Restore();

    CSessionRun run(folder, fresh.View());
    CSessionScript script(std::string_view(reinterpret_cast<const char*>(data), size));
    for (CSessionCommand command; script.Next(command);)
        run.Play(command);
    return 0;
}
