// The preflight against a second interpreter. Small PDFs hold white objects set to overprint over a
// coloured background, in every colour space the import reads, as fill, stroke and text, on the page
// and inside forms, transparency groups and hidden optional content, beside objects that are not
// white or do not overprint, patterns, shadings and image masks. Ghostscript renders each page with
// and without the objects, as the press would print it: its separations (one plate per colorant,
// spots included) and its simulated composite; an object vanishes when its cell is the same in both.
// The table below says for each object whether the plug-in reports it and whether it vanishes on
// press by ISO 32000, and the test checks both sides against it. Where Ghostscript departs from the
// standard, the case names the departure and the expectation stays the standard's.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/preflight/PagePictures.h"
#include "hostsim/preflight/Preflight.h"
#include "tests/hostsim/preflight/PreflightRun.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/IccProfile.h"
#include "tests/support/PdfWriter.h"
#include "tests/support/TestOutput.h"

namespace {

using testpdf::PdfWriter;
using testpdf::ref;

// Fill and stroke in one operator (B, B*, text render mode 2) lose both parts in Ghostscript's
// simulated composite when one paints nothing under overprint; PDF makes B the same as f then S,
// which most cases draw instead. A fill then a stroke of another path are two objects. A shading
// (sh) and an image mask paint the cell's square; the mask with the fill colour.
enum class Paint {
  Fill,
  Stroke,
  FillThenStroke,
  TextFill,
  TextStroke,
  FillAndStroke,
  FillThenOtherStroke,
  Shading,
  ImageMask
};
// Where the object is drawn: on the page; inside a form that sets its own graphics state; inside a
// form that inherits overprint from the page; inside a transparency group. Only the RGB group has a /CS,
// and its content sets its own colour (Ghostscript resets the colour set before the Do of a group
// with /CS to the initial colour of that space); no
// form has /OC (Ghostscript draws a form whose optional content is off). On the page over a patch of
// Gold at 50 % that both pages paint first; on the page in marked content whose optional content
// membership dictionary (/OCMD, AllOff of a group that is on) hides it; on the page over such a patch
// painted in optional content that shows; on the page over such a patch that both pages then cover
// with a knockout; inside an isolated transparency group that blends in RGB.
enum class Holder {
  Page,
  Form,
  InheritingForm,
  Group,
  OverGold,
  HiddenByOcmd,
  OverShownGold,
  OverErasedGold,
  RgbGroup
};
// Which of fill and stroke overprint (op, OP) are on.
enum class Overprint { Off, Fill, Stroke, Both };

struct Case {
  const char* what;
  const char* space;       // a device space or a name of the /ColorSpace resources below
  const char* components;  // operands of scn / SCN
  Paint paint;
  Overprint overprint;
  int mode;  // OPM
  Holder holder;
  // White and overprinting by the plug-in's rules: the preflight reports it.
  bool reported;
  // By PDF's rules the print is the same without it.
  bool vanishes;
  // Why Ghostscript's simulated composite does not follow `vanishes`; nullptr when it does.
  const char* ghostscriptDeparture = nullptr;
  // Why the report's knock-out mark does not follow `vanishes`; nullptr when it does.
  const char* reportDeparture = nullptr;
  // Why Ghostscript's separations do not follow `vanishes`; nullptr when they do.
  const char* separationsDeparture = nullptr;

