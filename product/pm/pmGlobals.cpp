#include "product/pm/pmGlobals.h"

namespace pm {

void pmGlobals::reset() {
  pmBaseGlobals::reset();
  serialReport = true;
  skipLockedHidden = false;
}

void pmGlobals::assign(const pmGlobals& other) {
  serialReport = other.serialReport;
  skipLockedHidden = other.skipLockedHidden;
}

pmGlobals& globals() {
  static pmGlobals instance;
  return instance;
}

}  // namespace pm
