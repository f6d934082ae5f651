/*
 * Builds a path from prefix, process id and test name, so test processes running side by side get
 * different folders; creating the folder is left to the test.
 */
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace dungeon::fake {

TempFolder::TempFolder(const std::string& prefix) {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  path_ = std::filesystem::temp_directory_path() /
          (prefix + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "outside-a-test"));
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace dungeon::fake
