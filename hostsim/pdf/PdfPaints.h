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
//
// Art painted in a transparency group that blends in gray or RGB says so ("blendingSpace": "gray" or
// "RGB"); in CMYK, the document's own process colour, it says nothing. See beginGroup.
//
// Beside the text, each paint keeps its colour as the file gives it (SharedText::paints): its
// colour space, one record per distinct space, and its components there. An ICCBased space knows
// whether its profile is the output intent's: the same stream, or the same decoded bytes.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/suites/PaintSpace.h"
#include "hostsim/suites/SharedText.h"
#include "platform/host/HostArtColor.h"

class Dict;
class GfxState;
class GfxColorSpace;
class GfxDeviceNColorSpace;
class GfxICCBasedColorSpace;
class PDFDoc;
class XRef;
class GfxPattern;
struct GfxColor;

namespace hostsim {

// The spot colour that Separation "All" paints: every plate.
constexpr const char* kRegistrationColorName = "[Registration]";

// The process plates' colorant names, in plate order.
constexpr const char* kProcessColorants[] = {"Cyan", "Magenta", "Yellow", "Black"};

// The plate of a process colorant, 0 (Cyan) to 3 (Black); -1 for another name.
int processPlate(const std::string& name);
// Whether a Separation or DeviceN colorant is a process plate's: "Cyan", "Magenta", "Yellow" or "Black".
bool isProcessColorant(const std::string& name);

class PdfPaints {
 public:
  // The paints of `doc`'s pages: its output intent's profile is read here, and its ICCBased
  // profiles when a paint names them. `doc` outlives this.
  explicit PdfPaints(PDFDoc& doc);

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

  // The blending colour space art is painted in, as transparency groups nest. A page starts in
  // its page group's /CS (`group`, the page's /Group; a page imposed on the output is isolated,
  // whatever its /I), else in CMYK. A transparency group opened inside it (`space` its parsed /CS,
  // null for none) blends in its own space only when it is isolated and has one; a non-isolated
  // group composites with its backdrop, so it keeps its parent's space and its /CS is ignored
  // (ISO 32000-1, 11.6.6, Table 147), as is a /CS no group may blend in (Lab, Indexed, ...).
  void startPage(Dict* group, GfxState* state);
  void beginGroup(GfxColorSpace* space, bool isolated);
  void endGroup();

  // The process colour (gray, RGB or CMYK) of a colour of a gray, RGB or CMYK space, as a gradient
  // stop holds it; false for other spaces.
  static bool processColor(GfxColorSpace& space, const GfxColor& color, HostArtColor& out);

  // Whether a painted colour came from a CMYK, Separation or DeviceN space (the document's colour
  // mode is CMYK then).
  bool paintedProcessInks() const { return processInks_; }
  // The inks of the colour spaces painted: the process plates a gray (Black) or an RGB, Lab or CMYK
  // space (all four) prints on, in plate order, then the Separation and DeviceN colorants of other
  // names in the order first painted.
  std::vector<std::string> inks() const;

 private:
  // The paint of one side as JSON text (without overprint and stroke members), and whether it
  // paints at all ("None" separations do not).
  std::string colorText(GfxColorSpace& space, const GfxColor& color, bool& paints);
  // The same for one side of a state: its pattern where it paints with one.
  std::string sideText(GfxColorSpace& space, const GfxColor& color, const GfxPattern* pattern, bool& paints);
  std::string deviceNText(GfxDeviceNColorSpace& deviceN, const double* values, bool& paints);
  void appendColorKey(std::string& key, GfxColorSpace& space, const GfxColor& color,
                      const GfxPattern* pattern = nullptr);
  // The colour as the file gives it, and its space's record (none for a pattern).
  SourceColor sourceColor(GfxColorSpace& space, const GfxColor& color);
  std::shared_ptr<const PaintSpace> spaceOf(GfxColorSpace& space);
  PaintSpace::Profile profileOf(GfxICCBasedColorSpace& space);
  void noteInks(GfxColorSpace& space);
  void addInk(const std::string& name);

  // The blending spaces of the page and its open groups, innermost last: "gray", "RGB", or "" for
  // CMYK.
  std::vector<std::string> blending_;
  std::vector<std::string> spotInks_;
  bool processPlates_[4] = {false, false, false, false};

  XRef* xref_;
  // The output intent's destination profile: its object number (-1: a direct stream or none) and
  // its decoded bytes; whether there is one.
  int intentObject_ = -1;
  std::string intentProfile_;
  bool hasIntent_ = false;
  // ICCBased profiles compared so far, by object number.
  std::map<int, PaintSpace::Profile> profiles_;
  std::unordered_map<std::string, std::shared_ptr<const PaintSpace>> spaces_;
  std::unordered_map<std::string, SharedText> sources_;
  bool processInks_ = false;
};

}  // namespace hostsim
