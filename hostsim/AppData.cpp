/*
 * Points XDG_DATA_HOME at an application-data folder while the object lives: construction saves
 * the earlier value, makes a fresh temporary folder and points the variable there, use switches to
 * a given folder, and destruction restores or unsets the variable and deletes the temporary
 * folder.
 */
#include "hostsim/AppData.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace hostsim {

namespace {
// The variable the system's application-data folder comes from (WinShell.h).
constexpr char kVariable[] = "XDG_DATA_HOME";
}  // namespace

AppDataFolder::AppDataFolder() {
  if (const char* previous = std::getenv(kVariable)) previous_ = previous;
  std::error_code error;
  std::string pattern = (std::filesystem::temp_directory_path(error) / "hostsim-appdata-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp replaces XXXXXX in place, so it needs this writable NUL-ended copy; when it fails
  // temporary_ stays empty and the variable is left untouched.
  if (!error && ::mkdtemp(name.data())) temporary_ = name.data();
  current_ = temporary_;
  if (!current_.empty()) ::setenv(kVariable, current_.c_str(), 1);
}

AppDataFolder::~AppDataFolder() {
  if (previous_)
    ::setenv(kVariable, previous_->c_str(), 1);
  else
    ::unsetenv(kVariable);
  removeTemporary();
}

void AppDataFolder::removeTemporary() {
  std::error_code error;
  if (!temporary_.empty()) std::filesystem::remove_all(temporary_, error);
  temporary_.clear();
}

void AppDataFolder::use(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  current_ = std::filesystem::absolute(folder, error).string();
  ::setenv(kVariable, current_.c_str(), 1);
}

}  // namespace hostsim