  // Whether Ghostscript's simulated composite changes with the object.
  bool printsInGhostscript() const { return ghostscriptDeparture ? vanishes : !vanishes; }
  // Whether Ghostscript's separations change with the object.
  bool printsOnPlates() const { return separationsDeparture ? vanishes : !vanishes; }
  // Whether the report marks the object as knocking out: where it prints by PDF's rules.
  bool marked() const { return reported && (reportDeparture ? vanishes : !vanishes); }
  // Hits the preflight reports for the object.
  size_t hits() const {
    return reported ? (paint == Paint::FillThenStroke || paint == Paint::FillThenOtherStroke ? 2 : 1) : 0;
  }
};

// Departures several cases share.
constexpr const char* kCompositeProfile =
    "the composite is rendered without the output intent as its profile (-dUsePDFX3Profile upsets its simulation "
    "of spots), so Ghostscript converts the ICCBased colour to its own CMYK and paints all four plates";
constexpr const char* kAlternateOnly =
    "the simulated composite shows a spot by its alternate colour, white here, so its plate's ink does not show";
constexpr const char* kWhiteDefinition =
    "the report reads a spot of white definition as no ink, though it inks its own plate (a varnish, a white ink)";

constexpr const char* kSeparationInGroup =
    "in a group that blends in RGB Ghostscript paints a Separation of a process colorant on that plate, as in CMYK, "
    "not through its alternate space";

constexpr bool kReported = true;
constexpr bool kNotReported = false;
constexpr bool kVanishes = true;
constexpr bool kPrints = false;

// A sheet is one page of cases; its objects share the page's ink set, so a case whose neighbours
// could change how it renders gets a sheet of its own. Where the import misreads the sheet's
// objects, `importFault` says how: the preflight's side of those cases is skipped while they fail.
// A sheet's pages may have a page group (`pageGroup`, entries of the page dictionary; ICC3 and ICC4
// stand for ICCBased RGB and CMYK), and paint a square at half opacity (`halfOpacity`), which
// makes the page use transparency.
struct Sheet {
  const char* what;
  std::vector<Case> cases;
  const char* importFault = nullptr;
  const char* pageGroup = "";
  bool halfOpacity = false;
};

const Paint F = Paint::Fill;
const Paint S = Paint::Stroke;
const Paint FS = Paint::FillThenStroke;
const Paint TF = Paint::TextFill;
const Paint B = Paint::FillAndStroke;
const Paint TS = Paint::TextStroke;
const Holder P = Holder::Page;

// clang-format off
const std::vector<Sheet> kSheets = {
  {"process and CIE-based colour", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kVanishes},
    // Below the rule's threshold, but a tint that is not exactly 0 is painted under OPM 1.
    {"CMYK black 0.00004", "/DeviceCMYK", "0 0 0 0.00004", F, Overprint::Both, 1, P, kReported, kPrints,
     "Ghostscript tests the tints for 0 after rounding them to the device's 8 bits",
     "the plug-in reads a tint below 1/10,000 as no ink",
     "Ghostscript tests the tints for 0 after rounding them to the device's 8 bits"},
    {"CMYK cyan 5 %", "/DeviceCMYK", "0.05 0 0 0", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"CMYK white, no overprint", "/DeviceCMYK", "0 0 0 0", F, Overprint::Off, 1, P, kNotReported, kPrints},
    {"gray white", "/DeviceGray", "1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"gray white", "/DeviceGray", "1", F, Overprint::Both, 1, P, kReported, kPrints},
    {"gray 90 %", "/DeviceGray", "0.9", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"RGB white", "/DeviceRGB", "1 1 1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"RGB white", "/DeviceRGB", "1 1 1", F, Overprint::Both, 1, P, kReported, kPrints},
    {"RGB near white", "/DeviceRGB", "1 1 0.9", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"CalGray white", "/CalG", "1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"CalGray white", "/CalG", "1", F, Overprint::Both, 1, P, kReported, kPrints},
    {"CalRGB white", "/CalR", "1 1 1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"CalRGB white", "/CalR", "1 1 1", F, Overprint::Both, 1, P, kReported, kPrints},
    {"Lab white", "/Lab", "100 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"Lab white", "/Lab", "100 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    // The host holds a process Lab colour as RGB, where only exact white is white.
    {"Lab white within 0.5", "/Lab", "100 0.4 -0.4", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"Lab L 95", "/Lab", "95 0 0", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"ICC gray white", "/Icc1", "1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"ICC gray white", "/Icc1", "1", F, Overprint::Both, 1, P, kReported, kPrints},
    {"ICC RGB white", "/Icc3", "1 1 1", F, Overprint::Both, 0, P, kReported, kPrints},
    {"ICC RGB white", "/Icc3", "1 1 1", F, Overprint::Both, 1, P, kReported, kPrints},
    // The output intent's profile makes ICCBased CMYK DeviceCMYK (implicit conversion).
    {"ICC CMYK white, the output intent's profile", "/Icc4", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"ICC CMYK white, the output intent's profile", "/Icc4", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kVanishes,
     kCompositeProfile},
    {"ICC CMYK white, another profile", "/Icc4Other", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"ICC CMYK white, another profile", "/Icc4Other", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"Indexed RGB white", "/IdxRGB", "0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"Indexed RGB white", "/IdxRGB", "0", F, Overprint::Both, 1, P, kReported, kPrints},
  }},
  {"spot colour", {
    {"spot at 0 %", "/Gold", "0", F, Overprint::Both, 0, P, kReported, kVanishes},
    {"spot at 0 %", "/Gold", "0", F, Overprint::Both, 1, P, kReported, kVanishes},
    {"spot at 0 %, no overprint", "/Gold", "0", F, Overprint::Off, 0, P, kNotReported, kPrints},
    {"spot at 40 %", "/Gold", "0.4", F, Overprint::Both, 1, P, kNotReported, kPrints},
    // A spot whose alternate is white is white by its definition, but inks its own plate.
    {"white-defined spot at 100 %", "/Varnish", "1", F, Overprint::Both, 1, P, kReported, kPrints, kAlternateOnly,
     kWhiteDefinition},
    // A process colorant by name: tint 0 clears that plate, overprint or not.
    {"Separation Cyan at 0 %", "/SepCyan", "0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"None", "/None", "1", F, Overprint::Both, 1, P, kNotReported, kVanishes},
    {"DeviceN one spot at 0 %", "/NGold", "0", F, Overprint::Both, 1, P, kReported, kVanishes},
    {"DeviceN two spots at 0 %", "/NSpots", "0 0", F, Overprint::Both, 0, P, kReported, kVanishes},
    {"DeviceN two spots at 0 %", "/NSpots", "0 0", F, Overprint::Both, 1, P, kReported, kVanishes},
    {"DeviceN two spots, one at 50 %", "/NSpots", "0 0.5", F, Overprint::Both, 1, P, kNotReported, kPrints},
    // Nonzero overprint mode is DeviceCMYK's: DeviceN paints each colorant it names.
    {"DeviceN cyan and magenta at 0 %", "/NCM", "0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"DeviceN cyan and magenta at 0 %", "/NCM", "0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"DeviceN CMYK at 0 %", "/NCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
  }},
  // "All" paints every plate of the page: on a sheet of its own.
  {"registration", {
    {"All at 0 %", "/All", "0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"All at 0 %", "/All", "0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"All at 100 %", "/All", "1", F, Overprint::Both, 1, P, kNotReported, kPrints},
  }},
  {"Indexed over CMYK", {
    {"Indexed CMYK white", "/IdxCMYK", "0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"Indexed CMYK white", "/IdxCMYK", "0", F, Overprint::Both, 1, P, kReported, kPrints,
     "Ghostscript applies OPM 1 to Indexed over DeviceCMYK", nullptr,
     "Ghostscript applies OPM 1 to Indexed over DeviceCMYK"},
  }},
  // A spot at tint 0 paints its plate with 0: over ink of its own colour, it erases that ink.
  {"spot colour over its own ink", {
    {"spot at 0 % over Gold", "/Gold", "0", F, Overprint::Both, 1, Holder::OverGold, kReported, kPrints},
    {"spot at 0 % over Gold", "/Gold", "0", F, Overprint::Both, 0, Holder::OverGold, kReported, kPrints},
    {"spot stroke at 0 % over Gold", "/Gold", "0", S, Overprint::Both, 1, Holder::OverGold, kReported, kPrints},
    {"DeviceN two spots at 0 % over Gold", "/NSpots", "0 0", F, Overprint::Both, 1, Holder::OverGold, kReported, kPrints},
    {"another spot at 0 % over Gold", "/Silver", "0", F, Overprint::Both, 1, Holder::OverGold, kReported, kVanishes},
    {"CMYK white over Gold", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::OverGold, kReported, kVanishes},
    {"spot at 0 % over Gold, no overprint", "/Gold", "0", F, Overprint::Off, 1, Holder::OverGold, kNotReported, kPrints},
  }},
  // Ink below is ink in paint order, whatever optional content holds it; ink a knockout erased is gone.
  {"spot colour over its own ink in optional content or knocked out", {
    {"spot at 0 % over Gold in optional content", "/Gold", "0", F, Overprint::Both, 1, Holder::OverShownGold, kReported, kPrints},
    {"spot at 0 % over Gold a knockout erased", "/Gold", "0", F, Overprint::Both, 1, Holder::OverErasedGold, kReported, kVanishes},
  }},
  {"fill and stroke in one operator", {
    {"CMYK white fill and stroke (B)", "/DeviceCMYK", "0 0 0 0", B, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white fill and stroke (B)", "/DeviceCMYK", "0 0 0 0", B, Overprint::Both, 1, P, kReported, kVanishes},
    {"spot 0 % fill and stroke (B)", "/Gold", "0", B, Overprint::Both, 1, P, kReported, kVanishes},
    {"gray white fill and stroke (B)", "/DeviceGray", "1", B, Overprint::Both, 1, P, kReported, kPrints},
  }},
  {"patterns, shadings and image masks", {
    // The plug-in tests neither shadings nor images; a coloured pattern is no white.
    {"CMYK tiling pattern fill", "/Pattern", "/Tile", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"CMYK shading pattern fill", "/Pattern", "/Ramp", F, Overprint::Both, 1, P, kNotReported, kPrints},
    {"CMYK shading (sh)", "/DeviceCMYK", "0 0 0 0", Paint::Shading, Overprint::Both, 1, P, kNotReported, kPrints},
    {"CMYK white image mask", "/DeviceCMYK", "0 0 0 0", Paint::ImageMask, Overprint::Both, 0, P, kNotReported, kPrints},
    {"CMYK white image mask", "/DeviceCMYK", "0 0 0 0", Paint::ImageMask, Overprint::Both, 1, P, kNotReported, kVanishes},
    {"gray white image mask", "/DeviceGray", "1", Paint::ImageMask, Overprint::Both, 1, P, kNotReported, kPrints},
    {"spot 0 % image mask", "/Gold", "0", Paint::ImageMask, Overprint::Both, 1, P, kNotReported, kVanishes},
  }},
  {"strokes, text, forms and groups", {
    {"CMYK white stroke", "/DeviceCMYK", "0 0 0 0", S, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white stroke", "/DeviceCMYK", "0 0 0 0", S, Overprint::Both, 1, P, kReported, kVanishes},
    {"spot 0 % stroke", "/Gold", "0", S, Overprint::Both, 0, P, kReported, kVanishes},
    {"gray white stroke", "/DeviceGray", "1", S, Overprint::Both, 1, P, kReported, kPrints},
    {"CMYK white stroke, fill overprint only", "/DeviceCMYK", "0 0 0 0", S, Overprint::Fill, 1, P, kNotReported, kPrints},
    {"CMYK white stroke, stroke overprint only", "/DeviceCMYK", "0 0 0 0", S, Overprint::Stroke, 1, P, kReported, kVanishes},
    {"CMYK white fill then stroke", "/DeviceCMYK", "0 0 0 0", FS, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white fill then stroke", "/DeviceCMYK", "0 0 0 0", FS, Overprint::Both, 1, P, kReported, kVanishes},
    {"CMYK white fill, stroke overprint only", "/DeviceCMYK", "0 0 0 0", F, Overprint::Stroke, 1, P, kNotReported, kPrints},
    {"CMYK white fill, fill overprint only", "/DeviceCMYK", "0 0 0 0", F, Overprint::Fill, 1, P, kReported, kVanishes},
    {"CMYK white text", "/DeviceCMYK", "0 0 0 0", TF, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white text", "/DeviceCMYK", "0 0 0 0", TF, Overprint::Both, 1, P, kReported, kVanishes},
    {"CMYK white text, no overprint", "/DeviceCMYK", "0 0 0 0", TF, Overprint::Off, 1, P, kNotReported, kPrints},
    {"CMYK 50 % text", "/DeviceCMYK", "0 0.5 0 0", TF, Overprint::Both, 1, P, kNotReported, kPrints},
    {"gray white text", "/DeviceGray", "1", TF, Overprint::Both, 1, P, kReported, kPrints},
    {"RGB white text", "/DeviceRGB", "1 1 1", TF, Overprint::Both, 1, P, kReported, kPrints},
    {"Lab white text", "/Lab", "100 0 0", TF, Overprint::Both, 1, P, kReported, kPrints},
    {"Lab white within 0.5 text", "/Lab", "100 0.4 -0.4", TF, Overprint::Both, 1, P, kNotReported, kPrints},
    // Text is judged by the model its colour is defined in: a spot's tint does not count.
    {"spot 0 % text", "/Gold", "0", TF, Overprint::Both, 1, P, kNotReported, kVanishes},
    {"CMYK white stroked text", "/DeviceCMYK", "0 0 0 0", TS, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white stroked text", "/DeviceCMYK", "0 0 0 0", TS, Overprint::Both, 1, P, kReported, kVanishes},
    {"CMYK white in a form", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, Holder::Form, kReported, kPrints},
    {"CMYK white in a form", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::Form, kReported, kVanishes},
    {"CMYK white in a form inheriting overprint", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::InheritingForm, kReported, kVanishes},
    {"CMYK white in a form inheriting no overprint", "/DeviceCMYK", "0 0 0 0", F, Overprint::Off, 1, Holder::InheritingForm, kNotReported, kPrints},
    {"white-defined spot text in a form", "/Varnish", "1", TF, Overprint::Both, 1, Holder::Form, kReported, kPrints,
     kAlternateOnly, kWhiteDefinition},
    {"CMYK white in a group", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, Holder::Group, kReported, kPrints},
    {"CMYK white in a group", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::Group, kReported, kVanishes},
    {"gray white in a group", "/DeviceGray", "1", F, Overprint::Both, 1, Holder::Group, kReported, kPrints},
    {"spot 0 % stroke in a group", "/Gold", "0", S, Overprint::Both, 1, Holder::Group, kReported, kVanishes},
    {"CMYK 30 % in a group", "/DeviceCMYK", "0.3 0 0 0", F, Overprint::Both, 1, Holder::Group, kNotReported, kPrints},
  }},
  {"a fill, then a stroke of another path", {
    {"CMYK white fill, then a stroke of another path", "/DeviceCMYK", "0 0 0 0", Paint::FillThenOtherStroke,
     Overprint::Both, 1, P, kReported, kVanishes},
    {"CMYK white fill, then a stroke of another path", "/DeviceCMYK", "0 0 0 0", Paint::FillThenOtherStroke,
     Overprint::Both, 0, P, kReported, kPrints},
  }},
  {"text painted with a pattern", {
    {"text in a CMYK tiling pattern", "/Pattern", "/Tile", TF, Overprint::Both, 1, P, kNotReported, kPrints},
  }},
  // A page group or an isolated group that blends in RGB or gray converts a DeviceCMYK colour into
  // its space (Table 149): the overprint mode no longer spares the plates, so a white knocks out. A
  // spot keeps its own plate; a group that blends in CMYK keeps the mode's rule.
  {"an RGB page group, the page using transparency", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white text", "/DeviceCMYK", "0 0 0 0", TF, Overprint::Both, 1, P, kReported, kPrints},
    {"CMYK white in a group without /CS", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::Group, kReported, kPrints},
    {"ICC CMYK white, the output intent's profile", "/Icc4", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"spot at 0 %", "/Gold", "0", F, Overprint::Both, 1, P, kReported, kVanishes},
    // Painted through its alternate space, converted into the group's (11.7.3).
    {"Separation Cyan at 0 %", "/SepCyan", "0", F, Overprint::Both, 1, P, kReported, kPrints, kSeparationInGroup,
     nullptr, kSeparationInGroup},
  }, nullptr, "/Group << /S /Transparency /CS /DeviceRGB >>", true},
  {"an RGB page group, the page using no transparency", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints,
     "Ghostscript applies the page group only to a page that uses transparency", nullptr,
     "Ghostscript applies the page group only to a page that uses transparency"},
  }, nullptr, "/Group << /S /Transparency /CS /DeviceRGB >>"},
  {"a gray page group", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
  }, nullptr, "/Group << /S /Transparency /CS /DeviceGray >>", true},
  {"an ICCBased RGB page group", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
  }, nullptr, "/Group << /S /Transparency /CS ICC3 >>", true},
  {"an ICCBased CMYK page group", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kVanishes, kCompositeProfile},
  }, nullptr, "/Group << /S /Transparency /CS ICC4 >>", true},
  {"a page group without /CS", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kVanishes},
  }, nullptr, "/Group << /S /Transparency >>", true},
  {"isolated RGB groups", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::RgbGroup, kReported, kPrints},
  }},
  {"optional content hidden through a membership dictionary", {
    // Hidden art is still the plug-in's to check ("Skip locked or hidden items" is off).
    {"CMYK white hidden by an OCMD", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::HiddenByOcmd, kReported, kVanishes},
    {"CMYK 50 % hidden by an OCMD", "/DeviceCMYK", "0.5 0 0 0", F, Overprint::Both, 1, Holder::HiddenByOcmd, kNotReported, kVanishes},
  }},
};
// clang-format on

// The page: a grid of square cells, one object in each; the last cell holds a spot patch on every
// page, so the page's ink set is the same with and without the objects.
constexpr int kCell = 36;
constexpr int kColumns = 6;
constexpr int kPage = kCell * kColumns;
constexpr int kCellsPerPage = kColumns * kColumns - 1;
constexpr int kResolution = 36;
// The object's square inside its cell.
constexpr int kInset = 8;
constexpr int kSide = 20;

// The cell's lower left corner in points, y up.
void cellOrigin(size_t cell, int& x, int& y) {
  x = static_cast<int>(cell % kColumns) * kCell;
  y = static_cast<int>(cell / kColumns) * kCell;
}

std::string overprintState(Overprint overprint, int mode) {
  static const char* const kNames[] = {"/Off", "/Fill", "/Stroke", "/Both"};
  return kNames[static_cast<int>(overprint)] + std::to_string(mode);
}

std::string extGStates() {
  std::string states;
  for (Overprint overprint : {Overprint::Off, Overprint::Fill, Overprint::Stroke, Overprint::Both}) {
    const bool fill = overprint == Overprint::Fill || overprint == Overprint::Both;
    const bool stroke = overprint == Overprint::Stroke || overprint == Overprint::Both;
    for (int mode : {0, 1})
      states += overprintState(overprint, mode) + " << /Type /ExtGState /op " + (fill ? "true" : "false") + " /OP " +
                (stroke ? "true" : "false") + " /OPM " + std::to_string(mode) + " >> ";
  }
  return states;
}

// A CMYK profile other than the output intent's: the same but for its creation date.
std::string otherCmykProfile() {
  std::string profile = testicc::cmykProfile();
  profile[25] = static_cast<char>(profile[25] ^ 1);
  return profile;
}

// Every colour space the cases name, with the objects they need.
std::string colorSpaces(PdfWriter& pdf) {
  const std::string whitePoint = "/WhitePoint [0.9642 1 0.8249]";
  const auto tintToCmyk = [](const std::string& full) {
    return "<< /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + full + "] /N 1 >>";
  };
  const auto icc = [&pdf](int components, const std::string& alternate, const std::string& profile) {
    return "[/ICCBased " +
           ref(pdf.addStream(
               "/N " + std::to_string(components) + " /Alternate " + alternate + " /Filter /ASCIIHexDecode",
               testicc::hexText(profile))) +
           "]";
  };
  const auto deviceN = [&pdf](const std::string& names, int inputs, const std::string& program) {
    std::string domain;
    for (int i = 0; i < inputs; ++i) domain += "0 1 ";
    return "[/DeviceN [" + names + "] /DeviceCMYK " +
           ref(pdf.addStream("/FunctionType 4 /Domain [" + domain + "] /Range [0 1 0 1 0 1 0 1]", program)) + "]";
  };
  return "/CalG [/CalGray << " + whitePoint + " >>] /CalR [/CalRGB << " + whitePoint + " >>] /Lab [/Lab << " +
         whitePoint + " /Range [-128 127 -128 127] >>] /Icc1 " + icc(1, "/DeviceGray", testicc::grayProfile()) +
         " /Icc3 " + icc(3, "/DeviceRGB", testicc::rgbProfile()) + " /Icc4 " +
         icc(4, "/DeviceCMYK", testicc::cmykProfile()) + " /Icc4Other " + icc(4, "/DeviceCMYK", otherCmykProfile()) +
         " /Gold [/Separation /Gold /DeviceCMYK " + tintToCmyk("0 0.8 0.1 0") +
         "] /Silver [/Separation /Silver /DeviceCMYK " + tintToCmyk("0 0 0 0.3") +
         "] /Varnish [/Separation /Varnish /DeviceCMYK " + tintToCmyk("0 0 0 0") +
         "] /SepCyan [/Separation /Cyan /DeviceCMYK " + tintToCmyk("1 0 0 0") +
         "] /All [/Separation /All /DeviceCMYK " + tintToCmyk("1 1 1 1") + "] /None [/Separation /None /DeviceCMYK " +
         tintToCmyk("1 1 1 1") + "] /NGold " + deviceN("/Gold", 1, "{ 0 exch dup 0.8 mul exch 0.1 mul 0 }") +
         " /NSpots " + deviceN("/Gold /Silver", 2, "{ 0.3 mul exch dup 0.8 mul exch 0.1 mul 3 -1 roll 0 4 1 roll }") +
         " /NCM " + deviceN("/Cyan /Magenta", 2, "{ 0 0 }") + " /NCMYK " +
         deviceN("/Cyan /Magenta /Yellow /Black", 4, "{ }") +
         " /IdxRGB [/Indexed /DeviceRGB 1 <FFFFFF000000>] /IdxCMYK [/Indexed /DeviceCMYK 1 <00000000FF000000>]";
}

// The patterns and the shading the cases paint with: a tiling pattern of cyan squares, and an axial
// shading from cyan to magenta, as a pattern and for sh.
std::string patterns(PdfWriter& pdf, int& shading) {
  shading = pdf.add("<< /ShadingType 2 /ColorSpace /DeviceCMYK /Coords [0 0 " + std::to_string(kPage) +
                    " 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [0.5 0 0 0] /C1 [0 0.5 0 0] /N 1 >> "
                    "/Extend [true true] >>");
  const int tile = pdf.addStream(
      "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 /Resources << >>",
      "0.6 0 0 0 k 0 0 2 2 re f");
  const int ramp = pdf.add("<< /Type /Pattern /PatternType 2 /Shading " + ref(shading) + " >>");
  return "/Tile " + ref(tile) + " /Ramp " + ref(ramp);
}

// The object's shape at (x, y), the paint operator included.
std::string shape(Paint paint, int x, int y) {
  const std::string at = std::to_string(x + kInset) + " " + std::to_string(y + kInset);
  const std::string side = std::to_string(kSide);
  switch (paint) {
    case Paint::Fill: return at + " " + std::to_string(kSide) + " " + std::to_string(kSide) + " re f\n";
    case Paint::Stroke: return "3 w " + at + " " + std::to_string(kSide) + " " + std::to_string(kSide) + " re S\n";
    case Paint::FillThenStroke: return shape(Paint::Fill, x, y) + shape(Paint::Stroke, x, y);
    case Paint::TextFill: return "BT /Hv 24 Tf 0 Tr " + at + " Td (H) Tj ET\n";
    case Paint::TextStroke: return "2 w BT /Hv 24 Tf 1 Tr " + at + " Td (H) Tj ET\n";
    case Paint::FillAndStroke: return "3 w " + at + " " + side + " " + side + " re B\n";
    case Paint::FillThenOtherStroke:
      return shape(Paint::Fill, x, y) + "3 w " + at + " m " + std::to_string(x + kInset + kSide) + " " +
             std::to_string(y + kInset + kSide) + " l S\n";
    case Paint::Shading: return "q " + at + " " + side + " " + side + " re W n /Sh0 sh Q\n";
    case Paint::ImageMask:
      return "q " + side + " 0 0 " + side + " " + at + " cm BI /IM true /W 4 /H 4 /F /AHx ID 00000000> EI Q\n";
  }
  return std::string();
}

std::string setColor(const Case& c) {
  if (c.paint == Paint::Shading) return std::string();
  const bool fill = c.paint != Paint::Stroke && c.paint != Paint::TextStroke;
  const bool stroke = c.paint == Paint::Stroke || c.paint == Paint::TextStroke || c.paint == Paint::FillThenStroke ||
                      c.paint == Paint::FillAndStroke || c.paint == Paint::FillThenOtherStroke;
  return (fill ? std::string(c.space) + " cs " + c.components + " scn\n" : std::string()) +
         (stroke ? std::string(c.space) + " CS " + c.components + " SCN\n" : std::string());
}

// Writes the document: for each sheet a page with its objects and a page without them. Cases are
// numbered in sheet order; `pageOfCase` and `cellOfCase` say where each is.
class AgreementDocument {
 public:
  AgreementDocument() {
    const int font = pdf_.addStandardFont("Helvetica-Bold");
    int shading = 0;
    const std::string patternResources = patterns(pdf_, shading);
    // The optional content group is on; the membership dictionary shows its content when it is off.
    const int group = pdf_.add("<< /Type /OCG /Name (Shown) >>");
    const int hidden = pdf_.add("<< /Type /OCMD /OCGs [" + ref(group) + "] /P /AllOff >>");
    const int intent = pdf_.addStream("/N 4 /Filter /ASCIIHexDecode", testicc::hexText(testicc::cmykProfile()));
    pdf_.addCatalogEntries("/OCProperties << /OCGs [" + ref(group) + "] /D << /ON [" + ref(group) +
                           "] >> >> /OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier "
                           "(Test) /DestOutputProfile " +
                           ref(intent) + " >>]");
    groupSpaces_ = {
        {"ICC3", "[/ICCBased " +
                     ref(pdf_.addStream("/N 3 /Filter /ASCIIHexDecode", testicc::hexText(testicc::rgbProfile()))) +
                     "]"},
        {"ICC4", "[/ICCBased " + ref(intent) + "]"}};
    const std::string others = " /ColorSpace << " + colorSpaces(pdf_) + " >> /Font << /Hv " + ref(font) +
                               " >> /Pattern << " + patternResources + " >> /Shading << /Sh0 " + ref(shading) +
                               " >> /Properties << /Hidden " + ref(hidden) + " /Shown " + ref(group) + " >>";
    resources_ = "/ExtGState << " + extGStates() + ">>" + others;
    const std::string halfOpacity = "/ExtGState << " + extGStates() + "/Half << /ca 0.5 >> >>" + others;
    for (const Sheet& sheet : kSheets) {
      for (size_t first = 0; first < sheet.cases.size(); first += kCellsPerPage) {
        const size_t end = std::min(sheet.cases.size(), first + kCellsPerPage);
        std::string with = background(sheet), without = background(sheet), xobjects;
        for (size_t i = first; i < end; ++i) {
          const Case& c = sheet.cases[i];
          int x = 0, y = 0;
          cellOrigin(i - first, x, y);
          with += below(c, x, y);
          without += below(c, x, y);
          with += drawing(c, x, y, xobjects);
          cases_.push_back(&c);
          sheetOfCase_.push_back(&sheet);
          pageOfCase_.push_back(pages_);
          cellOfCase_.push_back(i - first);
        }
        const std::string resources =
            (sheet.halfOpacity ? halfOpacity : resources_) + " /XObject << " + xobjects + ">>";
        pdf_.addPage(with, resources, box() + " " + spaced(sheet.pageGroup));
        pdf_.addPage(without, resources, box() + " " + spaced(sheet.pageGroup));
        pages_ += 2;
      }
    }
  }

