#include "platform/inet/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

#include "platform/win/WinDebug.h"

namespace inet {

namespace {

std::string& libraryName() {
  static std::string name = "libcurl.so.4";
  return name;
}

struct Loaded {
  CurlApi api;
  bool ready = false;
  std::string error;
};

Loaded load() {
  Loaded loaded;
  void* library = dlopen(libraryName().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = dlerror();
    loaded.error = "cannot load " + libraryName() + ": " + (why ? why : "unknown error");
  }
  // The library stays loaded for the rest of the process: transfers may run on any thread.
#define QEN_CURL_RESOLVE(member, function) \
  if (library && loaded.error.empty()) { \
    loaded.api.member = reinterpret_cast<decltype(&::function)>(dlsym(library, #function)); \
    if (!loaded.api.member) loaded.error = libraryName() + " has no " #function; \
  }
  QEN_CURL_FUNCTIONS(QEN_CURL_RESOLVE)
#undef QEN_CURL_RESOLVE
  if (loaded.error.empty() && loaded.api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    loaded.error = "cannot initialise " + libraryName();
  loaded.ready = loaded.error.empty();
  if (!loaded.ready) OutputDebugStringA(("HTTP is unavailable: " + loaded.error + "\n").c_str());
  return loaded;
}

const Loaded& loaded() {
  static const Loaded instance = load();
  return instance;
}

}  // namespace

const CurlApi* curl() { return loaded().ready ? &loaded().api : nullptr; }

std::string curlLoadError() { return loaded().error; }

}  // namespace inet

namespace winstub {
void setCurlLibraryName(const std::string& name) { inet::libraryName() = name; }
}  // namespace winstub
