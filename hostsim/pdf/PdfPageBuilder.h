// The OutputDev that builds the host's document model from what poppler's interpreter hands over
// while it runs a page's content: paths with the graphics state in force, glyphs, images, forms,
// clips, shadings and marked content. One builder serves every page of a document.
//
// Art goes where the PDF puts it: a clip opens a clip group (made when something is drawn under it)
// that the restore ending its graphics state closes; a form opens a group; optional content at the
// top level of a page goes into the group's sub-layer, and inside a group or clip group it stays
// there, hidden or locked as its group is. A limit passed stops the interpretation and refuses the
// file; nothing is dropped silently.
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

  // Interprets page `number` into `layer`, its art placed `offsetX` points right of the page's own
  // space. False with `refusal()` set when a limit was passed.
  bool buildPage(int number, Page& page, HostLayer& layer, double offsetX);
  const std::string& refusal() const { return refusal_; }

  // The last page's artboard in host coordinates, and its width as placed (rotated).
  const HostRealRect& artboard() const { return artboard_; }
  double pageWidth() const { return pageWidth_; }
  PdfPaints& paints() { return paints_; }
  std::vector<PdfTextRun>& textRuns() { return textRuns_; }
  const std::vector<PdfGradient>& gradients() const { return gradients_; }
  PdfSourcePlaces& places() { return places_; }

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
  // (owned by `object`), its resources, and the marked-content sections poppler does not report the
  // start of (those whose property is a name), by the stream position after which they are open.
  struct Content {
    std::string bytes;
    Object object;
    MemStream* stream = nullptr;
    Dict* resources = nullptr;
    std::vector<std::pair<long long, const PdfLayerGroup*>> sections;
    size_t next = 0;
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
    PdfSourcePlaces::Place place;
  };

  // Stops the interpretation with the cause (the first one stays).
  void refuse(const std::string& why);
  bool stopped() const { return !refusal_.empty(); }
  // Art made now is drawn: not inside a soft mask's content, and no limit passed.
  bool drawing() const { return !stopped() && softMasks_ == 0; }
  static bool abortCheck(void* builder);

  // Decodes a content stream (at most the limit) for poppler to read, and finds its name-property
  // marked-content sections; false when refused.
  bool openContent(Object& stream, Dict* resources, Content& content);
  // The layer group a marked-content property names in the resources of the content being read.
  const PdfLayerGroup* propertyGroup(const char* name, Dict* resources) const;
  void catchUpSections();
  const PdfLayerGroup* currentGroup() const;

  // Where new art goes, after the pending clip opens, and the attributes it takes there; null when
  // nothing is drawn.
  HostArt* placeNewArt(int32_t& attributes);
  // New art of `kind` where new art goes, named; null when nothing is drawn.
  HostArt* addArt(int16_t type, Kind kind);
  // New art in `parent`, counted against the limits and given the page.
  HostArt* newArt(int16_t type, HostArt& parent, std::string name);
  void openPendingClip();
  std::string nameOf(Kind kind);

  Outline outlineOf(GfxState& state, const GfxPath* path);
  bool hostPoint(GfxState& state, double x, double y, HostRealPoint& point);
  HostArt* addPath(GfxState& state, const SharedText& source);
  HostArt* addOutline(Outline& outline, const SharedText& source, Kind single, HostArt& parent);
  void paintPath(GfxState* state, bool evenOdd);
  void endFillStroke() { lastFill_ = nullptr; }
  void setClip(GfxState* state, bool evenOdd);
  // The art's bounds in the page's own space from its bounds in the host's.
  void setOwnBounds(HostArt& art, const HostRealRect& bounds);
  bool shadedFill(GfxState* state);
  bool paintedRegion(GfxState* state, Kind kind);
  // The shape a shading fills: the clip set for it, else the clip's bounds.
  Outline shadedShape(GfxState& state);
  // A gradient of the shading's colours over its shape; false when they are no gray, RGB or CMYK.
  bool gradientFill(GfxState& state, GfxUnivariateShading& shading, bool radial, const double* coordinates);
  void addImage(GfxState* state, Object* ref);
  bool inlineImageFits(int width, int height, int bitsPerPixel);
  void addTextFrame(OpenText& text, const SharedText& source, HostArt* parent, int32_t attributes);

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

  // The page being built.
  int page_ = 0;
  Gfx* gfx_ = nullptr;
  HostLayer* layer_ = nullptr;
  Page* pageBeingBuilt_ = nullptr;
  Dict* pageResources_ = nullptr;
  double offsetX_ = 0;
  double pageWidth_ = 0;
  HostRealRect artboard_{0.0, 0.0, 0.0, 0.0};
  // The page's own space from poppler's device space (y up, the media box's corner at the origin).
  double baseInverse_[6] = {1, 0, 0, 1, 0, 0};
  size_t pageObjects_ = 0;
  std::array<int, kKinds> counts_{};
  std::vector<Frame> frames_;
  std::vector<std::unique_ptr<Content>> contents_;
  std::vector<Ref> forms_;
  // Marked-content sections open, innermost last; each with the layer group it puts art in, if any.
  std::vector<const PdfLayerGroup*> sections_;
  std::unordered_map<const PdfLayerGroup*, HostLayer*> sublayers_;
  std::vector<bool> transparencyGroups_;  // open ones: whether each is a soft mask's
  int softMasks_ = 0;
  // The art a fill just made and the state and path it filled: a stroke of the same path next
  // strokes that art (fill and stroke in one operator).
  HostArt* lastFill_ = nullptr;
  const GfxState* lastFillState_ = nullptr;
  const void* lastFillPath_ = nullptr;
  bool lastFillEvenOdd_ = false;
  // A form's group, made the container of the graphics state the form's drawing saves next.
  HostArt* formGroup_ = nullptr;
  // The next clip is a form's bounding box, left out.
  bool skipClip_ = false;
  OpenText text_;
  // Text shown in clip modes (4 to 7) by the current text object, which clips what follows it.
  std::vector<OpenText> clipTexts_;
  std::string refusal_;
};

}  // namespace hostsim