  const PdfWriter& pdf() const { return pdf_; }
  int pageCount() const { return pages_; }
  const std::vector<const Case*>& cases() const { return cases_; }
  // The page (from 0) showing case `i`; the next page is the same without it.
  int pageOf(size_t i) const { return pageOfCase_[i]; }
  size_t cellOf(size_t i) const { return cellOfCase_[i]; }
  const Sheet& sheetOf(size_t i) const { return *sheetOfCase_[i]; }

 private:
  static std::string box() { return "/MediaBox [0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + "]"; }

  // A square of Gold at 50 % in the cell at (x, y), where its object is drawn.
  static std::string goldPatch(int x, int y) {
    return "q /Gold cs 0.5 scn " + std::to_string(x + kInset) + " " + std::to_string(y + kInset) + " " +
           std::to_string(kSide) + " " + std::to_string(kSide) + " re f Q\n";
  }

  // What both pages paint in the cell at (x, y) before its object.
  static std::string below(const Case& c, int x, int y) {
    switch (c.holder) {
      case Holder::OverGold: return goldPatch(x, y);
      case Holder::OverShownGold: return "/OC /Shown BDC\n" + goldPatch(x, y) + "EMC\n";
      case Holder::OverErasedGold:
        return goldPatch(x, y) + "q 0.2 0.4 0.6 0.3 k " + std::to_string(x + kInset) + " " +
               std::to_string(y + kInset) + " " + std::to_string(kSide) + " " + std::to_string(kSide) + " re f Q\n";
      default: return std::string();
    }
  }

