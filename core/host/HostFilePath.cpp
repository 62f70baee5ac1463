/*
 * Wraps the host's file-path suite behind HostFilePath. Each operation looks the suite up on the
 * spot and answers a neutral value when it is missing. The owned handle goes back through
 * disposeHostFilePath. fromHostString, fileName and fullPath throw through ai::check; the others
 * report through QEN_HOST_CALL and keep whatever the host left in the holder.
 */
#include "core/host/HostFilePath.h"

#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"

namespace qen {
namespace aip {

namespace {

const AIFilePathSuite* suite() { return hostSuite<AIFilePathSuite>(); }

// Entries 17 and 20: a text of the path into a new host string.
HostString pathText(HostErr (*AIFilePathSuite::*entry)(HostFilePathRef, int32_t, HostUnicodeString*),
                    HostFilePathRef path, int32_t flag) {
  HostString text;
  // text.out() empties the new holder and hands its variable to the host to fill; a failed call
  // throws instead of returning a half-made string.
  if (const AIFilePathSuite* paths = suite()) ai::check((paths->*entry)(path, flag, text.out()));
  return text;
}

}  // namespace

void disposeHostFilePath(HostFilePathRef path) {
  // Reads the table already held rather than going through hostSuite, so a path given back after
  // the table is cleared is left alone.
  if (const auto* paths = static_cast<const AIFilePathSuite*>(suitePointer<AIFilePathSuite>().table))
    QEN_HOST_CALL(paths, Release, path);
}

HostFilePath HostFilePath::fromFileSpec(const HostFileSpec& spec) {
  HostFilePath made;
  if (const AIFilePathSuite* paths = suite()) QEN_HOST_CALL(paths, SetFromFileSpec, &spec, made.handle_.address());
  return made;
}

HostFilePath HostFilePath::fromHostString(const HostString& text, int32_t flagA, int32_t flagB) {
  HostFilePath made;
  if (const AIFilePathSuite* paths = suite())
    ai::check(paths->SetFromUnicodeString(text.handle(), flagA, flagB, made.handle_.address()));
  return made;
}

void HostFilePath::makeEmpty() {
  if (const AIFilePathSuite* paths = suite()) QEN_HOST_CALL(paths, MakeEmpty, handle_.address());
}

bool HostFilePath::isEmpty() const {
  const AIFilePathSuite* paths = suite();
  return !paths || paths->IsEmpty(handle()) != 0;
}

HostString HostFilePath::fileName(int32_t flag) const {
  return pathText(&AIFilePathSuite::GetFileName, handle(), flag);
}

HostString HostFilePath::fullPath(int32_t flag) const {
  return pathText(&AIFilePathSuite::GetFullPath, handle(), flag);
}

int32_t HostFilePath::pathFlag() const {
  const AIFilePathSuite* paths = suite();
  return paths ? paths->Query(handle()) : 0;
}

void HostFilePath::release() { handle_.reset(); }

}  // namespace aip
}  // namespace qen
