// An output stream whose text goes to the debugger output.
#pragma once

#include <ostream>
#include <sstream>

namespace qen {
namespace utils {

// Hands the text inserted since the last sync to OutputDebugStringA on every sync, and what is left
// once more when destroyed.
class __WinDebugBuf : public std::basic_stringbuf<char> {
 public:
  __WinDebugBuf() : std::basic_stringbuf<char>(std::ios_base::in | std::ios_base::out) {}
  ~__WinDebugBuf() override;

 protected:
  int sync() override;

 private:
  void emit();
};

// Owns its buffer.
class __WinDebugOStream : public std::basic_ostream<char> {
 public:
  __WinDebugOStream();
  ~__WinDebugOStream() override;
};

// The process-wide debug stream; unitbuf is set, so every insertion reaches the debugger at once.
extern __WinDebugOStream debugStream;

}  // namespace utils
}  // namespace qen