  // Every plate at a middle tint, and the spot patch; the square at half opacity in the cell before.
  static std::string background(const Sheet& sheet) {
    int x = 0, y = 0;
    cellOrigin(kCellsPerPage, x, y);
    std::string painted =
        "0.2 0.4 0.6 0.3 k 0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + " re f\n" + goldPatch(x, y);
    if (!sheet.halfOpacity) return painted;
    cellOrigin(kCellsPerPage - 1, x, y);
    return painted + "q /Half gs 0.7 0 0 0 k " + std::to_string(x + kInset) + " " + std::to_string(y + kInset) + " " +
           std::to_string(kSide) + " " + std::to_string(kSide) + " re f Q\n";
  }

  // A page group's entries, its ICCBased spaces given.
  std::string spaced(std::string entries) const {
    for (const auto& space : groupSpaces_) {
      const size_t at = entries.find(space.first);
      if (at != std::string::npos) entries.replace(at, space.first.size(), space.second);
    }
    return entries;
  }

  std::string drawing(const Case& c, int x, int y, std::string& xobjects) {
    const std::string state = overprintState(c.overprint, c.mode) + " gs\n";
    const std::string onPage = "q " + state + setColor(c) + shape(c.paint, x, y) + "Q\n";
    if (c.holder == Holder::Page || c.holder == Holder::OverGold || c.holder == Holder::OverShownGold ||
        c.holder == Holder::OverErasedGold)
      return onPage;
    if (c.holder == Holder::HiddenByOcmd) return "/OC /Hidden BDC\n" + onPage + "EMC\n";
    const std::string bbox = "[0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + "]";
    const bool inherits = c.holder == Holder::InheritingForm;
    const std::string content = (inherits ? std::string() : state) + setColor(c) + shape(c.paint, x, y);
    const std::string group = c.holder == Holder::Group      ? "/Group << /S /Transparency >>"
                              : c.holder == Holder::RgbGroup ? "/Group << /S /Transparency /I true /CS /DeviceRGB >>"
                                                             : std::string();
    const std::string name = "/Fm" + std::to_string(forms_++);
    xobjects += name + " " + ref(pdf_.addForm(bbox, content, resources_, group)) + " ";
    return "q " + (inherits ? state : std::string()) + name + " Do Q\n";
  }

