// Records that handles still hold when the plug-in is shut down are kept on purpose: the leak check
// is paused while a KeptRecords lives. Without LeakSanitizer it does nothing.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define QEN_TEST_HAS_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QEN_TEST_HAS_LSAN 1
#endif
#endif

#ifdef QEN_TEST_HAS_LSAN
// Declared weak so a program linked without the sanitizer's runtime still links.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));
#endif

namespace testsupport {

class KeptRecords {
 public:
#ifdef QEN_TEST_HAS_LSAN
  KeptRecords() {
    if (&__lsan_disable) __lsan_disable();
  }
  ~KeptRecords() {
    if (&__lsan_enable) __lsan_enable();
  }
#else
  // User-provided, so that a KeptRecords is not an unused variable here either.
  KeptRecords() {}
  ~KeptRecords() {}
#endif
  KeptRecords(const KeptRecords&) = delete;
  KeptRecords& operator=(const KeptRecords&) = delete;
};

}  // namespace testsupport
