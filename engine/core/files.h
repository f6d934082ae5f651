#pragma once
// Durable file writes: a file written and synced, a folder's entries synced, and a whole file
// replaced atomically (a reader sees the old text or the new one, never a part).
#include <filesystem>
#include <string>

namespace eng {

// Creates or truncates the file, writes the text and syncs it; false on any failure (errno set).
bool WriteAndSync(const std::filesystem::path& file, const std::string& text);
// Syncs the folder's entries (a rename in it); "" is the current folder.
void SyncDir(const std::filesystem::path& dir);
// Writes "<file>.tmp", syncs it and renames it over the file, then syncs the folder (made when
// missing). False when any step failed; the old file is then untouched.
bool WriteFileAtomically(const std::filesystem::path& file, const std::string& text);

}  // namespace eng
