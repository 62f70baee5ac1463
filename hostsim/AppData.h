// The user's local application-data folder as the in-memory host's system has it: a fresh
// temporary folder for each host (removed with it) unless the host is given a folder of its own.
#pragma once

#include <optional>
#include <string>

namespace hostsim {

class AppDataFolder {
 public:
  // Makes the temporary folder and points the system at it.
  AppDataFolder();
  // Points the system back where it was and removes the temporary folder.
  ~AppDataFolder();
  AppDataFolder(const AppDataFolder&) = delete;
  AppDataFolder& operator=(const AppDataFolder&) = delete;

  // Points the system at this folder instead (made when missing); the temporary one is left unused.
  void use(const std::string& folder);
  const std::string& path() const { return current_; }
  // Removes the temporary folder now, for a run that ends without destructors.
  void removeTemporary();

 private:
  std::string temporary_;
  std::string current_;
  std::optional<std::string> previous_;
};

}  // namespace hostsim
