// The colour space a document gave a paint in, where the host's own kinds of paint cannot say what
// the paint does on press (a PDF's colour spaces: overprint mode 1 is DeviceCMYK's alone, and a
// Separation or DeviceN paints exactly the plates it names). Each distinct space is one immutable
// record, shared by every colour given in it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace hostsim {

struct PaintSpace {
  // DeviceGray and CalGray are Gray, DeviceRGB and CalRGB are RGB.
  enum class Kind : uint8_t { Gray, RGB, CMYK, ICCBased, Lab, Indexed, Separation, DeviceN };
  // An ICCBased space's profile against the document's output intent (its destination profile).
  enum class Profile : uint8_t { NoOutputIntent, OtherThanOutputIntent, OutputIntent };

  Kind kind = Kind::CMYK;
  // ICCBased: its number of components (1, 3 or 4) and whose profile it has.
  uint8_t components = 0;
  Profile profile = Profile::NoOutputIntent;
  // Indexed: the space of its palette's entries.
  std::shared_ptr<const PaintSpace> base;
  // Separation: its name; DeviceN: its colorants in order, "None" included.
  std::vector<std::string> colorants;
};

// A colour as the document gave it: its space (null: the document did not say) and its components
// in that space: an Indexed colour's are those of its entry in the base space, a Separation's and
// a DeviceN's are tints (1 full ink), a gray is the PDF's (1 white).
struct SourceColor {
  std::shared_ptr<const PaintSpace> space;
  std::vector<double> components;
};

// The colours of an art's fill and stroke as the document gave them.
struct SourcePaints {
  SourceColor fill;
  SourceColor stroke;
};

}  // namespace hostsim
