#include "hostsim/pdf/PdfPageBuilder.h"

#include <poppler/Gfx.h>
#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/Parser.h>
#include <poppler/Stream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "hostsim/pdf/PdfImport.h"
#include "hostsim/pdf/PdfText.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/ArtModel.h"

namespace hostsim {

namespace {

// Art names by kind (PdfPageBuilder::Kind, in its order).
const char* const kKindNames[] = {"path",      "compound path", "text",    "group",   "clip group",
                                  "clip path", "image",         "shading", "pattern", "gradient"};

void invert(const double* m, double* out) {
  const double det = m[0] * m[3] - m[1] * m[2];
  if (std::fabs(det) < 1e-12) {
    const double identity[6] = {1, 0, 0, 1, 0, 0};
    std::copy(identity, identity + 6, out);
    return;
  }
  out[0] = m[3] / det;
  out[1] = -m[1] / det;
  out[2] = -m[2] / det;
  out[3] = m[0] / det;
  out[4] = (m[2] * m[5] - m[3] * m[4]) / det;
  out[5] = (m[1] * m[4] - m[0] * m[5]) / det;
}

HostRealPoint mapped(const double* m, double x, double y) {
  return HostRealPoint{m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// A font's name without the subset prefix ("ABCDEF+Helvetica" is Helvetica).
std::string fontName(GfxState& state) {
  const std::shared_ptr<GfxFont>& font = state.getFont();
  if (!font || !font->getName()) return std::string();
  std::string name = *font->getName();
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    name.erase(0, 7);
  return name.substr(0, 256);
}

std::string shown(size_t value) {
  std::string digits = std::to_string(value);
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

PdfPageBuilder::PdfPageBuilder(PDFDoc& doc, HostArtwork& artwork, const PdfLimits& limits,
                               const std::string& documentName)
    : doc_(doc), artwork_(artwork), limits_(limits), optionalContent_(doc), paints_(doc), documentName_(documentName) {}

PdfPageBuilder::~PdfPageBuilder() = default;

void PdfPageBuilder::refuse(const std::string& why) {
  if (refusal_.empty()) refusal_ = why;
}

bool PdfPageBuilder::abortCheck(void* builder) { return static_cast<PdfPageBuilder*>(builder)->stopped(); }

// ---------------------------------------------------------------------------------------------
// Pages and content streams

bool PdfPageBuilder::buildPage(int number, Page& page, HostLayer& layer, double offsetX) {
  page_ = number;
  pageBeingBuilt_ = &page;
  layer_ = &layer;
  offsetX_ = offsetX;
  pageObjects_ = 0;
  counts_.fill(0);
  frames_.clear();
  frames_.emplace_back();
  sections_.clear();
  sublayers_.clear();
  transparencyGroups_.clear();
  softMasks_ = 0;
  forms_.clear();
  lastFill_ = nullptr;
  formGroup_ = nullptr;
  skipClip_ = false;
  text_ = OpenText();
  clipTexts_.clear();

  pageResources_ = page.getResourceDict();
  auto content = std::make_unique<Content>();
  content->resources = pageResources_;
  Object contents = page.getContents();
  if (!openContent(contents, pageResources_, *content)) return false;
  std::unique_ptr<Gfx> gfx(
      page.createGfx(this, 72, 72, 0, true, false, -1, -1, -1, -1, true, &PdfPageBuilder::abortCheck, this));
  gfx_ = gfx.get();
  places_.enterPage(number, content->bytes, content->stream);
  contents_.push_back(std::move(content));
  gfx->display(&contents_.back()->object);
  places_.leave();
  gfx.reset();
  gfx_ = nullptr;
  contents_.clear();
  frames_.clear();
  return !stopped();
}

void PdfPageBuilder::startPage(int, GfxState* state, XRef* xref) {
  const double* base = state->getCTM();
  invert(base, baseInverse_);
  pageWidth_ = state->getPageWidth();
  // The artboard: the trim box where the page has one, else its media box.
  const PDFRectangle* box = pageBeingBuilt_->getMediaBox();
  Object pageObject = xref->fetch(pageBeingBuilt_->getRef());
  if (pageObject.isDict() && pageObject.dictLookup("TrimBox").isArray()) box = pageBeingBuilt_->getTrimBox();
  HostRealRect artboard{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const auto& corner : {std::make_pair(box->x1, box->y1), std::make_pair(box->x2, box->y1),
                             std::make_pair(box->x1, box->y2), std::make_pair(box->x2, box->y2)}) {
    HostRealPoint p = mapped(base, corner.first, corner.second);
    p.h += offsetX_;
    growBox(artboard, any, p);
  }
  artboard_ = artboard;
}

bool PdfPageBuilder::openContent(Object& stream, Dict* resources, Content& content) {
  std::vector<Object> parts;
  if (stream.isArray()) {
    for (int i = 0; i < stream.arrayGetLength(); ++i) parts.push_back(stream.arrayGet(i));
  } else if (stream.isStream()) {
    parts.push_back(stream.copy());
  }
  unsigned char buffer[65536];
  for (Object& part : parts) {
    if (!part.isStream()) continue;
    Stream* source = part.getStream();
    source->reset();
    int count = 0;
    while ((count = source->doGetChars(static_cast<int>(sizeof buffer), buffer)) > 0) {
      if (content.bytes.size() + static_cast<size_t>(count) > limits_.decodedStreamBytes) {
        source->close();
        refuse("page " + std::to_string(page_) + ": a content stream decodes to more than " +
               shown(limits_.decodedStreamBytes) + " bytes, the limit of decoded bytes per stream");
        return false;
      }
      content.bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    }
    source->close();
    content.bytes += '\n';
  }
  content.resources = resources;
  content.stream = new MemStream(content.bytes.data(), 0, static_cast<Goffset>(content.bytes.size()), Object(objNull));
  content.object = Object(static_cast<Stream*>(content.stream));

  // Marked-content sections whose property is a name: poppler reports their end but not their
  // start, so they are found here, by where their BDC operator ends.
  if (content.bytes.find("BDC") == std::string::npos) return true;
  Parser parser(doc_.getXRef(),
                new MemStream(content.bytes.data(), 0, static_cast<Goffset>(content.bytes.size()), Object(objNull)),
                false);
  Object operands[2];
  for (Object token = parser.getObj(); !token.isEOF(); token = parser.getObj()) {
    if (!token.isCmd()) {
      operands[0] = std::move(operands[1]);
      operands[1] = std::move(token);
      continue;
    }
    if (token.isCmd("ID")) {
      // An inline image's data, up to its EI.
      Stream* data = parser.getStream();
      int c1 = data ? data->getChar() : EOF;
      int c2 = data ? data->getChar() : EOF;
      while (c2 != EOF && !(c1 == 'E' && c2 == 'I')) {
        c1 = c2;
        c2 = data->getChar();
      }
    } else if (token.isCmd("BDC") && operands[0].isName() && operands[1].isName()) {
      const PdfLayerGroup* group = nullptr;
      if (std::strncmp(operands[0].getName(), "OC", 2) == 0) group = propertyGroup(operands[1].getName(), resources);
      content.sections.emplace_back(parser.getStream() ? parser.getStream()->getPos() : 0, group);
    }
    operands[0].setToNull();
    operands[1].setToNull();
  }
  return true;
}

const PdfLayerGroup* PdfPageBuilder::propertyGroup(const char* name, Dict* resources) const {
  // The content's own resources, then those of the content it is drawn in.
  std::vector<Dict*> chain{resources};
  for (auto outer = contents_.rbegin(); outer != contents_.rend(); ++outer) chain.push_back((*outer)->resources);
  for (Dict* dictionary : chain) {
    if (!dictionary) continue;
    Object properties = dictionary->lookup("Properties");
    if (!properties.isDict()) continue;
    const Object& entry = properties.dictLookupNF(name);
    if (!entry.isNull()) return optionalContent_.groupOf(entry);
  }
  return nullptr;
}

void PdfPageBuilder::catchUpSections() {
  if (contents_.empty()) return;
  Content& content = *contents_.back();
  const long long at = content.stream->getPos();
  while (content.next < content.sections.size() && content.sections[content.next].first <= at)
    sections_.push_back(content.sections[content.next++].second);
}

const PdfLayerGroup* PdfPageBuilder::currentGroup() const {
  for (auto group = sections_.rbegin(); group != sections_.rend(); ++group)
    if (*group) return *group;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Art

static_assert(sizeof kKindNames / sizeof kKindNames[0] == static_cast<size_t>(PdfPageBuilder::kKinds),
              "a name for each kind of art");

std::string PdfPageBuilder::nameOf(Kind kind) {
  return "p" + std::to_string(page_) + " " + kKindNames[kind] + " " + std::to_string(++counts_[kind]);
}

HostArt* PdfPageBuilder::newArt(int16_t type, HostArt& parent, std::string name) {
  if (++pageObjects_ > limits_.objectsPerPage) {
    refuse("page " + std::to_string(page_) + ": more than " + shown(limits_.objectsPerPage) +
           " objects, the limit of objects per page");
    return nullptr;
  }
  if (++documentObjects_ > limits_.objectsPerDocument) {
    refuse("page " + std::to_string(page_) + ": more than " + shown(limits_.objectsPerDocument) +
           " objects, the limit of objects per document");
    return nullptr;
  }
  HostArt& art = artwork_.addArt(type, parent, std::move(name));
  art.page = page_;
  return &art;
}

HostArt* PdfPageBuilder::placeNewArt(int32_t& attributes) {
  if (!drawing()) return nullptr;
  catchUpSections();
  openPendingClip();
  if (stopped()) return nullptr;
  HostArt* container = frames_.back().container;
  const PdfLayerGroup* group = currentGroup();
  if (container) {
    // Inside a group the art stays where it is drawn, hidden or locked as its layer group is.
    if (group && group->hidden) attributes |= kHostArtHidden;
    if (group && group->locked) attributes |= kHostArtLocked;
    return container;
  }
  if (!group) return layer_->group;
  HostLayer*& sublayer = sublayers_[group];
  if (!sublayer) {
    sublayer = &artwork_.addLayer(group->name, layer_);
    sublayer->visible = !group->hidden;
    sublayer->editable = !group->locked;
  }
  return sublayer->group;
}

HostArt* PdfPageBuilder::addArt(int16_t type, Kind kind) {
  int32_t attributes = 0;
  HostArt* parent = placeNewArt(attributes);
  HostArt* art = parent ? newArt(type, *parent, nameOf(kind)) : nullptr;
  if (art) art->attributes |= attributes;
  return art;
}

void PdfPageBuilder::openPendingClip() {
  Frame& frame = frames_.back();
  if (!frame.pending) return;
  std::unique_ptr<PendingClip> clip = std::move(frame.pending);
  HostArt* group = addArt(kHostGroupArt, kClipGroup);
  if (!group) return;
  group->clipped = true;
  setOwnBounds(*group, clip->outline.bounds);
  HostArt* path = addOutline(clip->outline, PdfPaints::unpaintedSource(), kClipPath, *group);
  if (path) path->attributes |= kHostArtClipMask;
  frames_.back().container = group;
}

void PdfPageBuilder::setOwnBounds(HostArt& art, const HostRealRect& bounds) {
  HostRealRect page{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const auto& corner : {HostRealPoint{bounds.left, bounds.top}, HostRealPoint{bounds.right, bounds.top},
                             HostRealPoint{bounds.left, bounds.bottom}, HostRealPoint{bounds.right, bounds.bottom}})
    growBox(page, any, mapped(baseInverse_, corner.h - offsetX_, corner.v));
  art.pageBounds = page;
}

bool PdfPageBuilder::hostPoint(GfxState& state, double x, double y, HostRealPoint& point) {
  double dx = 0, dy = 0;
  state.transform(x, y, &dx, &dy);
  point = HostRealPoint{dx + offsetX_, dy};
  if (std::isfinite(point.h) && std::isfinite(point.v) && std::fabs(point.h) <= limits_.coordinate &&
      std::fabs(point.v) <= limits_.coordinate)
    return true;
  refuse("page " + std::to_string(page_) + ": coordinates outside the host's range of " +
         shown(static_cast<size_t>(limits_.coordinate)) + " points either way");
  return false;
}

PdfPageBuilder::Outline PdfPageBuilder::outlineOf(GfxState& state, const GfxPath* path) {
  Outline outline;
  if (!path) return outline;
  for (int s = 0; s < path->getNumSubpaths(); ++s) {
    const GfxSubpath* subpath = path->getSubpath(s);
    const int count = subpath->getNumPoints();
    if (count < 2) continue;
    std::vector<HostPathSegment> segments;
    HostRealPoint p{}, c1{}, c2{};
    if (!hostPoint(state, subpath->getX(0), subpath->getY(0), p)) return Outline();
    segments.push_back(HostPathSegment{p, p, p, 1, 0});
    for (int i = 1; i < count;) {
      if (subpath->getCurve(i) && i + 2 < count) {
        if (!hostPoint(state, subpath->getX(i), subpath->getY(i), c1) ||
            !hostPoint(state, subpath->getX(i + 1), subpath->getY(i + 1), c2) ||
            !hostPoint(state, subpath->getX(i + 2), subpath->getY(i + 2), p))
          return Outline();
        segments.back().out = c1;
        segments.push_back(HostPathSegment{p, c2, p, 0, 0});
        i += 3;
      } else {
        if (!hostPoint(state, subpath->getX(i), subpath->getY(i), p)) return Outline();
        segments.push_back(HostPathSegment{p, p, p, 1, 0});
        ++i;
      }
    }
    const bool closed = subpath->isClosed();
    // A closed subpath ends where it starts; the host closes it without that last anchor.
    if (closed && segments.size() > 2 && segments.back().p.h == segments.front().p.h &&
        segments.back().p.v == segments.front().p.v) {
      segments.front().in = segments.back().in;
      segments.pop_back();
    }
    for (const HostPathSegment& segment : segments)
      for (const HostRealPoint& point : {segment.p, segment.in, segment.out})
        growBox(outline.bounds, outline.any, point);
    outline.subpaths.push_back(std::move(segments));
    outline.closed.push_back(closed);
  }
  return outline;
}

HostArt* PdfPageBuilder::addOutline(Outline& outline, const SharedText& source, Kind single, HostArt& parent) {
  if (outline.subpaths.empty()) return nullptr;
  const bool compound = outline.subpaths.size() > 1;
  const std::string name = nameOf(compound ? kCompoundPath : single);
  HostArt* art = newArt(compound ? kHostCompoundPathArt : kHostPathArt, parent, name);
  if (!art) return nullptr;
  art->source = source;
  setOwnBounds(*art, outline.bounds);
  if (!compound) {
    art->segments = std::move(outline.subpaths.front());
    art->closed = outline.closed.front();
    return art;
  }
  // The members carry the compound path's name: the compound path paints them.
  for (size_t i = 0; i < outline.subpaths.size(); ++i) {
    HostArt* member = newArt(kHostPathArt, *art, name);
    if (!member) return art;
    HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
    bool any = false;
    for (const HostPathSegment& segment : outline.subpaths[i]) growBox(bounds, any, segment.p);
    setOwnBounds(*member, bounds);
    member->segments = std::move(outline.subpaths[i]);
    member->closed = outline.closed[i];
  }
  return art;
}

HostArt* PdfPageBuilder::addPath(GfxState& state, const SharedText& source) {
  if (!drawing()) return nullptr;
  Outline outline = outlineOf(state, state.getPath());
  if (outline.subpaths.empty()) return nullptr;
  int32_t attributes = 0;
  HostArt* parent = placeNewArt(attributes);
  HostArt* art = parent ? addOutline(outline, source, kPath, *parent) : nullptr;
  if (art) {
    art->attributes |= attributes;
    art->opacity = state.getFillOpacity();
    art->blendMode = static_cast<int32_t>(state.getBlendMode());
    places_.place(*art, kPdfPathPaint, state);
  }
  return art;
}

void PdfPageBuilder::paintPath(GfxState* state, bool evenOdd) {
  endFillStroke();
  if (!drawing()) return;
  PdfPaints::Use use;
  use.fill = true;
  use.evenOdd = evenOdd;
  HostArt* art = addPath(*state, paints_.artSource(*state, use));
  if (!art) return;
  lastFill_ = art;
  lastFillState_ = state;
  lastFillPath_ = state->getPath();
  lastFillEvenOdd_ = evenOdd;
}

void PdfPageBuilder::fill(GfxState* state) { paintPath(state, false); }

void PdfPageBuilder::eoFill(GfxState* state) { paintPath(state, true); }

void PdfPageBuilder::stroke(GfxState* state) {
  if (!drawing()) return;
  PdfPaints::Use use;
  use.stroke = true;
  if (lastFill_ && lastFillState_ == state && lastFillPath_ == state->getPath()) {
    // Fill and stroke of one operator (B, b, B*, b*): one path with both.
    use.fill = true;
    use.evenOdd = lastFillEvenOdd_;
    lastFill_->source = paints_.artSource(*state, use);
    endFillStroke();
    return;
  }
  endFillStroke();
  addPath(*state, paints_.artSource(*state, use));
}

// ---------------------------------------------------------------------------------------------
// Graphics states and clips

void PdfPageBuilder::saveState(GfxState*) {
  endFillStroke();
  if (stopped()) return;
  // A clip set before the save holds inside it: its group opens now.
  if (drawing()) openPendingClip();
  Frame frame;
  frame.container = formGroup_ ? formGroup_ : frames_.back().container;
  formGroup_ = nullptr;
  frames_.push_back(std::move(frame));
}

void PdfPageBuilder::restoreState(GfxState*) {
  endFillStroke();
  if (frames_.size() > 1) frames_.pop_back();
}

void PdfPageBuilder::setClip(GfxState* state, bool evenOdd) {
  endFillStroke();
  if (skipClip_) {
    skipClip_ = false;
    return;
  }
  if (!drawing()) return;
  if (frames_.back().pending) openPendingClip();
  auto clip = std::make_unique<PendingClip>();
  clip->outline = outlineOf(*state, state->getPath());
  clip->evenOdd = evenOdd;
  if (stopped() || clip->outline.subpaths.empty()) return;
  frames_.back().pending = std::move(clip);
}

void PdfPageBuilder::clip(GfxState* state) { setClip(state, false); }

void PdfPageBuilder::eoClip(GfxState* state) { setClip(state, true); }

void PdfPageBuilder::clipToStrokePath(GfxState* state) { setClip(state, false); }

// ---------------------------------------------------------------------------------------------
// Shadings and patterns: foreign art over the shape they fill

PdfPageBuilder::Outline PdfPageBuilder::shadedShape(GfxState& state) {
  Frame& frame = frames_.back();
  if (frame.pending) {
    Outline shape = std::move(frame.pending->outline);
    frame.pending.reset();
    return shape;
  }
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state.getClipBBox(&xMin, &yMin, &xMax, &yMax);
  xMin = std::max(xMin, 0.0) + offsetX_;
  yMin = std::max(yMin, 0.0);
  xMax = std::min(xMax, state.getPageWidth()) + offsetX_;
  yMax = std::min(yMax, state.getPageHeight());
  Outline shape;
  std::vector<HostPathSegment> corners;
  for (const HostRealPoint& p :
       {HostRealPoint{xMin, yMin}, HostRealPoint{xMax, yMin}, HostRealPoint{xMax, yMax}, HostRealPoint{xMin, yMax}}) {
    corners.push_back(HostPathSegment{p, p, p, 1, 0});
    growBox(shape.bounds, shape.any, p);
  }
  shape.subpaths.push_back(std::move(corners));
  shape.closed.push_back(true);
  return shape;
}

bool PdfPageBuilder::paintedRegion(GfxState* state, Kind kind) {
  endFillStroke();
  if (!drawing()) return true;
  const HostRealRect bounds = shadedShape(*state).bounds;
  HostArt* art = addArt(kHostForeignArt, kind);
  if (!art) return true;
  art->box = bounds;
  art->opacity = state->getFillOpacity();
  art->blendMode = static_cast<int32_t>(state->getBlendMode());
  setOwnBounds(*art, bounds);
  places_.place(*art, kPdfPathPaint | kPdfShadingPaint, *state);
  return true;
}

// An axial or radial shading of gray, RGB or CMYK colours: a path of its shape filled with a gradient
// of five stops sampled from it, along its axis (or out from its end circle's centre).
bool PdfPageBuilder::gradientFill(GfxState& state, GfxUnivariateShading& shading, bool radial,
                                  const double* coordinates) {
  PdfGradient gradient;
  gradient.type = radial ? 1 : 0;
  for (int i = 0; i <= 4; ++i) {
    const double t = shading.getDomain0() + (shading.getDomain1() - shading.getDomain0()) * i / 4;
    GfxColor color{};
    shading.getColor(t, &color);
    HostGradientStop stop{};
    stop.rampPoint = 25.0 * i;
    stop.midPoint = 50;
    stop.opacity = 1;
    if (!PdfPaints::processColor(*shading.getColorSpace(), color, stop.color)) return false;
    gradient.stops.push_back(stop);
  }
  endFillStroke();
  if (!drawing()) return true;
  Outline shape = shadedShape(state);
  HostRealPoint start{}, end{};
  if (!hostPoint(state, coordinates[0], coordinates[1], start) ||
      !hostPoint(state, coordinates[2], coordinates[3], end))
    return true;
  double length = std::hypot(end.h - start.h, end.v - start.v);
  double angle = std::atan2(end.v - start.v, end.h - start.h) * 180 / std::acos(-1.0);
  if (radial) {
    // Out from the end circle's centre by its radius (coordinates[4]).
    start = end;
    length = std::fabs(coordinates[4]) *
             std::sqrt(std::fabs(state.getCTM()[0] * state.getCTM()[3] - state.getCTM()[1] * state.getCTM()[2]));
    angle = 0;
  }
  gradient.name = documentName_ + " p" + std::to_string(page_) + " " + kKindNames[kGradient] + " " +
                  std::to_string(++counts_[kGradient]);
  const auto number = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", std::isfinite(value) ? value : 0.0);
    return std::string(text);
  };
  const std::string source = "{\"fill\":{\"gradient\":" + jsonText(gradient.name) + ",\"origin\":[" + number(start.h) +
                             "," + number(start.v) + "],\"angle\":" + number(angle) +
                             ",\"length\":" + number(std::min(length, limits_.coordinate)) +
                             ",\"overprint\":" + (state.getFillOverprint() ? "true" : "false") +
                             "},\"stroke\":null,\"overprintMode\":" + (state.getOverprintMode() ? "1" : "0") + "}";
  int32_t attributes = 0;
  HostArt* parent = placeNewArt(attributes);
  HostArt* art = parent ? addOutline(shape, source, kPath, *parent) : nullptr;
  if (!art) return true;
  art->attributes |= attributes;
  art->opacity = state.getFillOpacity();
  art->blendMode = static_cast<int32_t>(state.getBlendMode());
  places_.place(*art, kPdfPathPaint | kPdfShadingPaint, state);
  gradients_.push_back(std::move(gradient));
  return true;
}

bool PdfPageBuilder::axialShadedFill(GfxState* state, GfxAxialShading* shading, double, double) {
  double coordinates[5] = {};
  shading->getCoords(&coordinates[0], &coordinates[1], &coordinates[2], &coordinates[3]);
  return gradientFill(*state, *shading, false, coordinates) || paintedRegion(state, kShading);
}

bool PdfPageBuilder::radialShadedFill(GfxState* state, GfxRadialShading* shading, double, double) {
  double x0 = 0, y0 = 0, r0 = 0;
  double coordinates[5] = {};
  shading->getCoords(&x0, &y0, &r0, &coordinates[0], &coordinates[1], &coordinates[4]);
  coordinates[2] = coordinates[0];
  coordinates[3] = coordinates[1];
  return gradientFill(*state, *shading, true, coordinates) || paintedRegion(state, kShading);
}

bool PdfPageBuilder::shadedFill(GfxState* state) { return paintedRegion(state, kShading); }

bool PdfPageBuilder::tilingPatternFill(GfxState* state, Gfx*, Catalog*, GfxTilingPattern*, const double*, int, int, int,
                                       int, double, double) {
  return paintedRegion(state, kPattern);
}

// ---------------------------------------------------------------------------------------------
// Text: a point-text frame per text-showing operator

void PdfPageBuilder::beginStringOp(GfxState* state) {
  endFillStroke();
  text_ = OpenText();
  if (!drawing()) return;
  text_.open = true;
  text_.render = state->getRender();
  PdfPaints::Use use;
  const int mode = text_.render & 3;
  use.fill = mode == 0 || mode == 2;
  use.stroke = mode == 1 || mode == 2;
  text_.source = &paints_.artSource(*state, use);
  text_.size = std::min(std::max(state->getTransformedFontSize(), 0.1), 1296.0);
  text_.font = fontName(*state);
  text_.place = places_.here(kPdfTextShow, *state);
}

void PdfPageBuilder::drawChar(GfxState* state, double x, double y, double dx, double dy, double, double, CharCode, int,
                              const Unicode* u, int uLen) {
  if (!text_.open || stopped()) return;
  appendCodePoints(text_.text, u, uLen);
  double upX = 0, upY = 0;
  state->textTransformDelta(0, state->getFontSize(), &upX, &upY);
  for (const auto& corner : {std::make_pair(x, y), std::make_pair(x + dx, y + dy), std::make_pair(x + upX, y + upY),
                             std::make_pair(x + dx + upX, y + dy + upY)}) {
    HostRealPoint p{};
    if (!hostPoint(*state, corner.first, corner.second, p)) return;
    growBox(text_.bounds, text_.any, p);
  }
}

void PdfPageBuilder::addTextFrame(OpenText& text, const SharedText& source, HostArt* parent, int32_t attributes) {
  HostArt* art = nullptr;
  if (parent) {
    art = newArt(kHostTextFrameArt, *parent, nameOf(kText));
  } else {
    art = addArt(kHostTextFrameArt, kText);
  }
  if (!art) return;
  art->name += " \"" + shortTextName(text.text) + "\"";
  art->attributes |= attributes;
  art->source = source;
  art->box = text.bounds;
  setOwnBounds(*art, text.bounds);
  PdfSourcePlaces::give(*art, text.place);
  textRuns_.push_back(PdfTextRun{art, text.text, &source, text.size, text.font});
}

void PdfPageBuilder::endStringOp(GfxState*) {
  if (!text_.open) return;
  text_.open = false;
  if (text_.text.empty() || !drawing()) return;
  // Render modes 0 to 3 fill, stroke, both or neither; 4 to 7 do the same and clip (7 only clips).
  if (text_.render != 7) addTextFrame(text_, *text_.source, nullptr, 0);
  if (text_.render >= 4) clipTexts_.push_back(text_);
}

void PdfPageBuilder::endTextObject(GfxState*) {
  if (clipTexts_.empty()) return;
  std::vector<OpenText> clips = std::move(clipTexts_);
  clipTexts_.clear();
  HostArt* group = addArt(kHostGroupArt, kClipGroup);
  if (!group) return;
  group->clipped = true;
  HostRealRect bounds = clips.front().bounds;
  bool any = true;
  for (OpenText& text : clips) {
    growBox(bounds, any, HostRealPoint{text.bounds.left, text.bounds.top});
    growBox(bounds, any, HostRealPoint{text.bounds.right, text.bounds.bottom});
    addTextFrame(text, PdfPaints::unpaintedSource(), group, kHostArtClipMask);
  }
  setOwnBounds(*group, bounds);
  frames_.back().container = group;
}

// ---------------------------------------------------------------------------------------------
// Images

void PdfPageBuilder::addImage(GfxState* state, Object* ref) {
  endFillStroke();
  if (!drawing()) return;
  // An image XObject's own optional content.
  const PdfLayerGroup* group = nullptr;
  if (ref && ref->isRef()) {
    Object image = doc_.getXRef()->fetch(ref->getRef());
    if (image.isStream()) group = optionalContent_.groupOf(image.streamGetDict()->lookupNF("OC"));
  }
  if (group) sections_.push_back(group);
  HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const auto& corner :
       {std::make_pair(0.0, 0.0), std::make_pair(1.0, 0.0), std::make_pair(0.0, 1.0), std::make_pair(1.0, 1.0)}) {
    HostRealPoint p{};
    if (!hostPoint(*state, corner.first, corner.second, p)) break;
    growBox(bounds, any, p);
  }
  HostArt* art = stopped() ? nullptr : addArt(kHostRasterArt, kImage);
  if (art) {
    art->box = bounds;
    art->opacity = state->getFillOpacity();
    art->blendMode = static_cast<int32_t>(state->getBlendMode());
    setOwnBounds(*art, bounds);
    places_.place(*art, kPdfXObject | kPdfInlineImage, *state);
  }
  if (group) sections_.pop_back();
}

bool PdfPageBuilder::inlineImageFits(int width, int height, int bitsPerPixel) {
  const double bytes = static_cast<double>(height) * std::ceil(static_cast<double>(width) * bitsPerPixel / 8.0);
  if (bytes <= static_cast<double>(limits_.decodedStreamBytes)) return true;
  refuse("page " + std::to_string(page_) + ": an inline image of more than " + shown(limits_.decodedStreamBytes) +
         " bytes, the limit of decoded bytes per stream");
  return false;
}

void PdfPageBuilder::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                   bool interpolate, bool inlineImg) {
  addImage(state, ref);
  if (inlineImg && inlineImageFits(width, height, 1))
    OutputDev::drawImageMask(state, ref, str, width, height, invert, interpolate, inlineImg);
}

void PdfPageBuilder::drawImage(GfxState* state, Object* ref, Stream* str, int width, int height,
                               GfxImageColorMap* colorMap, bool interpolate, const int* maskColors, bool inlineImg) {
  addImage(state, ref);
  if (inlineImg && inlineImageFits(width, height, colorMap->getNumPixelComps() * colorMap->getBits()))
    OutputDev::drawImage(state, ref, str, width, height, colorMap, interpolate, maskColors, inlineImg);
}

void PdfPageBuilder::drawMaskedImage(GfxState* state, Object* ref, Stream*, int, int, GfxImageColorMap*, bool, Stream*,
                                     int, int, bool, bool) {
  addImage(state, ref);
}

void PdfPageBuilder::drawSoftMaskedImage(GfxState* state, Object* ref, Stream*, int, int, GfxImageColorMap*, bool,
                                         Stream*, int, int, GfxImageColorMap*, bool) {
  addImage(state, ref);
}

// ---------------------------------------------------------------------------------------------
// Forms and transparency groups

void PdfPageBuilder::drawForm(Ref id) {
  endFillStroke();
  if (!drawing() || !gfx_) return;
  if (forms_.size() >= static_cast<size_t>(limits_.formNesting)) {
    refuse("page " + std::to_string(page_) + ": forms nested more than " + std::to_string(limits_.formNesting) +
           " deep, the limit of form nesting");
    return;
  }
  Object form = doc_.getXRef()->fetch(id);
  if (!form.isStream()) return;
  Dict* dictionary = form.streamGetDict();
  double bbox[4] = {0, 0, 0, 0};
  Object box = dictionary->lookup("BBox");
  if (!box.isArray() || box.arrayGetLength() < 4) return;
  for (int i = 0; i < 4; ++i) {
    Object edge = box.arrayGet(i);
    if (!edge.isNum()) return;
    bbox[i] = edge.getNum();
  }
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  Object matrixObject = dictionary->lookup("Matrix");
  for (int i = 0; matrixObject.isArray() && i < 6 && i < matrixObject.arrayGetLength(); ++i) {
    Object entry = matrixObject.arrayGet(i);
    matrix[i] = entry.isNum() ? entry.getNum() : 0;
  }
  Object resourcesObject = dictionary->lookup("Resources");
  Dict* resources = resourcesObject.isDict() ? resourcesObject.getDict() : nullptr;
  // A form whose own resources name itself, or a form it is drawn inside, draws itself.
  if (resources) {
    Object forms = resources->lookup("XObject");
    for (int i = 0; forms.isDict() && i < forms.dictGetLength(); ++i) {
      const Object& entry = forms.dictGetValNF(i);
      if (!entry.isRef()) continue;
      const Ref ref = entry.getRef();
      if (ref == id || std::find(forms_.begin(), forms_.end(), ref) != forms_.end()) {
        refuse("page " + std::to_string(page_) + ": a form that draws itself, past the limit of form nesting");
        return;
      }
    }
  }
  bool transparency = false, isolated = false, knockout = false;
  Object group = dictionary->lookup("Group");
  if (group.isDict() && group.dictLookup("S").isName("Transparency")) {
    isolated = group.dictLookup("I").getBoolWithDefaultValue(false);
    knockout = group.dictLookup("K").getBoolWithDefaultValue(false);
    transparency = isolated || gfx_->checkTransparencyGroup(resources);
  }
  const PdfLayerGroup* layerGroup = optionalContent_.groupOf(dictionary->lookupNF("OC"));

  auto content = std::make_unique<Content>();
  if (!openContent(form, resources, *content)) return;
  if (layerGroup) sections_.push_back(layerGroup);
  HostArt* art = addArt(kHostGroupArt, kGroup);
  if (art) {
    GfxState* state = gfx_->getState();
    // A transparency group's opacity and blend mode apply to it whole (its content is drawn without
    // them); other forms' content carries them itself.
    if (transparency) {
      art->opacity = state->getFillOpacity();
      art->blendMode = static_cast<int32_t>(state->getBlendMode());
    }
    art->knockout = knockout ? 1 : 0;
    places_.place(*art, kPdfXObject, *state);
    places_.enterForm(*state, id.num, id.gen, content->bytes, content->stream);
    forms_.push_back(id);
    contents_.push_back(std::move(content));
    formGroup_ = art;
    skipClip_ = true;  // the form's bounding box clips it: a group holds it
    gfx_->drawForm(&contents_.back()->object, resources, matrix, bbox, transparency, false, nullptr, isolated,
                   knockout);
    formGroup_ = nullptr;
    skipClip_ = false;
    places_.leave();
    contents_.pop_back();
    forms_.pop_back();
  }
  if (layerGroup && !sections_.empty()) sections_.pop_back();
}

void PdfPageBuilder::beginTransparencyGroup(GfxState*, const double*, GfxColorSpace*, bool, bool, bool forSoftMask) {
  transparencyGroups_.push_back(forSoftMask);
  if (forSoftMask) ++softMasks_;
}

void PdfPageBuilder::endTransparencyGroup(GfxState*) {
  if (transparencyGroups_.empty()) return;
  if (transparencyGroups_.back()) --softMasks_;
  transparencyGroups_.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Marked content

void PdfPageBuilder::beginMarkedContent(const char* name, Dict* properties) {
  if (softMasks_) return;
  catchUpSections();
  const PdfLayerGroup* group = nullptr;
  if (properties && name && std::strncmp(name, "OC", 2) == 0) group = optionalContent_.groupOfDictionary(properties);
  sections_.push_back(group);
}

void PdfPageBuilder::endMarkedContent(GfxState*) {
  if (softMasks_) return;
  catchUpSections();
  if (!sections_.empty()) sections_.pop_back();
}

}  // namespace hostsim