  PdfWriter pdf_;
  std::string resources_;
  std::map<std::string, std::string> groupSpaces_;
  int pages_ = 0;
  int forms_ = 0;
  std::vector<const Case*> cases_;
  std::vector<int> pageOfCase_;
  std::vector<size_t> cellOfCase_;
  std::vector<const Sheet*> sheetOfCase_;
};

std::string describe(const Case& c) {
  static const char* const kPaints[] = {"fill",      "stroke",       "fill then stroke",
                                        "text",      "stroked text", "fill and stroke",
                                        "two paths", "shading",      "image mask"};
  static const char* const kHolders[] = {
      "", ", in a form", ", in an inheriting form", ", in a group", "", ", hidden", "", "", ", in an RGB group"};
  return std::string(c.what) + " (" + kPaints[static_cast<int>(c.paint)] + ", OPM " + std::to_string(c.mode) +
         kHolders[static_cast<int>(c.holder)] + ")";
}

// Whether the object of case `i` shows in `render`: its cell with and without it, on every plate
// of a render of separations.
bool showsIn(const AgreementDocument& document, const testgs::Render& render, size_t i) {
  int x = 0, y = 0;
  cellOrigin(document.cellOf(i), x, y);
  const int left = x * kResolution / 72, right = (x + kCell) * kResolution / 72;
  const int top = (kPage - y - kCell) * kResolution / 72, bottom = (kPage - y) * kResolution / 72;
  const auto page = static_cast<size_t>(document.pageOf(i));
  const testgs::Raster &with = render.pages[page], &without = render.pages[page + 1];
  if (with.plates.empty()) return with.box(left, top, right, bottom) != without.box(left, top, right, bottom);
  std::set<std::string> plates;
  for (const testgs::Raster* raster : {&with, &without})
    for (const auto& plate : raster->plates) plates.insert(plate.first);
  for (const std::string& plate : plates)
    if (with.plateBox(plate, left, top, right, bottom) != without.plateBox(plate, left, top, right, bottom))
      return true;
  return false;
}

