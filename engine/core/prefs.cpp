/*
 * Keeps preferences in a map in memory and writes the whole map out on Flush, to a second map in
 * MemoryPrefs or to a JSON file in FilePrefs. FilePrefs reads once, in its constructor, from the
 * file or else from its backup, and flushes in its destructor if changes are left. mainGood_ ties
 * loading to saving: a file becomes the backup only if it was read whole or written by an earlier
 * flush. Every file step of a flush that replaces data goes through ops_.
 */
#include "engine/core/prefs.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;

// Takes errno values; on POSIX the error codes of a failed rename carry the same numbers, so Flush
// uses this for both.
SaveFailure SaveFailureOf(int errorNumber) {
  switch (errorNumber) {
    case 0:
      return SaveFailure::none;
    case EISDIR:
    case ENOTDIR:
    case EEXIST:
    case ENOTEMPTY:
      return SaveFailure::inTheWay;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return SaveFailure::noSpace;
    case EACCES:
    case EPERM:
      return SaveFailure::noPermission;
    case EROFS:
      return SaveFailure::readOnly;
    default:
      return SaveFailure::other;
  }
}

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A value of the other type counts as missing. If the file holds 3000000000, LoadFrom keeps it
  // as text, so GetInt answers def and GetString answers "3000000000".
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return def;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void PrefsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void PrefsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void PrefsStore::DeleteKey(const std::string& key) {
  // Deleting a key that is not there leaves the store as it was and causes no write.
  if (values_.erase(key)) dirty_ = true;
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool MemoryPrefs::Flush() {
  // A set failure text makes the flush fail. flushed_ and dirty_ stay as they are, so the changes
  // are still pending for a later flush.
  if (!failure_.empty()) {
    lastError_ = failure_;
    lastFailure_ = failureKind_;
    LogError("Preferences could not be written: " + failure_);
    return false;
  }
  lastError_.clear();
  lastFailure_ = SaveFailure::none;
  flushed_ = values_;
  dirty_ = false;
  ++flushCount_;
  return true;
}

void MemoryPrefs::SimulateCrash() {
  // Drops everything set since the last successful flush, as a restart without saving would.
  values_ = flushed_;
  dirty_ = false;
}

// Flush calls this between its file steps, with "written" once the temporary file is synced and
// "backed-up" just before the final rename.
std::function<void(const char*)> FilePrefs::flushStepHook;

namespace {

// The map is sorted by key, so equal values give equal text. What is not an int must be a string
// here, or std::get throws.
std::string ToText(const std::map<std::string, PrefsStore::Value>& values) {
  nlohmann::ordered_json values_json = nlohmann::ordered_json::object();
  for (auto& [k, v] : values) {
    if (auto* i = std::get_if<int>(&v))
      values_json[k] = *i;
    else
      values_json[k] = std::get<std::string>(v);
  }
  nlohmann::ordered_json doc;
  doc["format"] = "dungeon-prefs";
  doc["version"] = 1;
  doc["values"] = std::move(values_json);
  // A text that is no UTF-8 is written with its bad bytes replaced, never thrown on.
  return doc.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

fs::path WithSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

}  // namespace

bool PrefsFileOps::WriteAndSync(const fs::path& file, const std::string& text) { return eng::WriteAndSync(file, text); }

// A hard link cannot replace an existing name, which is why Flush removes the target first.
bool PrefsFileOps::Link(const fs::path& from, const fs::path& to) { return ::link(from.c_str(), to.c_str()) == 0; }

bool PrefsFileOps::Copy(const fs::path& from, const fs::path& to, std::error_code& ec) {
  return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

bool PrefsFileOps::Rename(const fs::path& from, const fs::path& to, std::error_code& ec) {
  fs::rename(from, to, ec);
  return !ec;
}

void PrefsFileOps::Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

void PrefsFileOps::SyncDir(const fs::path& dir) { eng::SyncDir(dir); }

FilePrefs::FilePrefs(fs::path file, std::shared_ptr<PrefsFileOps> ops)
    : file_(std::move(file)), ops_(ops ? std::move(ops) : std::make_shared<PrefsFileOps>()) {
  std::error_code ec;
  const fs::path bak = WithSuffix(file_, ".bak");
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  if (!fs::exists(file_, ec)) {
    // A kill between backing up and renaming leaves only the backup.
    if (fs::exists(bak, ec) && LoadFrom(bak, true)) {
      LogWarning("Preferences file missing, read its backup: " + file_.string());
      // Marks the store as changed so that the next flush creates the missing file again.
      // mainGood_ stays false, as there is no main file to back up.
      dirty_ = true;
    }
    return;
  }
  if (LoadFrom(file_, true)) {
    mainGood_ = true;
    return;
  }
  // Keep the broken file aside before anything can overwrite it. The backup stays as it is:
  // the next flush puts a whole file under the store's name without backing up the broken one.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  // The stamp counts whole seconds, so a second copy made within the same second replaces the
  // first.
  fs::path aside = WithSuffix(file_, (".corrupt-" + std::to_string(stamp)).c_str());
  if (fs::is_regular_file(file_, ec) && fs::copy_file(file_, aside, fs::copy_options::overwrite_existing, ec) && !ec)
    LogError("Preferences file unreadable, kept aside as " + aside.string());
  else
    LogError("Preferences file unreadable and could not be kept aside: " + file_.string() + " (" +
             (ec ? ec.message() : std::string("not a regular file")) + ")");
  values_.clear();
  if (fs::exists(bak, ec) && LoadFrom(bak, true)) LogWarning("Preferences read from backup " + bak.string());
  // Set whether or not the backup could be read, so the next flush puts a readable file in place
  // of the broken one.
  dirty_ = true;
}

FilePrefs::~FilePrefs() {
  // The result is dropped here; a failure still shows in the log.
  if (dirty_) Flush();
}

// Reads into a separate map and moves it into values_ at the very end, so a false answer leaves
// the current values as they were.
bool FilePrefs::LoadFrom(const fs::path& p, bool logErrors) {
  std::error_code ec;
  if (!fs::is_regular_file(p, ec)) {
    if (logErrors) LogError("Preferences file is not a regular file: " + p.string());
    return false;
  }
  std::ifstream in(p, std::ios::binary);
  if (!in) {
    if (logErrors) LogError("Preferences file cannot be opened: " + p.string());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  if (text.empty()) {
    if (logErrors) LogError("Preferences file is empty: " + p.string());
    return false;
  }
  // With exceptions switched off, broken text comes back as a discarded value, which the next
  // check catches.
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    if (logErrors) LogError("Preferences file is corrupt: " + p.string());
    return false;
  }
  std::map<std::string, Value> loaded;
  for (auto& [k, v] : doc["values"].items()) {
    if (v.is_string()) {
      loaded[k] = v.get<std::string>();
      continue;
    }
    // The parser stores whole numbers without a minus sign as unsigned, so each kind is compared
    // in its own type. 2147483647 fits and 2147483648 does not; -2147483648 passes through the
    // signed branch. 1.0 is no integer to the parser and is kept as text.
    bool fits = v.is_number_integer() && (v.is_number_unsigned() ? v.get<unsigned long long>() <= INT32_MAX
                                                                 : v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX);
    if (fits) {
      loaded[k] = v.get<int>();
      continue;
    }
    // Nothing is turned into another number: the value is kept as its text, which the
    // reader of the key then refuses (and keeps aside) with its own range.
    std::string shown = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (logErrors) LogWarning("Preferences value of " + k + " is no 32-bit integer or text, kept as the text " + shown);
    loaded[k] = shown;
  }
  values_ = std::move(loaded);
  return true;
}

bool FilePrefs::Flush() {
  const fs::path tmp = WithSuffix(file_, ".tmp");
  const fs::path bak = WithSuffix(file_, ".bak");
  const fs::path bakTmp = WithSuffix(file_, ".bak.tmp");
  // Records the failure for the caller, logs it and answers false, so that each failing step can
  // return it directly.
  auto fail = [&](const fs::path& where, std::string why, int errorNumber) {
    lastError_ = why;
    lastFailure_ = SaveFailureOf(errorNumber);
    LogError("Preferences could not be written: " + where.string() + " (" + why + ")");
    return false;
  };
  std::error_code ec;
  // A data folder removed while the game runs is made again.
  if (!file_.parent_path().empty() && !fs::exists(file_.parent_path(), ec)) fs::create_directories(file_.parent_path(), ec);
  if (!ops_->WriteAndSync(tmp, ToText(values_))) {
    // Saved before Remove, whose own file calls may overwrite errno.
    int errorNumber = errno;
    std::string why = std::strerror(errorNumber);
    ops_->Remove(tmp);
    return fail(tmp, why, errorNumber);
  }
  if (flushStepHook) flushStepHook("written");
  if (mainGood_) {
    // The backup is a second name of the current whole file, swapped in atomically. A file
    // that did not read back whole never becomes the backup: the good one stays.
    ops_->Remove(bakTmp);
    // The copy is for file systems that refuse hard links. If both fail, the flush goes on and the
    // previous backup stays. With a link, .bak keeps the old contents, because the later rename
    // moves only the main name to the new file.
    bool linked = ops_->Link(file_, bakTmp) || ops_->Copy(file_, bakTmp, ec);
    if (linked && !ops_->Rename(bakTmp, bak, ec)) ops_->Remove(bakTmp);
  }
  if (flushStepHook) flushStepHook("backed-up");
  // Until this rename the old file stands under its name. If it fails, dirty_ is still set, and
  // the destructor tries once more.
  if (!ops_->Rename(tmp, file_, ec)) {
    ops_->Remove(tmp);
    return fail(file_, ec.message(), ec.value());
  }
  // Comes after the rename, since it is the folder's changed entry that has to reach the disk.
  ops_->SyncDir(file_.parent_path());
  // The file under the main name is now whole, so the next flush may back it up, even if loading
  // had failed.
  mainGood_ = true;
  dirty_ = false;
  lastError_.clear();
  lastFailure_ = SaveFailure::none;
  ++flushCount_;
  return true;
}

namespace {
std::unique_ptr<PrefsStore>& PrefsSlot() {
  // Starts with a store in memory, so Prefs() has something to answer before SetPrefs is called.
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefs>();
  return store;
}
}  // namespace

PrefsStore& Prefs() { return *PrefsSlot(); }

void SetPrefs(std::unique_ptr<PrefsStore> store) {
  // Null is ignored, which keeps the slot filled. A new store destroys the old one, so references
  // taken earlier from Prefs() must not be used afterwards.
  if (store) PrefsSlot() = std::move(store);
}

fs::path DefaultPrefsFile(const fs::path& dataDir) { return dataDir / "prefs.json"; }

}  // namespace eng
