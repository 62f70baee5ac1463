// The preflight against a second interpreter. Small PDFs hold white objects set to overprint over a
// coloured background, in every colour space the import reads, as fill, stroke and text, on the page
// and inside forms and transparency groups, beside objects that are not white or do not overprint.
// Ghostscript renders each page as the press would print it (overprint simulated) with and without
// the objects; an object vanishes when its cell is the same in both. The table below says for each
// object whether the plug-in reports it and whether it vanishes on press, and the test checks both
// sides against it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/preflight/Preflight.h"
#include "tests/hostsim/preflight/PreflightRun.h"
#include "tests/support/Ghostscript.h"
#include "tests/support/IccProfile.h"
#include "tests/support/PdfWriter.h"
#include "tests/support/TestOutput.h"

namespace {

using testpdf::PdfWriter;
using testpdf::ref;

// Fill and stroke in one operator (B, B*, text render mode 2) lose both parts in Ghostscript when
// one paints nothing under overprint; PDF makes B the same as f then S, which a case draws instead.
enum class Paint { Fill, Stroke, FillThenStroke, TextFill, TextStroke };
// Where the object is drawn: on the page; inside a form that sets its own graphics state; inside a
// form that inherits overprint from the page; inside a transparency group. Groups carry no /CS
// (Ghostscript resets the colour set before their Do to the initial colour of that space), and no
// form has /OC (Ghostscript draws a form whose optional content is off).
enum class Holder { Page, Form, InheritingForm, Group };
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
  // Why Ghostscript's simulated print does not follow `vanishes`; nullptr when it does.
  const char* ghostscriptDeparture = nullptr;
  // Why the report's knock-out mark does not say what Ghostscript prints; nullptr when it does.
  const char* reportDeparture = nullptr;

  // Whether Ghostscript's simulated print changes with the object.
  bool printsInGhostscript() const { return ghostscriptDeparture ? vanishes : !vanishes; }
  // Whether the report marks the object as knocking out.
  bool marked() const { return reported && (reportDeparture ? !printsInGhostscript() : printsInGhostscript()); }
};

constexpr bool kReported = true;
constexpr bool kNotReported = false;
constexpr bool kVanishes = true;
constexpr bool kPrints = false;

// A sheet is one page of cases; its objects share the page's ink set, so a case whose neighbours
// could change how it renders gets a sheet of its own.
struct Sheet {
  const char* what;
  std::vector<Case> cases;
};

const Paint F = Paint::Fill;
const Paint S = Paint::Stroke;
const Paint FS = Paint::FillThenStroke;
const Paint TF = Paint::TextFill;
const Paint TS = Paint::TextStroke;
const Holder P = Holder::Page;