// Whether Ghostscript's screen render shows the object: everything drawn but what no colorant
// paints and hidden content.
bool showsOnScreen(const Case& c) { return std::string(c.space) != "/None" && c.holder != Holder::HiddenByOcmd; }

// What the preflight says of each case: whether it reported the object, and whether every paint
// it reported is marked as knocking out, and why.
struct Verdict {
  bool reported = false;
  bool marked = false;
  std::vector<std::string> names;
  std::set<std::string> marks;
};

// The hits of the preflight's JSON report, matched to cases by page and the cell holding the box's
// centre; a hit no case explains goes to `strays`.
std::vector<Verdict> verdictsOf(const nlohmann::json& report, const AgreementDocument& document,
                                std::vector<std::string>& strays) {
  std::map<std::pair<int, size_t>, size_t> caseAt;
  for (size_t i = 0; i < document.cases().size(); ++i) caseAt[{document.pageOf(i) + 1, document.cellOf(i)}] = i;
  std::vector<Verdict> verdicts(document.cases().size());
  for (const nlohmann::json& hit : report.at("files").at(0).at("hits")) {
    const std::string name = hit.at("name").get<std::string>();
    const std::vector<double> box = hit.at("box").at("points").get<std::vector<double>>();
    const auto column = static_cast<size_t>((box.at(0) + box.at(2)) / 2 / kCell);
    const auto row = static_cast<size_t>((box.at(1) + box.at(3)) / 2 / kCell);
    const auto found = caseAt.find({hit.at("page").get<int>(), row * kColumns + column});
    if (found == caseAt.end()) {
      strays.push_back("p" + std::to_string(hit.at("page").get<int>()) + " " + name);
      continue;
    }
    Verdict& verdict = verdicts[found->second];
    bool marked = true;
    for (const nlohmann::json& paint : hit.at("paints")) {
      marked = marked && paint.at("knocksOut").is_string();
      if (paint.at("knocksOut").is_string()) verdict.marks.insert(paint.at("knocksOut").get<std::string>());
    }
    verdict.marked = verdict.names.empty() ? marked : verdict.marked && marked;
    verdict.reported = true;
    verdict.names.push_back(name);
  }
  return verdicts;
}

// The preflight's JSON report of the file at `path`.
nlohmann::json preflightReport(const std::string& path, std::string& error) {
  const std::string json = testsupport::scratchFolder("preflight") + "/report.json";
  const preflighttest::Outcome outcome = preflighttest::preflight({"--json", json, path});
  if (outcome.status != hostsim::preflight::kFound)
    error = "status " + std::to_string(outcome.status) + ": " + outcome.out + outcome.err;
  std::ifstream in(json);
  return nlohmann::json::parse(in, nullptr, false);
}

// Ghostscript's renders of the document as printed (its separations and its simulated composite)
// and as shown on screen, and the preflight's report, made side by side.
struct Findings {
  testgs::Render separated;
  testgs::Render printed;
  testgs::Render screen;
  nlohmann::json report;
  std::string preflightError;
};

Findings find(const AgreementDocument& document, const std::string& path) {
  testgs::RenderRequest request;
  request.path = path;
  request.pageCount = document.pageCount();
  request.widthPoints = request.heightPoints = kPage;
  request.resolution = kResolution;
  request.processes = 1;
  // The preflight forks its checks, so it runs before the renders' threads start.
  Findings findings;
  findings.report = preflightReport(path, findings.preflightError);
  request.workFolder = testsupport::scratchFolder("ghostscript-printed");
  std::future<testgs::Render> printed = std::async(std::launch::async, testgs::render, request);
  request.separations = true;
  request.spotColorants = {"Gold", "Silver", "Varnish"};
  request.outputIntent = true;
  request.workFolder = testsupport::scratchFolder("ghostscript-separated");
  std::future<testgs::Render> separated = std::async(std::launch::async, testgs::render, request);
  request.separations = false;
  request.outputIntent = false;
  request.overprint = testgs::Overprint::Disable;
  request.workFolder = testsupport::scratchFolder("ghostscript-screen");
  std::future<testgs::Render> screen = std::async(std::launch::async, testgs::render, request);
  findings.printed = printed.get();
  findings.separated = separated.get();
  findings.screen = screen.get();
  return findings;
}

class GhostscriptAgreement : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (testgs::program().empty()) return;
    document_ = std::make_unique<AgreementDocument>();
    findings_ = std::make_unique<Findings>(find(*document_, document_->pdf().writeFile("ghostscript-agreement.pdf")));
  }
  static void TearDownTestSuite() {
    findings_.reset();
    document_.reset();
  }

  void SetUp() override {
    if (!document_) GTEST_SKIP() << "Ghostscript (gs) is not installed";
    for (const testgs::Render* render : {&findings_->separated, &findings_->printed, &findings_->screen}) {
      ASSERT_EQ(render->error, "");
      ASSERT_EQ(render->pages.size(), static_cast<size_t>(document_->pageCount()));
    }
  }

  const AgreementDocument& document() const { return *document_; }
  const Findings& findings() const { return *findings_; }
  const Case& at(size_t i) const { return *document_->cases()[i]; }

  // The preflight's verdicts on the cases; strays fail the test.
  std::vector<Verdict> verdicts() const {
    EXPECT_EQ(findings().preflightError, "");
    std::vector<std::string> strays;
    std::vector<Verdict> found = verdictsOf(findings().report, document(), strays);
    EXPECT_EQ(strays, std::vector<std::string>());
    return found;
  }

  // Checks what the preflight says of case `i`: `wrong` is "" when it says what `expected` does.
  // On a sheet the import misreads, a wrong verdict is gathered in `importFaults`, not failed.
  void expectVerdict(size_t i, const std::string& wrong, std::ostringstream& importFaults) const {
    if (wrong.empty()) return;
    const char* fault = document().sheetOf(i).importFault;
    if (fault)
      importFaults << "  " << describe(at(i)) << ": " << wrong << " (" << fault << ")\n";
    else
      ADD_FAILURE() << describe(at(i)) << ": " << wrong;
  }

  // Made once for the suite (a program's cases share the renders), freed at its end.
  static std::unique_ptr<AgreementDocument> document_;
  static std::unique_ptr<Findings> findings_;
};

std::unique_ptr<AgreementDocument> GhostscriptAgreement::document_;
std::unique_ptr<Findings> GhostscriptAgreement::findings_;

