// Records that handles still hold when the plug-in is shut down are kept on purpose: the leak check
// is paused while a KeptRecords lives.
#pragma once

#if defined(__has_include)
#if __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QEN_TEST_HAS_LSAN 1
#endif
#endif

namespace testsupport {

class KeptRecords {
 public:
#ifdef QEN_TEST_HAS_LSAN
  KeptRecords() { __lsan_disable(); }
  ~KeptRecords() { __lsan_enable(); }
#endif
  KeptRecords(const KeptRecords&) = delete;
  KeptRecords& operator=(const KeptRecords&) = delete;
};

}  // namespace testsupport