// clang-format off
const std::vector<Sheet> kSheets = {
  {"process and CIE-based colour", {
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"CMYK white", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kVanishes},
    // Below the rule's threshold, but a tint that is not exactly 0 is painted under OPM 1.
    {"CMYK black 0.00004", "/DeviceCMYK", "0 0 0 0.00004", F, Overprint::Both, 1, P, kReported, kPrints,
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
    {"ICC CMYK white", "/Icc4", "0 0 0 0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"ICC CMYK white", "/Icc4", "0 0 0 0", F, Overprint::Both, 1, P, kReported, kPrints},
    {"Indexed RGB white", "/IdxRGB", "0", F, Overprint::Both, 0, P, kReported, kPrints},
    {"Indexed RGB white", "/IdxRGB", "0", F, Overprint::Both, 1, P, kReported, kPrints},
  }},
  {"spot colour", {
    {"spot at 0 %", "/Gold", "0", F, Overprint::Both, 0, P, kReported, kVanishes},
    {"spot at 0 %", "/Gold", "0", F, Overprint::Both, 1, P, kReported, kVanishes},
    {"spot at 0 %, no overprint", "/Gold", "0", F, Overprint::Off, 0, P, kNotReported, kPrints},
    {"spot at 40 %", "/Gold", "0.4", F, Overprint::Both, 1, P, kNotReported, kPrints},
    // A spot whose alternate is white is white by its definition; simulated, it adds nothing.
    {"white-defined spot at 100 %", "/Varnish", "1", F, Overprint::Both, 1, P, kReported, kVanishes},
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
     "Ghostscript applies OPM 1 to Indexed over DeviceCMYK"},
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
    {"white-defined spot text in a form", "/Varnish", "1", TF, Overprint::Both, 1, Holder::Form, kReported, kVanishes},
    {"CMYK white in a group", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 0, Holder::Group, kReported, kPrints},
    {"CMYK white in a group", "/DeviceCMYK", "0 0 0 0", F, Overprint::Both, 1, Holder::Group, kReported, kVanishes},
    {"gray white in a group", "/DeviceGray", "1", F, Overprint::Both, 1, Holder::Group, kReported, kPrints},
    {"spot 0 % stroke in a group", "/Gold", "0", S, Overprint::Both, 1, Holder::Group, kReported, kVanishes},
    {"CMYK 30 % in a group", "/DeviceCMYK", "0.3 0 0 0", F, Overprint::Both, 1, Holder::Group, kNotReported, kPrints},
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
         icc(4, "/DeviceCMYK", testicc::cmykProfile()) + " /Gold [/Separation /Gold /DeviceCMYK " +
         tintToCmyk("0 0.8 0.1 0") + "] /Varnish [/Separation /Varnish /DeviceCMYK " + tintToCmyk("0 0 0 0") +
         "] /SepCyan [/Separation /Cyan /DeviceCMYK " + tintToCmyk("1 0 0 0") +
         "] /All [/Separation /All /DeviceCMYK " + tintToCmyk("1 1 1 1") + "] /None [/Separation /None /DeviceCMYK " +
         tintToCmyk("1 1 1 1") + "] /NGold " + deviceN("/Gold", 1, "{ 0 exch dup 0.8 mul exch 0.1 mul 0 }") +
         " /NSpots " + deviceN("/Gold /Silver", 2, "{ 0.3 mul exch dup 0.8 mul exch 0.1 mul 3 -1 roll 0 4 1 roll }") +
         " /NCM " + deviceN("/Cyan /Magenta", 2, "{ 0 0 }") + " /NCMYK " +
         deviceN("/Cyan /Magenta /Yellow /Black", 4, "{ }") +
         " /IdxRGB [/Indexed /DeviceRGB 1 <FFFFFF000000>] /IdxCMYK [/Indexed /DeviceCMYK 1 <00000000FF000000>]";
}

// The object's shape at (x, y), the paint operator included.
std::string shape(Paint paint, int x, int y) {
  const std::string at = std::to_string(x + kInset) + " " + std::to_string(y + kInset);
  switch (paint) {
    case Paint::Fill: return at + " " + std::to_string(kSide) + " " + std::to_string(kSide) + " re f\n";
    case Paint::Stroke: return "3 w " + at + " " + std::to_string(kSide) + " " + std::to_string(kSide) + " re S\n";
    case Paint::FillThenStroke: return shape(Paint::Fill, x, y) + shape(Paint::Stroke, x, y);
    case Paint::TextFill: return "BT /Hv 24 Tf 0 Tr " + at + " Td (H) Tj ET\n";
    case Paint::TextStroke: return "2 w BT /Hv 24 Tf 1 Tr " + at + " Td (H) Tj ET\n";
  }
  return std::string();
}

std::string setColor(const Case& c) {
  const bool fill = c.paint != Paint::Stroke && c.paint != Paint::TextStroke;
  const bool stroke = c.paint == Paint::Stroke || c.paint == Paint::TextStroke || c.paint == Paint::FillThenStroke;
  return (fill ? std::string(c.space) + " cs " + c.components + " scn\n" : std::string()) +
         (stroke ? std::string(c.space) + " CS " + c.components + " SCN\n" : std::string());
}

// Writes the document: for each sheet a page with its objects and a page without them. Cases are
// numbered in sheet order; `pageOfCase` and `cellOfCase` say where each is.
class AgreementDocument {
 public:
  AgreementDocument() {
    const int font = pdf_.addStandardFont("Helvetica-Bold");
    resources_ = "/ExtGState << " + extGStates() + ">> /ColorSpace << " + colorSpaces(pdf_) + " >> /Font << /Hv " +
                 ref(font) + " >>";
    for (const Sheet& sheet : kSheets) {
      for (size_t first = 0; first < sheet.cases.size(); first += kCellsPerPage) {
        const size_t end = std::min(sheet.cases.size(), first + kCellsPerPage);
        std::string with = background(), without = background(), xobjects;
        for (size_t i = first; i < end; ++i) {
          const Case& c = sheet.cases[i];
          int x = 0, y = 0;
          cellOrigin(i - first, x, y);
          with += drawing(c, x, y, xobjects);
          cases_.push_back(&c);
          pageOfCase_.push_back(pages_);
          cellOfCase_.push_back(i - first);
        }
        const std::string resources = resources_ + " /XObject << " + xobjects + ">>";
        pdf_.addPage(with, resources, box());
        pdf_.addPage(without, resources, box());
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

 private:
  static std::string box() { return "/MediaBox [0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + "]"; }

  // Every plate at a middle tint, and the spot patch.
  static std::string background() {
    int x = 0, y = 0;
    cellOrigin(kCellsPerPage, x, y);
    return "0.2 0.4 0.6 0.3 k 0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + " re f\n/Gold cs 0.5 scn " +
           std::to_string(x + kInset) + " " + std::to_string(y + kInset) + " " + std::to_string(kSide) + " " +
           std::to_string(kSide) + " re f\n";
  }

  std::string drawing(const Case& c, int x, int y, std::string& xobjects) {
    const std::string state = overprintState(c.overprint, c.mode) + " gs\n";
    if (c.holder == Holder::Page) return "q " + state + setColor(c) + shape(c.paint, x, y) + "Q\n";
    const std::string bbox = "[0 0 " + std::to_string(kPage) + " " + std::to_string(kPage) + "]";
    const bool inherits = c.holder == Holder::InheritingForm;
    const std::string content = (inherits ? std::string() : state) + setColor(c) + shape(c.paint, x, y);
    const std::string group = c.holder == Holder::Group ? "/Group << /S /Transparency >>" : std::string();
    const std::string name = "/Fm" + std::to_string(forms_++);
    xobjects += name + " " + ref(pdf_.addForm(bbox, content, resources_, group)) + " ";
    return "q " + (inherits ? state : std::string()) + name + " Do Q\n";
  }

  PdfWriter pdf_;
  std::string resources_;
  int pages_ = 0;
  int forms_ = 0;
  std::vector<const Case*> cases_;
  std::vector<int> pageOfCase_;
  std::vector<size_t> cellOfCase_;
};

std::string describe(const Case& c) {
  static const char* const kPaints[] = {"fill", "stroke", "fill then stroke", "text", "stroked text"};
  static const char* const kHolders[] = {"", ", in a form", ", in an inheriting form", ", in a group"};
  return std::string(c.what) + " (" + kPaints[static_cast<int>(c.paint)] + ", OPM " + std::to_string(c.mode) +
         kHolders[static_cast<int>(c.holder)] + ")";
}

// Whether the object of case `i` shows in `render`: its cell with and without it.
bool showsIn(const AgreementDocument& document, const testgs::Render& render, size_t i) {
  int x = 0, y = 0;
  cellOrigin(document.cellOf(i), x, y);
  const int left = x * kResolution / 72, right = (x + kCell) * kResolution / 72;
  const int top = (kPage - y - kCell) * kResolution / 72, bottom = (kPage - y) * kResolution / 72;
  const auto page = static_cast<size_t>(document.pageOf(i));
  return render.pages[page].box(left, top, right, bottom) != render.pages[page + 1].box(left, top, right, bottom);
}

// What the preflight says of each case: whether it reported the object, and whether every paint
// it reported is marked as knocking out.
struct Verdict {
  bool reported = false;
  bool marked = false;
  std::vector<std::string> names;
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
    for (const nlohmann::json& paint : hit.at("paints")) marked = marked && paint.at("knocksOut").is_string();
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

// Ghostscript's renders of the document as printed and as shown on screen, and the preflight's
// report, made side by side.
struct Findings {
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
  // The preflight forks its checks, so it runs before the renders' threads start.
  Findings findings;
  findings.report = preflightReport(path, findings.preflightError);
  request.workFolder = testsupport::scratchFolder("ghostscript-printed");
  std::future<testgs::Render> printed = std::async(std::launch::async, testgs::render, request);
  request.overprint = testgs::Overprint::Disable;
  request.workFolder = testsupport::scratchFolder("ghostscript-screen");
  std::future<testgs::Render> screen = std::async(std::launch::async, testgs::render, request);
  findings.printed = printed.get();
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
    for (const testgs::Render* render : {&findings_->printed, &findings_->screen}) {
      ASSERT_EQ(render->error, "");
      ASSERT_EQ(render->pages.size(), static_cast<size_t>(document_->pageCount()));
    }
  }

  const AgreementDocument& document() const { return *document_; }
  const Findings& findings() const { return *findings_; }
  const Case& at(size_t i) const { return *document_->cases()[i]; }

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
    // Every object but the one in no colorant shows on screen: what vanishes in print was drawn.
    EXPECT_EQ(showsIn(document(), findings().screen, i), std::string(c.space) != "/None") << describe(c);
    EXPECT_EQ(showsIn(document(), findings().printed, i), c.printsInGhostscript())
        << describe(c) << (c.ghostscriptDeparture ? ": Ghostscript no longer departs from PDF here" : "");
    if (c.ghostscriptDeparture) departures << "  " << describe(c) << ": " << c.ghostscriptDeparture << "\n";
  }
  std::printf("Ghostscript departs from PDF's rules:\n%s", departures.str().c_str());
}

TEST_F(GhostscriptAgreement, PreflightReportsExactlyTheWhiteObjectsSetToOverprint) {
  ASSERT_EQ(findings().preflightError, "");
  ASSERT_TRUE(findings().report.is_object());
  std::vector<std::string> strays;
  const std::vector<Verdict> verdicts = verdictsOf(findings().report, document(), strays);
  EXPECT_EQ(strays, std::vector<std::string>());
  for (size_t i = 0; i < verdicts.size(); ++i) EXPECT_EQ(verdicts[i].reported, at(i).reported) << describe(at(i));
}

TEST_F(GhostscriptAgreement, ReportMarksTheHitsThatPrintOnPress) {
  ASSERT_EQ(findings().preflightError, "");
  ASSERT_TRUE(findings().report.is_object());
  std::vector<std::string> strays;
  const std::vector<Verdict> verdicts = verdictsOf(findings().report, document(), strays);
  std::ostringstream printing, disagreements;
  for (size_t i = 0; i < verdicts.size(); ++i) {
    const Case& c = at(i);
    if (!c.reported || !verdicts[i].reported) continue;
    EXPECT_EQ(verdicts[i].marked, c.marked())
        << describe(c) << (c.reportDeparture ? ": the report no longer departs from Ghostscript here" : "");
    if (c.printsInGhostscript()) printing << "  " << describe(c) << "\n";
    if (c.reportDeparture)
      disagreements << "  " << describe(c) << ": the report " << (c.marked() ? "marks it" : "does not mark it")
                    << ", Ghostscript " << (c.printsInGhostscript() ? "prints it" : "prints nothing") << "; "
                    << c.reportDeparture << "\n";
  }
  std::printf("Reported objects that print on press (knock out):\n%s", printing.str().c_str());
  std::printf("The report and Ghostscript disagree:\n%s", disagreements.str().c_str());
}

}  // namespace