TEST_F(GhostscriptAgreement, ObjectsVanishOnPressExactlyWherePdfRulesSay) {
  std::ostringstream departures;
  for (size_t i = 0; i < document().cases().size(); ++i) {
    const Case& c = at(i);
    SCOPED_TRACE(document().sheetOf(i).what);
    EXPECT_EQ(showsIn(document(), findings().screen, i), showsOnScreen(c)) << describe(c);
    EXPECT_EQ(showsIn(document(), findings().separated, i), c.printsOnPlates())
        << describe(c) << ": on the separations"
        << (c.separationsDeparture ? ", where Ghostscript no longer departs from PDF" : "");
    EXPECT_EQ(showsIn(document(), findings().printed, i), c.printsInGhostscript())
        << describe(c) << ": on the simulated composite"
        << (c.ghostscriptDeparture ? ", where Ghostscript no longer departs from PDF" : "");
    if (c.separationsDeparture)
      departures << "  " << describe(c) << ", separations: " << c.separationsDeparture << "\n";
    if (c.ghostscriptDeparture) departures << "  " << describe(c) << ", composite: " << c.ghostscriptDeparture << "\n";
  }
  std::printf("Ghostscript departs from PDF's rules:\n%s", departures.str().c_str());
}

TEST_F(GhostscriptAgreement, PreflightReportsExactlyTheWhiteObjectsSetToOverprint) {
  ASSERT_TRUE(findings().report.is_object());
  const std::vector<Verdict> found = verdicts();
  std::ostringstream importFaults;
  for (size_t i = 0; i < found.size(); ++i) {
    const size_t hits = found[i].names.size();
    expectVerdict(
        i, hits == at(i).hits() ? std::string() : std::to_string(hits) + " hits, not " + std::to_string(at(i).hits()),
        importFaults);
  }
  if (!importFaults.str().empty()) GTEST_SKIP() << "needs the import's fix:\n" << importFaults.str();
}

TEST_F(GhostscriptAgreement, ReportMarksTheHitsThatPrintOnPress) {
  ASSERT_TRUE(findings().report.is_object());
  const std::vector<Verdict> found = verdicts();
  std::ostringstream printing, departures, importFaults;
  for (size_t i = 0; i < found.size(); ++i) {
    const Case& c = at(i);
    if (!c.reported || !found[i].reported) continue;
    std::string marks;
    for (const std::string& mark : found[i].marks) marks += (marks.empty() ? "" : "; ") + mark;
    expectVerdict(i,
                  found[i].marked == c.marked()
                      ? std::string()
                      : std::string(found[i].marked ? "marked (" + marks + ")" : "not marked") +
                            (c.reportDeparture ? ", where the report no longer departs from PDF" : ""),
                  importFaults);
    if (c.marked()) printing << "  " << describe(c) << ": " << marks << "\n";
    if (c.reportDeparture)
      departures << "  " << describe(c) << ": the report " << (c.marked() ? "marks it" : "does not mark it") << "; "
                 << c.reportDeparture << "\n";
  }
  std::printf("Reported objects that print on press (knock out):\n%s", printing.str().c_str());
  std::printf("The report departs from PDF's rules:\n%s", departures.str().c_str());
  if (!importFaults.str().empty()) GTEST_SKIP() << "needs the import's fix:\n" << importFaults.str();
}

// The preflight's pictures against Ghostscript's separations. Each case is a one-page PDF of a white
// set to overprint in a square over a process background (after patches of spot ink where the case
// needs them), and a one-page PDF of what the press prints there, the square painted without
// overprint or not at all. The picture's printed half shows the two alike, and so do Ghostscript's
// plates, but where Ghostscript departs from ISO 32000 (named in the case).
struct PictureCase {
  const char* what;
  const char* white;    // the colour, set with its overprint state
  const char* printed;  // the square's colour on press, painted without overprint; "" for unchanged
  const char* patches;  // spot ink painted first on both pages
  Paint paint;          // Fill (the square) or TextFill (a letter over it)
  const char* ghostscriptDeparture = nullptr;
  // The page group's entries; a page with one paints a square at half opacity in a corner too.
  const char* pageGroup = "";
};

constexpr int kPicturePage = 72;
constexpr int kPictureResolution = 72;
// The square, in points from the page's lower left corner.
constexpr int kSquareLow = 16;
constexpr int kSquareHigh = 56;
constexpr const char* kBackground = "0.2 0.4 0.6 0.3";
constexpr const char* kFourSpots =
    "/Gold cs 0.5 scn 0 0 8 8 re f /Silver cs 0.5 scn 10 0 8 8 re f /Copper cs 0.5 scn 20 0 8 8 re f "
    "/Bronze cs 0.5 scn 30 0 8 8 re f ";
constexpr const char* kGoldBelow = "/Gold cs 0.5 scn 16 16 40 40 re f ";
constexpr const char* kIndexedOpm =
    "Ghostscript applies OPM 1 to Indexed over DeviceCMYK: it leaves the plates whose components are 0";

// clang-format off
const std::vector<PictureCase> kPictureCases = {
  {"CMYK white, OPM 1", "/Both1 gs 0 0 0 0 k", "", "", F},
  {"CMYK white, OPM 0", "/Both0 gs 0 0 0 0 k", "0 0 0 0 k", "", F},
  {"CMYK white text, OPM 1", "/Both1 gs 0 0 0 0 k", "", "", TF},
  {"CMYK white text, OPM 0", "/Both0 gs 0 0 0 0 k", "0 0 0 0 k", "", TF},
  {"DeviceN two spots at 0 %", "/Both1 gs /NSpots cs 0 0 scn", "", "", F},
  {"DeviceN two spots at 0 %, text", "/Both1 gs /NSpots cs 0 0 scn", "", "", TF},
  {"spot at 0 % on a page of five spots", "/Both1 gs /Tin cs 0 scn", "", kFourSpots, F},
  // The patch of Gold knocked the background out: the spot erases what ink is left.
  {"spot at 0 % over its own ink", "/Both1 gs /Gold cs 0 scn", "0 0 0 0 k", kGoldBelow, F},
  {"All at 0 %", "/Both1 gs /All cs 0 scn", "0 0 0 0 k", "", F},
  {"All at 0 %, text", "/Both1 gs /All cs 0 scn", "0 0 0 0 k", "", TF},
  {"Indexed CMYK white, OPM 1", "/Both1 gs /IdxCMYK cs 0 scn", "0 0 0 0 k", "", F, kIndexedOpm},
  {"Indexed CMYK white text, OPM 1", "/Both1 gs /IdxCMYK cs 0 scn", "0 0 0 0 k", "", TF, kIndexedOpm},
  {"ICC CMYK white, the output intent's profile, OPM 1", "/Both1 gs /Icc4 cs 0 0 0 0 scn", "", "", F},
  {"DeviceN cyan and a spot at 0 %", "/Both1 gs /NCyanGold cs 0 0 scn", "0 0.4 0.6 0.3 k", "", F},
  {"DeviceN cyan and a spot at 0 %, text", "/Both1 gs /NCyanGold cs 0 0 scn", "0 0.4 0.6 0.3 k", "", TF},
  {"CMYK white in an RGB page group, OPM 1", "/Both1 gs 0 0 0 0 k", "0 0 0 0 k", "", F, nullptr,
   "/Group << /S /Transparency /CS /DeviceRGB >>"},
  {"CMYK white text in an RGB page group, OPM 1", "/Both1 gs 0 0 0 0 k", "0 0 0 0 k", "", TF, nullptr,
   "/Group << /S /Transparency /CS /DeviceRGB >>"},
  {"spot at 0 % in an RGB page group", "/Both1 gs /Gold cs 0 scn", "", "", F, nullptr,
   "/Group << /S /Transparency /CS /DeviceRGB >>"},
};
// clang-format on

std::string describe(const PictureCase& c) { return std::string(c.what); }

