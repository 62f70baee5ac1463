/*
 * Loads libcurl once per process, on the first call to curl() or curlLoadError(). The load
 * resolves every function in QEN_CURL_FUNCTIONS and runs global_init. The outcome is kept for the
 * rest of the process: either the ready table or the error text.
 */
#include "platform/inet/CurlLibrary.h"

#include <mutex>

#include "platform/win/SharedLibrary.h"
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
#define QEN_CURL_SYMBOL(member, function) {#function, reinterpret_cast<void**>(&loaded.api.member)},
  const winstub::LibrarySymbol symbols[] = {QEN_CURL_FUNCTIONS(QEN_CURL_SYMBOL)};
#undef QEN_CURL_SYMBOL
  loaded.error = winstub::loadLibrarySymbols(libraryName(), symbols);
  if (loaded.error.empty() && loaded.api.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    loaded.error = "cannot initialise " + libraryName();
  loaded.ready = loaded.error.empty();
  if (!loaded.ready) OutputDebugStringA(("HTTP is unavailable: " + loaded.error + "\n").c_str());
  return loaded;
}

const Loaded& loaded() {
  // A function-local static, so concurrent first calls load only once, and a library name set
  // after this point is never used.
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
