// The OutputDev that builds the host's document model from what poppler's interpreter hands over
// while it runs a page's content: paths with the graphics state in force, glyphs, images, forms,
// clips, shadings and marked content. One builder serves every page of a document.
//
// Art goes where the PDF puts it: a clip opens a clip group (made when something is drawn under it)
// that the restore ending its graphics state closes; a form opens a group; optional content at the
// top level of a page goes into the group's sub-layer, and inside a group or clip group it stays
// there; either way art that does not print is hidden (with why), and art of a locked group locked.
// A marked-content section ends with the content stream that opens it. The order the file paints
// the art in is kept beside the layers (`takePaintOrder`).
// A page's budgets (art, operators, decoded bytes) or a limit passed stops the interpretation and
// refuses the file. A content stream whose data could not be decoded to its end, or that poppler
// stopped interpreting before its last operator, is noted as read in part; so is art reaching past
// the host's coordinates, which is left out. Nothing else is dropped.
#pragma once

#include <poppler/Object.h>
#include <poppler/OutputDev.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "hostsim/pdf/PdfImport.h"
#include "hostsim/pdf/PdfOptionalContent.h"
#include "hostsim/pdf/PdfPaints.h"
#include "hostsim/pdf/PdfSourcePlaces.h"
#include "hostsim/suites/SharedText.h"
#include "platform/host/AIGradientSuite.h"
#include "platform/host/AIPathSuite.h"
#include "platform/host/HostGeometry.h"
#include "platform/host/HostTypes.h"

class Gfx;
class MemStream;
class PDFDoc;
class Page;

namespace hostsim {

struct HostArt;
struct HostHiddenCause;
struct HostLayer;
class HostArtwork;

// A text frame's run, made in the text engine when the document is committed.
struct PdfTextRun {
  HostArt* frame = nullptr;
  std::u16string text;
  const SharedText* source = nullptr;  // the frame's paint (interned by PdfPaints)
  double size = 12;
  std::string font;
};

// A gradient an axial or radial shading becomes, defined in the host when the document is committed.
struct PdfGradient {
  std::string name;
  int16_t type = 0;  // 0 linear, 1 radial
  std::vector<HostGradientStop> stops;
};

class PdfPageBuilder : public OutputDev {
 public:
  // Gradients are named after `documentName` (the host knows them by name).
  PdfPageBuilder(PDFDoc& doc, HostArtwork& artwork, const PdfLimits& limits, const std::string& documentName);
  ~PdfPageBuilder() override;

  // Interprets page `number` into `layer`, its art moved from the page's own space by `place`
  // (pdfPagePlaces). False with `refusal()` set when a limit was passed.
  bool buildPage(int number, Page& page, HostLayer& layer, const HostRealPoint& place);
  const std::string& refusal() const { return refusal_; }
  // Art left out that cannot print (it lies far off the page): "page 3: a path wholly past the
  // host's range of 1,000,000 points either way, far off the page, was left out: it cannot print",
  // past in the page's own space wherever the page is placed.
  const std::vector<std::string>& leftOut() const { return leftOut_; }
  // Where the pages were read only in part: "page 3: <poppler's message>; the rest of its content
  // stream was not read", "page 3: its content stream was not decoded whole: <why>", ...
  const std::vector<std::string>& readInPart() const { return readInPart_; }
  // Poppler's complaint (an error, not a warning) while it reads or interprets a page.
  void popplerError(const std::string& message);

  // The last page's artboard in host coordinates.
  const HostRealRect& artboard() const { return page_.artboard; }
  PdfPaints& paints() { return paints_; }
  std::vector<PdfTextRun>& textRuns() { return textRuns_; }
  const std::vector<PdfGradient>& gradients() const { return gradients_; }
  PdfSourcePlaces& places() { return places_; }
  // The art made, in the order the file paints it.
  std::vector<const HostArt*> takePaintOrder() { return std::move(paintOrder_); }

  // The kinds of art, each counted per page for the names ("p2 path 31"), and of gradients.
  enum Kind {
    kPath,
    kCompoundPath,
    kText,
    kGroup,
    kClipGroup,
    kClipPath,
    kImage,
    kShading,
    kPattern,
    kGradient,
    kKinds
  };
  // --- OutputDev -------------------------------------------------------------------------------
  bool upsideDown() override { return false; }
  bool useDrawChar() override { return true; }
  bool interpretType3Chars() override { return false; }
  bool useTilingPatternFill() override { return true; }
  bool useShadedFills(int) override { return true; }
  bool useDrawForm() override { return true; }

