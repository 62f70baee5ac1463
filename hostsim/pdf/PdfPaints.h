// The paint of a PDF graphics state in the document format's terms (docs/document-format.md): an
// art's source text with its "fill" and "stroke" paints, their overprint, the stroke's width, caps,
// joins and dashes, "evenOdd" and "overprintMode". Equal paint states give the same text, made once:
// the text is kept by a compact key of the paint state.
//
// Colour spaces: DeviceGray, CalGray and 1-component ICCBased give gray (1 - the PDF's gray, the
// amount of black); DeviceRGB, CalRGB and 3-component ICCBased give RGB; DeviceCMYK and 4-component
// ICCBased give CMYK; Lab gives Lab; Indexed gives its base space's colour of the entry; Separation
// gives a spot colour of its name at its tint, defined by its alternate colour at tint 1 ("All": the
// registration colour; "None": no paint). DeviceN: see deviceNPaint in PdfPaints.cpp. A pattern (tiling
// or shading) paints what it holds, never one colour: the paint names it, "pattern <object number>".
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "hostsim/suites/SharedText.h"
#include "platform/host/HostArtColor.h"

class GfxState;
class GfxColorSpace;
class GfxDeviceNColorSpace;
class GfxPattern;
struct GfxColor;

namespace hostsim {

// The spot colour that Separation "All" paints: every plate.
constexpr const char* kRegistrationColorName = "[Registration]";

// Whether a Separation or DeviceN colorant is a process plate's: "Cyan", "Magenta", "Yellow" or "Black".
bool isProcessColorant(const std::string& name);

class PdfPaints {
 public:
  // Which paints an art shows.
  struct Use {
    bool fill = false;
    bool stroke = false;
    bool evenOdd = false;
  };

  // The source text of art painted as `use` says with the state's paint, one text shared by all
  // art painted alike.
  const SharedText& artSource(GfxState& state, Use use);
  // The source text of art that paints nothing (clipping paths).
  static const SharedText& unpaintedSource();

  // The process colour (gray, RGB or CMYK) of a colour of a gray, RGB or CMYK space, as a gradient
  // stop holds it; false for other spaces.
  static bool processColor(GfxColorSpace& space, const GfxColor& color, HostArtColor& out);

  // Whether a painted colour came from a CMYK, Separation or DeviceN space (the document's colour
  // mode is CMYK then).
  bool paintedProcessInks() const { return processInks_; }

 private:
  // The paint of one side as JSON text (without overprint and stroke members), and whether it
  // paints at all ("None" separations do not).
  std::string colorText(GfxColorSpace& space, const GfxColor& color, bool& paints);
  // The same for one side of a state: its pattern where it paints with one.
  std::string sideText(GfxColorSpace& space, const GfxColor& color, const GfxPattern* pattern, bool& paints);
  std::string deviceNText(GfxDeviceNColorSpace& deviceN, const double* values, bool& paints);
  void appendColorKey(std::string& key, GfxColorSpace& space, const GfxColor& color,
                      const GfxPattern* pattern = nullptr) const;

  std::unordered_map<std::string, SharedText> sources_;
  bool processInks_ = false;
};

}  // namespace hostsim
