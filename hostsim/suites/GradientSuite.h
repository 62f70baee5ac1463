// Model state of "AI Gradient Suite": the gradients documents define, known by name.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/NameIndex.h"
#include "platform/host/AIGradientSuite.h"

namespace hostsim {

struct GradientState : EntryLog {
  struct Gradient {
    std::string name;
    int16_t type = 0;
    std::vector<HostGradientStop> stops;
    bool deleted = false;
  };
  // The handle of a gradient is its element's address; deleted gradients stay allocated.
  std::vector<std::unique_ptr<Gradient>> gradients;

  // Null for an unknown or deleted handle.
  Gradient* find(HostGradientHandle handle);
  // The first gradient (in the order made) that has the name and is not deleted.
  HostGradientHandle findByName(const std::string& name) const;
  // A new gradient; a name in use gives the gradient that has it, unchanged.
  HostGradientHandle define(const std::string& name, int16_t type, const std::vector<HostGradientStop>& stops);
  void rename(Gradient& gradient, const std::string& name);
  void remove(Gradient& gradient);

 private:
  // Positions in `gradients`: of each gradient, and of the live gradients by name.
  std::unordered_map<const Gradient*, size_t> positions_;
  NameIndex<std::string> byName_;
  static HostGradientHandle handleOf(const Gradient* gradient) {
    return reinterpret_cast<HostGradientHandle>(const_cast<Gradient*>(gradient));
  }
};

// The colour of the ramp at `percent`: process colours of one kind mix channel by channel between
// the stops around it, other colours are the nearer stop's.
HostArtColor gradientColorAt(const std::vector<HostGradientStop>& stops, double percent);

}  // namespace hostsim