  void startPage(int pageNumber, GfxState* state, XRef* xref) override;
  void saveState(GfxState* state) override;
  void restoreState(GfxState* state) override;
  void updateCTM(GfxState*, double, double, double, double, double, double) override { endFillStroke(); }
  void updateFillColor(GfxState*) override { endFillStroke(); }
  void updateStrokeColor(GfxState*) override { endFillStroke(); }
  void updateLineWidth(GfxState*) override { endFillStroke(); }
  void updateStrokeOverprint(GfxState*) override { endFillStroke(); }

  void stroke(GfxState* state) override;
  void fill(GfxState* state) override;
  void eoFill(GfxState* state) override;
  void clip(GfxState* state) override;
  void eoClip(GfxState* state) override;
  void clipToStrokePath(GfxState* state) override;

  bool tilingPatternFill(GfxState* state, Gfx* gfx, Catalog* catalog, GfxTilingPattern* pattern, const double* matrix,
                         int x0, int y0, int x1, int y1, double xStep, double yStep) override;
  bool functionShadedFill(GfxState* state, GfxFunctionShading*) override { return shadedFill(state); }
  bool axialShadedFill(GfxState* state, GfxAxialShading* shading, double, double) override;
  bool radialShadedFill(GfxState* state, GfxRadialShading* shading, double, double) override;
  bool gouraudTriangleShadedFill(GfxState* state, GfxGouraudTriangleShading*) override { return shadedFill(state); }
  bool patchMeshShadedFill(GfxState* state, GfxPatchMeshShading*) override { return shadedFill(state); }

  void beginStringOp(GfxState* state) override;
  void endStringOp(GfxState* state) override;
  void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX, double originY,
                CharCode code, int nBytes, const Unicode* u, int uLen) override;
  void endTextObject(GfxState* state) override;

