#pragma once
#include <string>

// The current user's data folder, without a trailing separator; false when there is none.
// `Profile` keeps its files in "brindlewick" under it.
bool GetAppDataFolder(std::string& out);
