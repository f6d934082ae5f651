#pragma once
// Stored preferences: int and text values by key, read with a default, written, flushed.
// The file store replaces its file atomically on every flush and keeps the previous copy.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace eng {

// Why a flush failed, in the kinds the player is told apart: something in the way of the file
// (a folder where the file goes, a file where a folder goes), no space left, no permission, a
// read-only place, anything else.
enum class SaveFailure { none, inTheWay, noSpace, noPermission, readOnly, other };
// The kind of a system error number (errno, or an error code's value).
SaveFailure SaveFailureOf(int errorNumber);

class PrefsStore {
 public:
  virtual ~PrefsStore() = default;

  // A key holding the other type reads as the default.
  int GetInt(const std::string& key, int def = 0) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  void SetInt(const std::string& key, int value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes what changed since the last flush; answers false when the write failed (the reason
  // is logged, and kept in LastError in a few words for the player until a flush succeeds).
  virtual bool Flush() = 0;
  const std::string& LastError() const { return lastError_; }
  SaveFailure LastFailure() const { return lastFailure_; }
  bool IsDirty() const { return dirty_; }
  int FlushCount() const { return flushCount_; }

  using Value = std::variant<int, std::string>;
  const std::map<std::string, Value>& Values() const { return values_; }

 protected:
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  int flushCount_ = 0;
  std::string lastError_;
  SaveFailure lastFailure_ = SaveFailure::none;
};

// In memory, for tests: SimulateCrash drops what was not flushed.
class MemoryPrefs : public PrefsStore {
 public:
  bool Flush() override;
  void SimulateCrash();
  // Every flush fails with this reason while it is not empty, as a full disk would.
  void SetFailure(std::string why, SaveFailure kind = SaveFailure::other) {
    failure_ = std::move(why);
    failureKind_ = kind;
  }

 private:
  std::map<std::string, Value> flushed_;
  std::string failure_;
  SaveFailure failureKind_ = SaveFailure::other;
};

// The file operations of the store, one call each. Tests hand the store a layer that fails or
// stops the process before a chosen operation; the default layer works on the disk.
class PrefsFileOps {
 public:
  virtual ~PrefsFileOps() = default;
  // Each answers false on failure, with errno (or the error code) set.
  virtual bool WriteAndSync(const std::filesystem::path& file, const std::string& text);
  virtual bool Link(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual bool Copy(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
  virtual bool Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);
  virtual void Remove(const std::filesystem::path& file);
  virtual void SyncDir(const std::filesystem::path& dir);
};

class FilePrefs : public PrefsStore {
 public:
  // Loads the file, falling back to its backup; never throws.
  explicit FilePrefs(std::filesystem::path file, std::shared_ptr<PrefsFileOps> ops = nullptr);
  ~FilePrefs() override;
  bool Flush() override;
  const std::filesystem::path& File() const { return file_; }
  // Tests: forget pending writes, as a killed process would.
  void SimulateKill() { dirty_ = false; }

  // Test hook, called between the steps of a flush ("written", "backed-up");
  // a test may throw from it to stand for a kill at that moment.
  static std::function<void(const char* step)> flushStepHook;

 private:
  bool LoadFrom(const std::filesystem::path& p, bool logErrors);
  std::filesystem::path file_;
  std::shared_ptr<PrefsFileOps> ops_;
  // The file under the store's name holds a whole copy (the one loaded or last written); only
  // then may a flush make it the backup.
  bool mainGood_ = false;
};

// The process-wide store. Until SetPrefs is called it is an in-memory store.
PrefsStore& Prefs();
void SetPrefs(std::unique_ptr<PrefsStore> store);
// Where the stored preferences live: --data-dir, or the user's data folder.
std::filesystem::path DefaultPrefsFile(const std::filesystem::path& dataDir);

}  // namespace eng