  void drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert, bool interpolate,
                     bool inlineImg) override;
  void drawImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                 bool interpolate, const int* maskColors, bool inlineImg) override;
  void drawMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                       bool interpolate, Stream* maskStr, int maskWidth, int maskHeight, bool maskInvert,
                       bool maskInterpolate) override;
  void drawSoftMaskedImage(GfxState* state, Object* ref, Stream* str, int width, int height, GfxImageColorMap* colorMap,
                           bool interpolate, Stream* maskStr, int maskWidth, int maskHeight,
                           GfxImageColorMap* maskColorMap, bool maskInterpolate) override;

  void drawForm(Ref id) override;
  void beginTransparencyGroup(GfxState* state, const double* bbox, GfxColorSpace* blendingColorSpace, bool isolated,
                              bool knockout, bool forSoftMask) override;
  void endTransparencyGroup(GfxState* state) override;

  void beginMarkedContent(const char* name, Dict* properties) override;
  void endMarkedContent(GfxState* state) override;
  void markPoint(const char* name) override;
  void markPoint(const char* name, Dict* properties) override;

 private:
  // A path in host coordinates: its subpaths' segments and closed flags.
  struct Outline {
    std::vector<std::vector<HostPathSegment>> subpaths;
    std::vector<bool> closed;
    HostRealRect bounds{0.0, 0.0, 0.0, 0.0};  // host coordinates, top > bottom
    bool any = false;
  };
  struct PendingClip {
    Outline outline;
    bool evenOdd = false;
  };
  // One graphics state: where its art goes (null: the page's top level) and the clip set in it that
  // has not opened its clip group yet (it does when something is drawn under it).
  struct Frame {
    HostArt* container = nullptr;
    std::unique_ptr<PendingClip> pending;
  };
  // A content stream being interpreted: its decoded bytes, which poppler reads through `stream`
  // (owned by `object`), its resources, and what the scan of its operators found that poppler does
  // not report: the marked-content sections whose property is a name (poppler reports their end,
  // not their start), and the `Do`s that would draw a form being drawn; each by the offset after
  // which it applies.
  //
  // Poppler reads the bytes followed by a mark point of ours (kEndMark) that it interprets only when
  // it has read every operator before it; where it stops earlier, its stream's position tells the
  // operator it stopped at (its parser reads two tokens past it).
  struct Content {
    std::string bytes;
    Object object;
    MemStream* stream = nullptr;
    Dict* resources = nullptr;
    size_t serial = 0;  // the page's contents in the order opened, 1 the first
    size_t end = 0;     // where the content's own bytes end, before the mark
    // Where poppler's stream stands when it stops at the last operator (0: there is none), and
    // whether it read on to the mark.
    size_t lastOperatorStop = 0;
    bool readToMark = false;
    std::string complaint;  // poppler's last complaint while it interpreted this content
    bool noted = false;     // read in part, and noted so
    // The marked-content sections open when it started: those it opens end with it.
    size_t sectionsBase = 0;
    std::vector<std::pair<size_t, PdfMembership>> sections;
    size_t nextSection = 0;
    std::vector<size_t> selfDrawing;
    PdfContentTokens tokens;  // handed to the source places when interpreted
  };
  // The points an art reaches: whether any lies past the host's coordinates (in the page's own
  // space, or once placed), and the sides (1 left, 2 right, 4 below, 8 above) of the range past
  // which every one lies in the page's own space.
  struct Reach {
    bool past = false;
    unsigned sides = 15;
  };
  // An open text-showing operator.
  struct OpenText {
    bool open = false;
    std::u16string text;
    const SharedText* source = nullptr;
    int render = 0;
    double size = 12;
    std::string font;
    HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
    bool any = false;
    Reach reach;
    PdfSourcePlaces::Place place;
  };

  // Where art goes in the layers and how: hidden or locked by optional content, and why hidden.
  struct Placement {
    int32_t attributes = 0;
    const HostHiddenCause* hidden = nullptr;
  };

  // Stops the interpretation with the cause (the first one stays), which names the page.
  void refuse(const std::string& why);
  bool stopped() const { return !refusal_.empty(); }
  // Art made now is drawn: not inside a soft mask's content, and no limit passed.
  bool drawing() const { return !stopped() && page_.softMasks == 0; }
  static bool abortCheck(void* builder);

  // Decodes a content stream (within the page's budget) for poppler to read, `form` the form it is
  // the content of (null: the page's), and scans its operators; false when refused.
  bool openContent(Object& stream, Dict* resources, const Ref* form, Content& content);
  void scanOperators(Content& content, const Ref* form);
  // A resource of `category` ("XObject", "Properties") by name, unfetched: in `resources`, then in
  // those of the contents it is drawn in. `holder` takes the dictionary of that category holding it,
  // and `holderRef` that dictionary's object where it is one of its own.
  Object resource(const char* category, const std::string& name, Dict* resources, Object* holder = nullptr,
                  Ref* holderRef = nullptr) const;
  // Takes in what the content being read has passed: its sections opening, a form drawing itself.
  void catchUp();
  void catchUp(Content& content);
  // Poppler read the rest of the content when it ended here; notes the content read in part where
  // it stopped before its last operator.
  void contentEnded(Content& content);
  // Notes the content being opened or interpreted as read in part, once.
  void noteReadInPart(Content& content, const std::string& why);

  // Where new art goes, after the pending clip opens, and how; null when nothing is drawn.
  HostArt* placeNewArt(Placement& placement);
  // Hides and locks placed art (a compound path's members and a clip group's clip too).
  static void place(HostArt& art, const Placement& placement);
  const HostHiddenCause* causeOf(const PdfMembership& membership);
  // New art of `kind` where new art goes, named; null when nothing is drawn.
  HostArt* addArt(int16_t type, Kind kind);
  // New art in `parent`, counted against the limits and given the page.
  HostArt* newArt(int16_t type, HostArt& parent, std::string name);
  void openPendingClip();
  // A clip group is placed as the art that opens it, hidden or locked with it, but holds what its
  // graphics state draws later too, in or out of that marked content: it stays hidden (locked)
  // only where all it holds is.
  void settleClipGroups();
  std::string nameOf(Kind kind);

  // The path in host coordinates; none when it reaches past them (`what` it is, "a path", for the
  // note; a clip is never taken as far off the page).
  Outline outlineOf(GfxState& state, const GfxPath* path, const char* what, bool clip = false);
  // The point in host coordinates; false when it lies past them, in the page's space or placed,
  // noted in `reach`.
  bool hostPoint(GfxState& state, double x, double y, HostRealPoint& point, Reach& reach);
  // Whether art of `what` ("a path") reaching `reach` is left out; noted so: art wholly past one
  // side of the host's range in the page's own space cannot print, other art makes its page read
  // in part.
  bool leftOut(const Reach& reach, const char* what, bool clip = false);
  HostArt* addPath(GfxState& state, const SharedText& source);
  HostArt* addOutline(Outline& outline, const SharedText& source, Kind single, HostArt& parent);
  void paintPath(GfxState* state, bool evenOdd);
  void endFillStroke() { page_.lastFill = nullptr; }
  void setClip(GfxState* state, bool evenOdd);
  // The art's bounds on its page as displayed from its bounds in the host's.
  void setOwnBounds(HostArt& art, const HostRealRect& bounds);
  bool shadedFill(GfxState* state);
  bool paintedRegion(GfxState* state, Kind kind);
  // The shape a shading fills: the clip set for it, else the clip's bounds.
  Outline shadedShape(GfxState& state);
  // A gradient of the shading's colours over its shape; false when they are no gray, RGB or CMYK.
  bool gradientFill(GfxState& state, GfxUnivariateShading& shading, bool radial, const double* coordinates);
  void addImage(GfxState* state, Object* ref);
  bool inlineImageFits(int width, int height, int bitsPerPixel);
  void addTextFrame(OpenText& text, const SharedText& source, HostArt* parent, const Placement& placement);
  // Counts `bytes` more decoded for the page; false when refused.
  bool decoded(size_t bytes, const char* what);

  PDFDoc& doc_;
  HostArtwork& artwork_;
  const PdfLimits limits_;
  PdfOptionalContent optionalContent_;
  PdfPaints paints_;
  PdfSourcePlaces places_;
  std::vector<PdfTextRun> textRuns_;
  std::string documentName_;
  std::vector<PdfGradient> gradients_;
  size_t documentObjects_ = 0;
  std::unordered_map<const PdfLayerGroup*, const HostHiddenCause*> causes_;
  std::vector<std::string> readInPart_;
  std::vector<std::string> leftOut_;
  // Poppler's complaints heard so far, and the last one.
  size_t complaints_ = 0;
  std::string complaint_;
  std::vector<const HostArt*> paintOrder_;

  // The page being built: each page starts from a fresh one.
  struct PageState {
    int number = 0;
    Page* page = nullptr;
    Gfx* gfx = nullptr;
    HostLayer* layer = nullptr;
    HostRealPoint place{0.0, 0.0};  // where the page's own space lies in the host's
    HostRealRect artboard{0.0, 0.0, 0.0, 0.0};
    // What the page has spent of its budgets: art made, operators read and bytes decoded (a form
    // counted each time it is drawn).
    size_t objects = 0;
    size_t operators = 0;
    size_t decodedBytes = 0;
    std::array<int, kKinds> counts{};
    std::vector<Frame> frames;
    std::vector<std::unique_ptr<Content>> contents;
    size_t contentsOpened = 0;
    bool opening = false;  // a content stream is being decoded
    std::vector<Ref> forms;
    // Marked-content sections open, innermost last; each with the optional content it marks, if any.
    std::vector<PdfMembership> sections;
    std::unordered_map<const PdfLayerGroup*, HostLayer*> sublayers;
    std::vector<bool> transparencyGroups;  // open ones: whether each is a soft mask's
    int softMasks = 0;
    // The art a fill just made and the operator that filled it (its content and where poppler read
    // it): a stroke by that same operator (B, B*, b, b*) strokes that art.
    HostArt* lastFill = nullptr;
    size_t lastFillContent = 0;
    long long lastFillPosition = -1;
    bool lastFillEvenOdd = false;
    // A form's group, made the container of the graphics state the form's drawing saves next.
    HostArt* formGroup = nullptr;
    // The next clip is a form's bounding box, left out.
    bool skipClip = false;
    OpenText text;
    // Text shown in clip modes (4 to 7) by the current text object, which clips what follows it.
    std::vector<OpenText> clipTexts;
    // The clip groups opened, in order.
    std::vector<HostArt*> clipGroups;
  };
  PageState page_;
  std::string refusal_;
};

}  // namespace hostsim
