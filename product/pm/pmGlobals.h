// The maker layer's plug-in-wide globals and the product's scan options on top of them.
#pragma once

#include <string>

#include "core/geometry/Color.h"

namespace pm {

class pmBaseGlobals {
 public:
  pmBaseGlobals();
  virtual ~pmBaseGlobals();
  // Copies every member.
  void assign(const pmBaseGlobals& other);

  // Start-up, once per launch: the warning for a host version other than the one the plug-in was
  // built for (once per host version), then the help colour.
  void init(const std::string& displayName);
  // The help colour from the host preferences under "Pm": red when none is stored.
  void loadHelpColors();

  // The colour the maker's plug-ins use for help drawing.
  qen::core::Color helpColor;
};

class pmGlobals : public pmBaseGlobals {
 public:
  // The maker members, then the scan options, to their defaults.
  void reset();
  void assign(const pmGlobals& other);

  // Stop the scan at the first hit ("One at a time").
  bool serialReport = true;
  // Leave locked and hidden art out of the scan.
  bool skipLockedHidden = false;
};

// The one instance.
pmGlobals& globals();

// The host-version warning's text.
std::string hostVersionWarning(const std::string& displayName, int hostMajorVersion);

}  // namespace pm
