// One plug-in-wide pointer variable per host suite, and the one way framework code reaches a suite
// (whose calls' results go through core/host/HostCall.h).
#pragma once

#include "core/host/HostCall.h"
#include "platform/host/SPBasicSuite.h"
#include "platform/host/SuiteList.h"

namespace qen {
namespace aip {

// Receives the host's function table of one suite; null until first acquired.
template <class T>
struct SuitePointer {
  const void* table = nullptr;
};

#define QEN_DECLARE_SUITE_POINTER(Type, Name, Version) extern SuitePointer<Type> s##Type;
QEN_HOST_SUITES(QEN_DECLARE_SUITE_POINTER)
#undef QEN_DECLARE_SUITE_POINTER

// The host's basic suite, stored by the entry point from every message record. Never acquired.
extern SuitePointer<SPBasicSuite> sSPBasicSuite;

template <class T>
SuitePointer<T>& suitePointer();

#define QEN_SUITE_POINTER_ACCESSOR(Type, Name, Version) \
  template <> \
  inline SuitePointer<Type>& suitePointer<Type>() { \
    return s##Type; \
  }
QEN_HOST_SUITES(QEN_SUITE_POINTER_ACCESSOR)
QEN_SUITE_POINTER_ACCESSOR(SPBasicSuite, "SP Basic Suite", 4)
#undef QEN_SUITE_POINTER_ACCESSOR

// The use-site rule: a null pointer variable is acquired through a new Suite before use.
void acquireAtUseSite(const char* name, int32_t version, const void** pointer);

inline const SPBasicSuite* basicSuite() { return static_cast<const SPBasicSuite*>(sSPBasicSuite.table); }

// The host's table of suite T, acquired on first use; null when the host does not provide it, in
// which case the caller fails its operation cleanly.
template <class T>
const T* hostSuite() {
  SuitePointer<T>& pointer = suitePointer<T>();
  if (!pointer.table) acquireAtUseSite(HostSuiteTraits<T>::name, HostSuiteTraits<T>::version, &pointer.table);
  return static_cast<const T*>(pointer.table);
}

}  // namespace aip
}  // namespace qen