// The square, or a letter over it.
std::string pictureShape(Paint paint) {
  if (paint == Paint::TextFill) return "BT /Hv 48 Tf 0 Tr 17 20 Td (H) Tj ET\n";
  return std::to_string(kSquareLow) + " " + std::to_string(kSquareLow) + " " +
         std::to_string(kSquareHigh - kSquareLow) + " " + std::to_string(kSquareHigh - kSquareLow) + " re f\n";
}

// A one-page PDF of the case's white (or, `printed`, of what the press prints) in the folder.
std::string writePicturePage(const PictureCase& c, bool printed, const std::string& path) {
  PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica-Bold");
  const int intent = pdf.addStream("/N 4 /Filter /ASCIIHexDecode", testicc::hexText(testicc::cmykProfile()));
  pdf.addCatalogEntries(
      "/OutputIntents [<< /Type /OutputIntent /S /GTS_PDFX /OutputConditionIdentifier (Test) "
      "/DestOutputProfile " +
      ref(intent) + " >>]");
  const auto spot = [](const char* name, const char* full) {
    return std::string(" /") + name + " [/Separation /" + name +
           " /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [" + full + "] /N 1 >>]";
  };
  const int cyanGold =
      pdf.addStream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1 0 1]", "{ dup 0.8 mul exch 0.1 mul 0 }");
  const bool grouped = *c.pageGroup != 0;
  const std::string resources = "/ExtGState << " + extGStates() + (grouped ? "/Half << /ca 0.5 >> " : "") +
                                ">> /ColorSpace << " + colorSpaces(pdf) + spot("Copper", "0 0.5 0.6 0.1") +
                                spot("Bronze", "0 0.3 0.7 0.2") + spot("Tin", "0 0 0.1 0.4") +
                                " /NCyanGold [/DeviceN [/Cyan /Gold] /DeviceCMYK " + ref(cyanGold) +
                                "] >> /Font << /Hv " + ref(font) + " >>";
  std::string content = std::string(kBackground) + " k 0 0 " + std::to_string(kPicturePage) + " " +
                        std::to_string(kPicturePage) + " re f\n" + c.patches + "\n" +
                        (grouped ? "q /Half gs 0 0.7 0 0 k 62 62 8 8 re f Q\n" : "");
  if (!printed)
    content += "q " + std::string(c.white) + "\n" + pictureShape(c.paint) + "Q\n";
  else if (*c.printed)
    content += "q /Off0 gs " + std::string(c.printed) + "\n" + pictureShape(c.paint) + "Q\n";
  pdf.addPage(
      content, resources,
      "/MediaBox [0 0 " + std::to_string(kPicturePage) + " " + std::to_string(kPicturePage) + "] " + c.pageGroup);
  return pdf.writeFile(path);
}

// The pixels of the picture's printed half inside the square (left, top, right, bottom in pixels
// of the page), as 0xRRGGBB; empty when the picture cannot be read.
std::vector<uint32_t> printedSquare(const std::string& png) {
  using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
  const Surface surface(cairo_image_surface_create_from_png(png.c_str()), &cairo_surface_destroy);
  std::vector<uint32_t> pixels;
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return pixels;
  // At 72 dpi the page is 72 pixels a side, the caption bar 19 high and the gap 12 wide.
  const int top = 19, left = kPicturePage + 12;
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = kPicturePage - kSquareHigh + 2; y < kPicturePage - kSquareLow - 2; ++y)
    for (int x = kSquareLow + 2; x < kSquareHigh - 2; ++x)
      pixels.push_back(reinterpret_cast<const uint32_t*>(data + (top + y) * stride)[left + x] & 0xFFFFFF);
  return pixels;
}

// How far two colours of the pictures are apart: the largest difference of a channel.
int channelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift : {0, 8, 16})
    largest =
        std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return largest;
}

TEST(GhostscriptPictureAgreement, ThePrintedHalfShowsWhatThePlatesPrint) {
  if (testgs::program().empty()) GTEST_SKIP() << "Ghostscript (gs) is not installed";
  const std::string folder = testsupport::scratchFolder("pictures");
  std::vector<std::string> files;
  for (size_t i = 0; i < kPictureCases.size(); ++i)
    for (const bool printed : {false, true})
      files.push_back(writePicturePage(kPictureCases[i], printed,
                                       "picture-" + std::to_string(i) + (printed ? "-printed" : "-white") + ".pdf"));
  testgs::RenderRequest request;
  request.path = files.front();
  request.morePaths.assign(files.begin() + 1, files.end());
  request.pageCount = static_cast<int>(files.size());
  request.widthPoints = request.heightPoints = kPicturePage;
  request.resolution = kPictureResolution;
  request.processes = 1;
  request.separations = true;
  request.outputIntent = true;
  request.spotColorants = {"Gold", "Silver", "Copper", "Bronze", "Tin"};
  request.workFolder = testsupport::scratchFolder("ghostscript-pictures");
  const testgs::Render plates = testgs::render(request);
  ASSERT_EQ(plates.error, "");
  ASSERT_EQ(plates.pages.size(), files.size());

  std::ostringstream departures;
  for (size_t i = 0; i < kPictureCases.size(); ++i) {
    const PictureCase& c = kPictureCases[i];
    SCOPED_TRACE(describe(c));
    // Ghostscript's plates inside the square, of the white and of the print.
    const testgs::Raster &white = plates.pages[2 * i], &print = plates.pages[2 * i + 1];
    std::set<std::string> names;
    for (const testgs::Raster* raster : {&white, &print})
      for (const auto& plate : raster->plates) names.insert(plate.first);
    const int low = (kPicturePage - kSquareHigh + 2), high = (kPicturePage - kSquareLow - 2);
    std::string differing;
    for (const std::string& name : names)
      if (white.plateBox(name, kSquareLow + 2, low, kSquareHigh - 2, high) !=
          print.plateBox(name, kSquareLow + 2, low, kSquareHigh - 2, high))
        differing += (differing.empty() ? "" : ", ") + name;
    EXPECT_EQ(differing.empty(), !c.ghostscriptDeparture)
        << "Ghostscript's plates that differ from the print: " << differing
        << (c.ghostscriptDeparture ? " (where Ghostscript no longer departs from PDF)" : "");
    if (c.ghostscriptDeparture) departures << "  " << describe(c) << ": " << c.ghostscriptDeparture << "\n";

    // The picture of each page, its square outlined as a hit's.
    hostsim::preflight::Hit hit;
    hit.number = 1;
    hit.page = 1;
    hit.box = std::vector<double>{kSquareLow, kSquareLow, kSquareHigh, kSquareHigh};
    std::vector<std::string> failures;
    std::vector<uint32_t> squares[2];
    for (const int printed : {0, 1}) {
      const std::vector<std::string> written = hostsim::preflight::drawPagePictures(
          files[2 * i + static_cast<size_t>(printed)], {hit}, folder,
          "case-" + std::to_string(i) + "-" + std::to_string(printed), kPictureResolution, failures);
      ASSERT_EQ(written.size(), 1u) << (failures.empty() ? std::string() : failures.front());
      squares[printed] = printedSquare(written.front());
      ASSERT_FALSE(squares[printed].empty());
    }
    int farthest = 0;
    for (size_t p = 0; p < squares[0].size(); ++p)
      farthest = std::max(farthest, channelDistance(squares[0][p], squares[1][p]));
    EXPECT_LE(farthest, 3) << "the picture's printed half differs from the print";
  }
  std::printf("Ghostscript's plates depart from PDF's rules:\n%s", departures.str().c_str());
}

}  // namespace
