/*
 * Defines the pointer variable of every listed host suite, plus the basic suite's, each starting
 * null.
 */
#include "core/host/SuitePointers.h"

namespace qen {
namespace aip {

#define QEN_DEFINE_SUITE_POINTER(Type, Name, Version) SuitePointer<Type> s##Type;
QEN_HOST_SUITES(QEN_DEFINE_SUITE_POINTER)
#undef QEN_DEFINE_SUITE_POINTER

SuitePointer<SPBasicSuite> sSPBasicSuite;

}  // namespace aip
}  // namespace qen
