#pragma once
// What each system says when it knows no user data folder (UserDataFolder
// returned an empty path); the rest of UserDataFolder.h is shared.

/// Why there is no user data folder, in English for standard error.
const char* UnknownUserDataFolderReason();
