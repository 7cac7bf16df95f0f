/*
 * Gives a test its own temporary folder for translation files, created with the object and deleted
 * with it.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace vt::test {

// A folder of translation files made for one test, removed after it.
class LanguageFolder {
 public:
  // Build it inside a running test, since current_test_info() is null elsewhere. Process id and
  // test name keep parallel runs apart.
  LanguageFolder()
      : path_(std::filesystem::temp_directory_path() /
              ("vt-lang-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    // Clears anything left under the same name.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~LanguageFolder() { std::filesystem::remove_all(path_); }
  // A copy would delete the folder while the other object still uses it.
  LanguageFolder(const LanguageFolder&) = delete;
  LanguageFolder& operator=(const LanguageFolder&) = delete;

  void write(const std::string& code, const std::string& toml) const {
    std::ofstream(path_ / (code + ".toml"), std::ios::binary) << toml;
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vt::test
