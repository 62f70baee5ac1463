// Files and folders under the user's local application-data folder. Paths are UTF-8 with '\'
// separators.
#pragma once

#include <cstdint>
#include <string>

namespace qen {
namespace plat {

// Permission word: read/write/execute triplets for the current user (0x1C0), built-in
// Administrators (0x038) and the local system (0x007).
constexpr uint32_t kAppDataFolderPermissions = 0x1F8;

// The local application-data folder, '\' and the name; created first (with
// kAppDataFolderPermissions, parents must exist) when create is set. "" when there is no such folder.
std::string appDataPath(const std::string& name, bool create);
// Whether a file or folder is there; trailing '\' are ignored.
bool fileExists(const std::string& path);
// Whether a folder is there (a file does not count); trailing '\' are ignored.
bool folderExists(const std::string& path);
// True when the folder was created; an existing folder or a missing parent gives false.
bool createFolder(const std::string& path, uint32_t permissions);
// The SDDL text of the access rules createFolder applies for a permission word and the user's SID.
std::string folderSecurityText(uint32_t permissions, const std::string& userSid);
// The text with every line ended by CR LF; "" when the file cannot be opened.
std::string readTextFile(const std::string& path);
// Writes the text with CR LF line ends (LF and CR LF both become CR LF); true when the whole text
// reached the file and it was closed without error.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace plat

namespace core {
using plat::appDataPath;
using plat::createFolder;
// fileExists of the path without surrounding white space and trailing '\' or '/'.
bool pathExists(const std::string& path);
// folderExists of the path trimmed the same way.
bool folderExists(const std::string& path);
}  // namespace core
}  // namespace qen
