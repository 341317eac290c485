// The cost of password work at the default (OWASP-minimum) Argon2id cost:
// one check, and a registration's new password, which is checked against
// every stored account before it is stored. Files live on the temporary
// folder's disk, so the synced rewrites are counted too.
#include "server/core/AccountStore.h"
#include "server/core/PasswordHasher.h"
#include "server/core/ProfileFile.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// BM_StoreNewAccountWith20Accounts carries this number in its name, so the two have to change
// together.
constexpr int kStoredAccounts = 20;

class CScratchFolder {
public:
    CScratchFolder()
    {
        // mkdtemp replaces the X's in place, so it needs a writable string, which then holds the
        // real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "password_bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~CScratchFolder() { std::filesystem::remove_all(m_path); }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ostringstream out;
    out << std::ifstream(path, std::ios::binary).rdbuf();
    return out.str();
}

// A database with kStoredAccounts accounts hashed at the default cost.
void WriteAccounts(const std::filesystem::path& folder)
{
    CPasswordHasher hasher;
    CProfileFile db(folder / "DATE.ini");
    // The index ties an ID to its password: for k = 3, "ID" gets user3 and "PASS" the hash of
    // password3.
    for (int k = 0; k < kStoredAccounts; ++k) {
        db.Write("ID", std::to_string(k), "user" + std::to_string(k));
        db.Write("PASS", std::to_string(k), hasher.Hash("password" + std::to_string(k)));
    }
    db.Save();
}

std::string DefaultCostLabel()
{
    // Taken from a default-constructed SHashCost, so the label follows when the defaults change.
    SHashCost cost;
    return "argon2id m=" + std::to_string(cost.nMemoryKiB) + "KiB t=" + std::to_string(cost.nPasses) +
           " p=" + std::to_string(cost.nLanes);
}

void BM_CheckOnePassword(benchmark::State& state)
{
    // Hashed once, outside the loop, so that only Verify is timed, and with the password that
    // matches.
    const std::string stored = CPasswordHasher().Hash("password0");
    for (auto _ : state)
        benchmark::DoNotOptimize(CPasswordHasher::Verify("password0", stored));
    state.SetLabel(DefaultCostLabel());
}
BENCHMARK(BM_CheckOnePassword)->Unit(benchmark::kMillisecond);

void BM_StoreNewAccountWith20Accounts(benchmark::State& state)
{
    CScratchFolder folder;
    WriteAccounts(folder.Path());
    CAccountStore store(folder.Path());
    store.ProvisionAccounts();
    store.ResetAcceptFlags();
    store.ClearRoster();
    // Read back after the store's start-up calls, so that each iteration restores the file as they
    // left it.
    const std::string database = ReadAll(folder.Path() / "DATE.ini");

    for (auto _ : state) {
        state.PauseTiming();
        // Undoes the previous iteration's registration in the file, or newcomer would be there
        // already. The temporary stream closes at the end of the statement, so the bytes are
        // written out before the store is used again.
        std::ofstream(folder.Path() / "DATE.ini", std::ios::binary) << database;
        store.ExportSnapshots();
        bool bFree = store.CheckIdFree("newcomer");
        state.ResumeTiming();
        // The timed part is making the check, running it and, in the condition below, storing the
        // account.
        auto check = store.NewAccountCheck("fresh-password");
        if (check)
            check->Run();
        // A refused registration may have skipped work and would give a misleading time.
        // SkipWithError does not leave the loop by itself, hence the break.
        if (!bFree || !check || !store.StoreAccount("newcomer", *check)) {
            state.SkipWithError("registration was refused");
            break;
        }
    }
    state.SetLabel(DefaultCostLabel());
}
BENCHMARK(BM_StoreNewAccountWith20Accounts)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
