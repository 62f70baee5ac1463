// "AI File Path Suite": paths as text; the file name is the part after the last separator.
#include "hostsim/suites/FilePathSuite.h"

#include <cstring>
#include <filesystem>

#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AIFilePathSuite>;

FilePathState& paths() { return Host::current().state<FilePathState>(); }

// Null for any handle not made by store or already released; a null handle is never a key, since
// store keys paths by non-null addresses.
std::string* find(FilePathState& state, HostFilePathRef path) {
  auto found = state.live.find(path);
  return found == state.live.end() ? nullptr : found->second.get();
}

// Stores the text into *path: a new path when it is null, else the live path it names.
HostErr store(HostFilePathRef* path, std::string text) {
  // The handle is the address of the heap string the map owns, so it stays valid however the map
  // changes. A non-null *path that names no live path is an invalid call, not a request for a new
  // path.
  FilePathState& state = paths();
  if (!path) return invalidCall(state);
  if (*path) {
    std::string* target = find(state, *path);
    if (!target) return invalidCall(state);
    *target = std::move(text);
    return kHostNoErr;
  }
  auto owned = std::make_unique<std::string>(std::move(text));
  *path = reinterpret_cast<HostFilePathRef>(owned.get());
  state.live.emplace(*path, std::move(owned));
  return kHostNoErr;
}

// Writes text into *out: a new host string when it is null, else the live string it names.
HostErr giveText(HostUnicodeString* out, const std::string& text) {
  Host& host = Host::current();
  if (!out) return invalidCall(paths());
  if (!*out) {
    *out = newHostString(host, text);
    return kHostNoErr;
  }
  return setHostStringText(host, *out, text) ? kHostNoErr : invalidCall(paths());
}

HostErr release(HostFilePathRef path) {
  if (HostErr error = enterEntry(Host::current(), paths(), kSuite, 1)) return error;
  // Releasing an unknown or already released path answers an invalid call, so a second release of
  // the same handle is reported.
  if (!paths().live.erase(path)) return invalidCall(paths());
  return kHostNoErr;
}

int32_t isEmpty(HostFilePathRef path) {
  // The entry answers only a flag, so an injected failure is logged but not returned. Unknown
  // paths read as empty.
  enterEntry(Host::current(), paths(), kSuite, 3);
  const std::string* text = find(paths(), path);
  return !text || text->empty();
}

HostErr makeEmpty(HostFilePathRef* path) {
  if (HostErr error = enterEntry(Host::current(), paths(), kSuite, 4)) return error;
  return store(path, std::string());
}

// Both int32 arguments are ignored; the text is stored as the host string gives it.
HostErr setFromUnicodeString(HostUnicodeString text, int32_t, int32_t, HostFilePathRef* path) {
  Host& host = Host::current();
  if (HostErr error = enterEntry(host, paths(), kSuite, 15)) return error;
  return store(path, hostStringText(host, text));
}

HostErr setFromFileSpec(const HostFileSpec* spec, HostFilePathRef* path) {
  if (HostErr error = enterEntry(Host::current(), paths(), kSuite, 16)) return error;
  if (!spec) return invalidCall(paths());
  // The spec's bytes need no terminating NUL; strnlen stops at the end of the array.
  return store(path, std::string(spec->bytes, strnlen(spec->bytes, sizeof spec->bytes)));
}

HostErr pathText(int entry, HostFilePathRef path, HostUnicodeString* out, bool nameOnly) {
  if (HostErr error = enterEntry(Host::current(), paths(), kSuite, entry)) return error;
  const std::string* text = find(paths(), path);
  if (!text) return invalidCall(paths());
  // Both '/' and '\\' count as separators. For example "C:\\a/b.txt" gives the name "b.txt"; with
  // no separator the name is the whole text.
  const size_t separator = text->find_last_of("/\\");
  return giveText(out, nameOnly && separator != std::string::npos ? text->substr(separator + 1) : *text);
}

// The int32 argument is ignored, here and in getFullPath.
HostErr getFileName(HostFilePathRef path, int32_t, HostUnicodeString* name) { return pathText(17, path, name, true); }

HostErr getFullPath(HostFilePathRef path, int32_t, HostUnicodeString* full) { return pathText(20, path, full, false); }

// The host's answer about the file: whether it exists.
int32_t query(HostFilePathRef path) {
  // Empty or unknown paths answer 0 without touching the file system. The error_code overload
  // turns a failing check into false rather than an exception.
  enterEntry(Host::current(), paths(), kSuite, 28);
  const std::string* text = find(paths(), path);
  std::error_code ignored;
  return text && !text->empty() && std::filesystem::exists(*text, ignored);
}

void install(Host& host) {
  AIFilePathSuite suite;
  suite.Release = &release;
  suite.IsEmpty = &isEmpty;
  suite.MakeEmpty = &makeEmpty;
  suite.SetFromUnicodeString = &setFromUnicodeString;
  suite.SetFromFileSpec = &setFromFileSpec;
  suite.GetFileName = &getFileName;
  suite.GetFullPath = &getFullPath;
  suite.Query = &query;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

// Unlike the suite entries, these helpers neither log nor take injected failures.
std::string filePathText(Host& host, HostFilePathRef path) {
  const std::string* text = find(host.state<FilePathState>(), path);
  return text ? *text : std::string();
}

bool setFilePathText(Host& host, HostFilePathRef path, const std::string& text) {
  // The text is replaced in place, so the handle stays the same.
  std::string* target = find(host.state<FilePathState>(), path);
  if (!target) return false;
  *target = text;
  return true;
}

}  // namespace hostsim
