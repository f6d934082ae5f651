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

int PrefsStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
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
  if (values_.erase(key)) dirty_ = true;
}

void PrefsStore::DeleteAll() {
  values_.clear();
  dirty_ = true;
}

bool MemoryPrefs::Flush() {
  flushed_ = values_;
  dirty_ = false;
  ++flushCount_;
  return true;
}

void MemoryPrefs::SimulateCrash() {
  values_ = flushed_;
  dirty_ = false;
}

std::function<void(const char*)> FilePrefs::flushStepHook;

namespace {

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
  return doc.dump(1);
}

fs::path WithSuffix(const fs::path& p, const char* suffix) { return fs::path(p.string() + suffix); }

}  // namespace

FilePrefs::FilePrefs(fs::path file) : file_(std::move(file)) {
  std::error_code ec;
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  if (!fs::exists(file_, ec)) {
    // A kill between backing up and renaming leaves only the backup.
    if (fs::exists(WithSuffix(file_, ".bak"), ec) && LoadFrom(WithSuffix(file_, ".bak"), true)) {
      LogWarning("Preferences file missing, read its backup: " + file_.string());
      dirty_ = true;
    }
    return;
  }
  if (LoadFrom(file_, true)) return;
  // Keep the broken file aside before anything can overwrite it.
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  fs::path aside = WithSuffix(file_, (".corrupt-" + std::to_string(stamp)).c_str());
  fs::copy_file(file_, aside, fs::copy_options::overwrite_existing, ec);
  LogError("Preferences file unreadable, kept aside as " + aside.string());
  values_.clear();
  if (fs::exists(WithSuffix(file_, ".bak"), ec) && LoadFrom(WithSuffix(file_, ".bak"), true)) {
    LogWarning("Preferences read from backup " + WithSuffix(file_, ".bak").string());
  }
  dirty_ = true;
}

FilePrefs::~FilePrefs() {
  if (dirty_) Flush();
}

bool FilePrefs::LoadFrom(const fs::path& p, bool logErrors) {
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
  auto doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
    if (logErrors) LogError("Preferences file is corrupt: " + p.string());
    return false;
  }
  std::map<std::string, Value> loaded;
  for (auto& [k, v] : doc["values"].items()) {
    if (v.is_number_integer()) {
      auto i = v.get<long long>();
      if (i >= INT32_MIN && i <= INT32_MAX) loaded[k] = static_cast<int>(i);
    } else if (v.is_string()) {
      loaded[k] = v.get<std::string>();
    } else if (logErrors) {
      LogWarning("Preferences value of wrong type skipped: " + k);
    }
  }
  values_ = std::move(loaded);
  return true;
}

bool FilePrefs::Flush() {
  const fs::path tmp = WithSuffix(file_, ".tmp");
  const fs::path bak = WithSuffix(file_, ".bak");
  const fs::path bakTmp = WithSuffix(file_, ".bak.tmp");
  if (!WriteAndSync(tmp, ToText(values_))) {
    LogError("Preferences could not be written: " + tmp.string() + " (" + std::strerror(errno) + ")");
    return false;
  }
  if (flushStepHook) flushStepHook("written");
  std::error_code ec;
  if (fs::exists(file_, ec)) {
    // The backup is a second name of the current file, swapped in atomically.
    fs::remove(bakTmp, ec);
    if (::link(file_.c_str(), bakTmp.c_str()) == 0) {
      fs::rename(bakTmp, bak, ec);
    } else {
      fs::copy_file(file_, bakTmp, fs::copy_options::overwrite_existing, ec);
      if (!ec) fs::rename(bakTmp, bak, ec);
    }
  }
  if (flushStepHook) flushStepHook("backed-up");
  fs::rename(tmp, file_, ec);
  if (ec) {
    LogError("Preferences could not be replaced: " + file_.string() + " (" + ec.message() + ")");
    return false;
  }
  SyncDir(file_.parent_path());
  dirty_ = false;
  ++flushCount_;
  return true;
}

namespace {
std::unique_ptr<PrefsStore>& PrefsSlot() {
  static std::unique_ptr<PrefsStore> store = std::make_unique<MemoryPrefs>();
  return store;
}
}  // namespace

PrefsStore& Prefs() { return *PrefsSlot(); }

void SetPrefs(std::unique_ptr<PrefsStore> store) {
  if (store) PrefsSlot() = std::move(store);
}

fs::path DefaultPrefsFile(const fs::path& dataDir) { return dataDir / "prefs.json"; }

}  // namespace eng
