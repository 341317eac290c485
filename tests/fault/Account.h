/*
 * An account's ID with its password as the client types it.
 */
#pragma once
#include <string>

struct SAccount {
    std::string id;
    std::string password;
};
