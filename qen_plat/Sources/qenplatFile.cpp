#include "qen_plat/Sources/qenplatFile.h"

#include <memory>
#include <vector>

#include "platform/win/WinFile.h"
#include "platform/win/WinShell.h"
#include "qen_plat/Sources/qenplatString.h"

namespace qen {
namespace plat {

namespace {

// The current user's SID as text; "" when the token cannot be read.
std::string currentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  std::string sid;
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  if (size > 0) {
    std::vector<char> buffer(size, 0);
    LPWSTR text = nullptr;
    if (GetTokenInformation(token, TokenUser, buffer.data(), size, &size) &&
        ConvertSidToStringSidW(reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid, &text)) {
      sid = utils::utf16ToUtf8(text);
      LocalFree(text);
    }
  }
  CloseHandle(token);
  return sid;
}

// One access rule for a principal from its read, write and execute bits.
std::string accessRule(uint32_t bits, const std::string& who) {
  if (bits == 7) return "(A;OICI;GA;;;" + who + ")";
  if (bits == 0) return "(D;OICI;GA;;;" + who + ")";
  std::string rights;
  if (bits & 4) rights += "GR";
  if (bits & 2) rights += "GW";
  if (bits & 1) rights += "GX";
  return "(A;OICI;" + rights + ";;;" + who + ")";
}

FILE* openText(const std::string& path, const char16_t* mode) {
  return _wfsopen(utils::utf8ToUtf16(path).c_str(), mode, _SH_DENYNO);
}

// What is at the path, with trailing '\' ignored; false when nothing is there.
bool statPath(const std::string& path, struct _stat& status) {
  std::u16string wide = utils::utf8ToUtf16(path);
  while (wide.size() >= 2 && wide.back() == u'\\') wide.pop_back();
  return _wstat(wide.c_str(), &status) == 0;
}

}  // namespace

std::string appDataPath(const std::string& name, bool create) {
  WCHAR base[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, base);
  // Without a base folder the path would be relative to wherever the process runs.
  if (!base[0]) return {};
  const std::string path = utils::utf16ToUtf8(base) + "\\" + name;
  if (create) createFolder(path, kAppDataFolderPermissions);
  return path;
}

bool fileExists(const std::string& path) {
  struct _stat status;
  return statPath(path, status);
}

bool folderExists(const std::string& path) {
  struct _stat status;
  return statPath(path, status) && (status.st_mode & _S_IFMT) == _S_IFDIR;
}

std::string folderSecurityText(uint32_t permissions, const std::string& userSid) {
  return "D:" + accessRule((permissions >> 6) & 7, userSid) + accessRule((permissions >> 3) & 7, "BA") +
         accessRule(permissions & 7, "SY");
}

bool createFolder(const std::string& path, uint32_t permissions) {
  const std::u16string rules = utils::utf8ToUtf16(folderSecurityText(permissions, currentUserSid()));
  SECURITY_ATTRIBUTES attributes{sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  // A text the system refuses (no SID) leaves the folder with the default security.
  ConvertStringSecurityDescriptorToSecurityDescriptorW(rules.c_str(), SDDL_REVISION_1, &attributes.lpSecurityDescriptor,
                                                       nullptr);
  const BOOL created = CreateDirectoryW(utils::utf8ToUtf16(path).c_str(), &attributes);
  LocalFree(attributes.lpSecurityDescriptor);
  return created != FALSE;
}

std::string readTextFile(const std::string& path) {
  FILE* file = openText(path, u"r");
  if (!file) return {};
  std::string text, line;
  int c;
  bool pending = false;  // a line has begun
  while ((c = std::getc(file)) != EOF) {
    pending = true;
    if (c != '\n') {
      if (c != '\r') line += static_cast<char>(c);
      continue;
    }
    text += line + "\r\n";
    line.clear();
    pending = false;
  }
  if (pending) text += line + "\r\n";
  std::fclose(file);
  return text;
}

bool writeTextFile(const std::string& path, const std::string& text) {
  FILE* file = openText(path, u"w");
  if (!file) return false;
  // Text mode adds the CR of every line end, so one already there is dropped.
  const std::string lines = utils::replaceAll(text, "\r\n", "\n");
  bool written = std::fwrite(lines.data(), 1, lines.size(), file) == lines.size();
  written = std::fflush(file) == 0 && written;
  return std::fclose(file) == 0 && written;
}

}  // namespace plat

namespace core {
namespace {
// The path without surrounding white space and trailing '\' or '/'.
std::string barePath(const std::string& path) {
  std::string trimmed = utils::trim(path);
  while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  return trimmed;
}
}  // namespace

bool pathExists(const std::string& path) { return plat::fileExists(barePath(path)); }

bool folderExists(const std::string& path) { return plat::folderExists(barePath(path)); }
}  // namespace core
}  // namespace qen
