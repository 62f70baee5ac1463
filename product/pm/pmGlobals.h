// The maker layer's plug-in-wide globals and the product's scan options on top of them.
#pragma once

namespace pm {

// The maker members; they arrive with the maker's preferences and About box.
class pmBaseGlobals {
 public:
  virtual ~pmBaseGlobals() = default;
  // Back to the defaults.
  virtual void reset() {}
};

class pmGlobals : public pmBaseGlobals {
 public:
  // The maker members, then the scan options, to their defaults.
  void reset() override;
  void assign(const pmGlobals& other);

  // Stop the scan at the first hit ("One at a time").
  bool serialReport = true;
  // Leave locked and hidden art out of the scan.
  bool skipLockedHidden = false;
};

// The one instance.
pmGlobals& globals();

}  // namespace pm
