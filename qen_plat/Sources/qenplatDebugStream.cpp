/*
 * Collects inserted text in a string buffer. On each sync, and once more at destruction, it passes
 * that text to OutputDebugStringA and clears it; the stream owns the buffer and deletes it.
 */
#include "qen_plat/Sources/qenplatDebugStream.h"

#include "platform/win/WinDebug.h"

namespace qen {
namespace utils {

__WinDebugBuf::~__WinDebugBuf() { emit(); }

int __WinDebugBuf::sync() {
  emit();
  return 0;
}

void __WinDebugBuf::emit() {
  OutputDebugStringA(str().c_str());
  str(std::string());
}

__WinDebugOStream::__WinDebugOStream() : std::basic_ostream<char>(new __WinDebugBuf) { setf(std::ios_base::unitbuf); }

__WinDebugOStream::~__WinDebugOStream() { delete rdbuf(); }  // the buffer the constructor made

__WinDebugOStream debugStream;

}  // namespace utils
}  // namespace qen
