// Host file paths ("AI File Path Suite").
//
// fromHostString, fileName and fullPath throw ai::Error with the host's code when the host fails
// them; the other operations pass the host's answer on. Without the suite every operation answers
// its neutral value (an empty holder or string, 0; isEmpty true).
#pragma once

#include <cstdint>

#include "core/host/HostString.h"
#include "platform/host/AIFilePathSuite.h"

namespace qen {
namespace aip {

// Gives a host file path back, only while the suite is acquired; never throws.
void disposeHostFilePath(HostFilePathRef path);

// Holds one host file path and gives it back when destroyed.
class HostFilePath {
 public:
  static HostFilePath fromFileSpec(const HostFileSpec& spec);
  // The plug-in's own file path is made with flags 1 and 0.
  static HostFilePath fromHostString(const HostString& text, int32_t flagA, int32_t flagB);

  // Makes the held path empty (a new empty path when none is held), ready for the host to fill.
  void makeEmpty();
  bool isEmpty() const;
  HostString fileName(int32_t flag) const;
  HostString fullPath(int32_t flag) const;
  int32_t pathFlag() const;
  // Gives the path back and empties the holder; never throws.
  void release();

  HostFilePathRef handle() const { return handle_.get(); }

 private:
  UniqueHostHandle<HostFilePathRef, &disposeHostFilePath> handle_;
};

}  // namespace aip
}  // namespace qen
