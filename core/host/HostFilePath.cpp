#include "core/host/HostFilePath.h"

#include <utility>

#include "core/host/SuitePointers.h"
#include "core/host/aiError.h"

namespace qen {
namespace aip {

namespace {

const AIFilePathSuite* suite() { return hostSuite<AIFilePathSuite>(); }

void check(HostErr error) {
  if (error != kHostNoErr) throw ai::Error(error);
}

// Entries 17 and 20: a text of the path into a new host string.
HostString pathText(HostErr (*AIFilePathSuite::*entry)(HostFilePathRef, int32_t, HostUnicodeString*),
                    HostFilePathRef path, int32_t flag) {
  HostString text;
  if (const AIFilePathSuite* paths = suite()) check((paths->*entry)(path, flag, text.out()));
  return text;
}

}  // namespace

HostFilePath::HostFilePath() = default;

HostFilePath::~HostFilePath() { release(); }

HostFilePath::HostFilePath(HostFilePath&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

HostFilePath& HostFilePath::operator=(HostFilePath&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

HostFilePath HostFilePath::fromFileSpec(const HostFileSpec& spec) {
  HostFilePath made;
  if (const AIFilePathSuite* paths = suite()) paths->SetFromFileSpec(&spec, &made.handle_);
  return made;
}

HostFilePath HostFilePath::fromHostString(const HostString& text, int32_t flagA, int32_t flagB) {
  HostFilePath made;
  if (const AIFilePathSuite* paths = suite())
    check(paths->SetFromUnicodeString(text.handle(), flagA, flagB, &made.handle_));
  return made;
}

void HostFilePath::makeEmpty() {
  if (const AIFilePathSuite* paths = suite()) paths->MakeEmpty(&handle_);
}

bool HostFilePath::isEmpty() const {
  const AIFilePathSuite* paths = suite();
  return !paths || paths->IsEmpty(handle_) != 0;
}

HostString HostFilePath::fileName(int32_t flag) const { return pathText(&AIFilePathSuite::GetFileName, handle_, flag); }

HostString HostFilePath::fullPath(int32_t flag) const { return pathText(&AIFilePathSuite::GetFullPath, handle_, flag); }

int32_t HostFilePath::pathFlag() const {
  const AIFilePathSuite* paths = suite();
  return paths ? paths->Query(handle_) : 0;
}

void HostFilePath::release() {
  const auto* paths = static_cast<const AIFilePathSuite*>(suitePointer<AIFilePathSuite>().table);
  if (handle_ && paths) paths->Release(handle_);
  handle_ = nullptr;
}

}  // namespace aip
}  // namespace qen
