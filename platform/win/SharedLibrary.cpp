/*
 * Opens a shared library with dlopen and fills caller-supplied slots with its named symbols,
 * reporting the first failure as text.
 */
#include "platform/win/SharedLibrary.h"

#include <dlfcn.h>

namespace winstub {

std::string loadLibrarySymbols(const std::string& library, const LibrarySymbol* symbols, size_t count) {
  void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    return "cannot load " + library + ": " + (why ? why : "unknown error");
  }
  for (size_t i = 0; i < count; ++i) {
    *symbols[i].slot = dlsym(handle, symbols[i].name);
    // Stops at the first missing symbol; earlier slots stay filled and the library stays open.
    if (!*symbols[i].slot) return library + " has no " + symbols[i].name;
  }
  return std::string();
}

}  // namespace winstub
