// Reading a file whole and replacing it safely: the new bytes go to a temporary file of a unique
// name beside the file, which is renamed over it only once written in full. Paths are UTF-8 with
// '\' or '/' separators.
#pragma once

#include <cstddef>
#include <string>

namespace qen {
namespace plat {

enum class FileReadResult { Read, Missing, Unreadable };

// The path as the file system names it, with one kind of separator: how notes name a file.
std::string nativeFilePath(const std::string& path);

// The file's bytes; Missing when nothing is there, Unreadable (with the cause in *error) when
// something is there that cannot be read whole: anything but a regular file (a folder, a pipe, a
// device), or a file of more than `limit` bytes.
FileReadResult readWholeFile(const std::string& path, std::string& bytes, size_t limit, std::string* error = nullptr);

// Replaces the file's content. A symbolic link is followed and its target replaced; an existing
// file keeps its permission bits (a new one gets the default ones); a file without write permission
// is refused, and so is one that cannot be read; a link whose target's folder does not exist is not
// followed, and nothing is made in its place. Temporary files of this process's earlier saves
// that ended without removing theirs (their process is gone) are removed. False with the cause in
// *error when the file was not replaced; it is then as it was.
bool replaceFileContents(const std::string& path, const std::string& bytes, std::string* error = nullptr);

}  // namespace plat
}  // namespace qen
