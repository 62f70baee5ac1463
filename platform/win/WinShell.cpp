/*
 * Finds the local application-data folder from the environment, creates it when missing and
 * returns it as UTF-16 in the caller's MAX_PATH buffer. An absolute XDG_DATA_HOME wins over HOME,
 * and relative values are ignored.
 */
#include "platform/win/WinShell.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/win/WinFile.h"
#include "platform/win/WinNls.h"

HRESULT SHGetFolderPathW(HWND, int folder, HANDLE, DWORD, LPWSTR path) {
  if (!path) return E_INVALIDARG;
  // Emptied first, so every failure below leaves an empty string.
  path[0] = 0;
  if (folder != CSIDL_LOCAL_APPDATA) return E_INVALIDARG;
  std::string base;
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data && data[0] == '/')
    base = data;
  else if (home && home[0] == '/')
    base = std::string(home) + "/.local/share";
  else
    return E_FAIL;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // The folder always exists on Windows; here it is made (owner-only, as XDG asks) when missing.
  std::error_code error;
  // create_directories also makes missing parents, but only the last level is set to owner-only.
  if (!std::filesystem::is_directory(base, error)) {
    std::filesystem::create_directories(base, error);
    if (error) return E_FAIL;
    std::filesystem::permissions(base, std::filesystem::perms::owner_all, error);
  }
  const int units = MultiByteToWideChar(CP_UTF8, 0, base.c_str(), -1, path, MAX_PATH);
  if (units == 0) {
    path[0] = 0;
    return E_FAIL;
  }
  return S_OK;
}
