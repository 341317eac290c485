#pragma once
// Connections that speak nonsense: random bytes, the openings of the real
// messages with random tails, chat frames under other names, and real
// exchanges with steps swapped for noise; sent at random moments on up to a
// dozen connections at once, which then close or reset at random. Runs on a
// thread of its own.
#include "RawClient.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

class CNoiseClients {
public:
    // A registration may store an account: rationed, so that the noise
    // cannot fill the 21 accounts.
    static constexpr int kRegistrations = 8;

    // login: an account to log in with now and then; names: IDs and
    // passwords worth sending in other places.
    CNoiseClients(int nPort, std::uint64_t seed, std::vector<std::string> login,
                  std::vector<std::string> names);

    // Opens nConnections in all and ends when every one has gone.
    void Run(int nConnections);

private:
    struct SConnection {
        std::unique_ptr<CRawClient> pClient;
        std::vector<std::string> chunks;
    };

    void Open();
    // Returns whether the connection is still open.
    bool Act(std::size_t k);
    std::vector<std::string> Plan();
    std::vector<std::string> Exchange();
    std::string Chunk();
    std::string RandomBytes(int nMin, int nMax, bool bPrintable);
    const std::string& AnyName();
    std::size_t Index(std::size_t nCount);
    int Uniform(int nLow, int nHigh);

    int m_nPort;
    std::mt19937_64 m_rng;
    std::vector<std::string> m_login;
    std::vector<std::string> m_names;
    std::vector<SConnection> m_open;
    // The connection that acts next, or none: a random one.
    std::size_t m_nNext = SIZE_MAX;
    int m_nRegistrationsLeft = kRegistrations;
};
