// Model state of "AI Custom Color Suite" (the custom colours, by name with their definitions) and
// of "AI Color Conversion Suite" (a deterministic colour management: gray, RGB and CMYK by the
// usual device formulas, Lab as CIE L*a*b* of sRGB under D65).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hostsim/suites/EntryLog.h"
#include "platform/host/HostArtColor.h"

namespace hostsim {

struct CustomColorState : EntryLog {
  struct Color {
    std::string name;
    HostCustomColor definition;
  };
  // The handle of a colour is its element's address.
  std::vector<std::unique_ptr<Color>> colors;

  // Null for an unknown handle or name.
  Color* find(HostCustomColorHandle handle);
  HostCustomColorHandle findByName(const std::string& name) const;
  // Adds a colour as documents define them. Colours are known by name: a name in use gives the
  // colour that has it, its definition unchanged.
  HostCustomColorHandle define(const std::string& name, const HostCustomColor& definition);

 private:
  std::unordered_map<std::string, Color*> byName_;
  std::unordered_set<const Color*> known_;
};

struct ColorConversionState : EntryLog {
  // The options word of the last conversion.
  int32_t lastOptions = -1;
};

// The conversion itself, as the suite answers it: false for a space it does not know.
bool convertSample(int32_t sourceSpace, const float* source, int32_t destinationSpace, float* destination);

}  // namespace hostsim
