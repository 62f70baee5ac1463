// Libraries loaded on first use, so a process that never needs one does not pay for loading it.
#pragma once

#include <cstddef>
#include <string>

namespace winstub {

// A symbol to look up and the function pointer it fills.
struct LibrarySymbol {
  const char* name;
  void** slot;
};

// Opens `library` for the rest of the process (its users may run on any thread) and fills each slot;
// "" when every symbol was found, else the cause.
std::string loadLibrarySymbols(const std::string& library, const LibrarySymbol* symbols, size_t count);

template <size_t N>
std::string loadLibrarySymbols(const std::string& library, const LibrarySymbol (&symbols)[N]) {
  return loadLibrarySymbols(library, symbols, N);
}

}  // namespace winstub
