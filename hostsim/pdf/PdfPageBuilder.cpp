/*
 * Turns each PDF page into host art by acting as poppler's output device. buildPage decodes the
 * page's contents into a buffer of its own and scans its operators for optional-content sections
 * and forms. Poppler's Gfx then interprets that buffer and calls the fill, stroke, clip, text,
 * image and form hooks. Each hook places art through placeNewArt, which first pushes the sections
 * the stream has passed, opens any pending clip group, then picks container, sub-layer and hidden
 * or locked attributes. page_ holds per-page state: frames follow q/Q, contents the nested
 * streams, sections the open marked content.
 */
#include "hostsim/pdf/PdfPageBuilder.h"

#include <poppler/Gfx.h>
#include <poppler/GfxFont.h>
#include <poppler/GfxState.h>
#include <poppler/PDFDoc.h>
#include <poppler/Page.h>
#include <poppler/Stream.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "hostsim/pdf/PdfContentTokens.h"
#include "hostsim/pdf/PdfDecodeEnds.h"
#include "hostsim/pdf/PdfImport.h"
#include "hostsim/pdf/PdfText.h"
#include "hostsim/suites/ArtGeometry.h"
#include "hostsim/suites/ArtModel.h"

namespace hostsim {

namespace {

// Art names by kind (PdfPageBuilder::Kind, in its order).
const char* const kKindNames[] = {"path",      "compound path", "text",    "group",   "clip group",
                                  "clip path", "image",         "shading", "pattern", "gradient"};

HostRealPoint mapped(const double* m, double x, double y) {
  // Applies a PDF matrix [a b c d e f]: x' = a·x + c·y + e, y' = b·x + d·y + f.
  return HostRealPoint{m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]};
}

// A font's name without the subset prefix ("ABCDEF+Helvetica" is Helvetica).
std::string fontName(GfxState& state) {
  const std::shared_ptr<GfxFont>& font = state.getFont();
  if (!font || !font->getName()) return std::string();
  std::string name = *font->getName();
  // Six capitals followed by '+' at index 6, so seven characters go; a name of seven characters or
  // fewer is kept whole. The result is cut to 256 characters.
  if (name.size() > 7 && name[6] == '+' &&
      std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; }))
    name.erase(0, 7);
  return name.substr(0, 256);
}

// The mark point after a content's own bytes (PdfPageBuilder::Content), and its name.
constexpr char kEndMark[] = "\n/EndOfContent MP";
constexpr char kEndMarkName[] = "EndOfContent";

std::string shown(size_t value) {
  std::string digits = std::to_string(value);
  // Commas are inserted from the end, so earlier positions stay valid; 1234567 becomes 1,234,567.
  for (size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

}  // namespace

PdfPageBuilder::PdfPageBuilder(PDFDoc& doc, HostArtwork& artwork, const PdfLimits& limits,
                               const std::string& documentName)
    : doc_(doc), artwork_(artwork), limits_(limits), optionalContent_(doc), paints_(doc), documentName_(documentName) {}

PdfPageBuilder::~PdfPageBuilder() = default;

void PdfPageBuilder::refuse(const std::string& why) {
  // Only the first refusal is kept.
  if (refusal_.empty()) refusal_ = why;
}

// Poppler's abort callback, given the builder as its data, reports stopped() so drawing can end
// after a refusal.
bool PdfPageBuilder::abortCheck(void* builder) { return static_cast<PdfPageBuilder*>(builder)->stopped(); }

// ---------------------------------------------------------------------------------------------
// Pages and content streams

bool PdfPageBuilder::buildPage(int number, Page& page, HostLayer& layer, const HostRealPoint& place) {
  // Each page starts from fresh state with one frame, the page-level frame, which restoreState
  // never pops.
  page_ = PageState();
  page_.number = number;
  page_.page = &page;
  page_.layer = &layer;
  page_.place = place;
  page_.frames.emplace_back();

  Dict* resources = page.getResourceDict();
  auto content = std::make_unique<Content>();
  Object contents = page.getContents();
  // The page is decoded into the builder's own buffer first; a limit hit there ends the page
  // before poppler reads it.
  if (!openContent(contents, resources, nullptr, *content)) return false;
  std::unique_ptr<Gfx> gfx(
      page.createGfx(this, 72, 72, 0, true, false, -1, -1, -1, -1, true, &PdfPageBuilder::abortCheck, this));
  page_.gfx = gfx.get();
  // The tokens move to places_; the Content keeps the bytes and stream that poppler reads.
  places_.enterPage(number, std::move(content->tokens), content->stream);
  // The page's own sections begin above whatever is already on the section stack.
  content->sectionsBase = page_.sections.size();
  page_.contents.push_back(std::move(content));
  // Poppler reads the MemStream of the decoded bytes and the end mark, not the page's stream.
  gfx->display(&page_.contents.back()->object);
  contentEnded(*page_.contents.back());
  settleClipGroups();
  places_.leave();
  // The Gfx is destroyed before the contents whose streams it reads are cleared.
  gfx.reset();
  page_.gfx = nullptr;
  page_.contents.clear();
  page_.frames.clear();
  return !stopped();
}

void PdfPageBuilder::popplerError(const std::string& message) {
  // Messages outside any page (number 0) are ignored. While a content is being decoded they are
  // only counted for openContent; while drawing, they are also pinned on the innermost content for
  // contentEnded.
  if (page_.number == 0) return;
  ++complaints_;
  complaint_ = message;
  if (!page_.opening && !page_.contents.empty()) page_.contents.back()->complaint = message;
}

void PdfPageBuilder::noteReadInPart(Content& content, const std::string& why) {
  // Each Content is noted at most once; a form drawn again is a new Content, and the duplicate
  // check below drops its identical note.
  if (content.noted || stopped()) return;
  content.noted = true;
  // A form drawn again and again is noted once.
  std::string note = "page " + std::to_string(page_.number) + ": " + why;
  if (std::find(readInPart_.begin(), readInPart_.end(), note) == readInPart_.end())
    readInPart_.push_back(std::move(note));
}

// The artboard is the host-space box of the page box's four corners under the base CTM plus the
// page's place, so a rotated page gets the box around them.
void PdfPageBuilder::startPage(int, GfxState* state, XRef* xref) {
  paints_.startPage(page_.page->getGroup(), state);
  const double* base = state->getCTM();
  // The artboard: the trim box where the page has one, else its media box.
  const PDFRectangle* box = page_.page->getMediaBox();
  Object pageObject = xref->fetch(page_.page->getRef());
  // The trim box is used only when the page dictionary itself has a /TrimBox array.
  if (pageObject.isDict() && pageObject.dictLookup("TrimBox").isArray()) box = page_.page->getTrimBox();
  HostRealRect artboard{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  for (const auto& corner : {std::make_pair(box->x1, box->y1), std::make_pair(box->x2, box->y1),
                             std::make_pair(box->x1, box->y2), std::make_pair(box->x2, box->y2)}) {
    HostRealPoint p = mapped(base, corner.first, corner.second);
    p.h += page_.place.h;
    p.v += page_.place.v;
    growBox(artboard, any, p);
  }
  page_.artboard = artboard;
}

bool PdfPageBuilder::decoded(size_t bytes, const char* what) {
  // The limit is compared with the room left, not the sum, so the addition cannot overflow; e.g. a
  // limit of 100 with 90 used takes 10 bytes and refuses 11.
  if (bytes <= limits_.decodedBytesPerPage - page_.decodedBytes) {
    page_.decodedBytes += bytes;
    return true;
  }
  refuse("page " + std::to_string(page_.number) + ": " + what + " more than " + shown(limits_.decodedBytesPerPage) +
         " bytes, the limit of decoded content per page");
  return false;
}

// Decodes the stream or the array's stream parts into content.bytes, with a newline after each
// part so tokens cannot join across parts. It then appends the end mark, scans the operators and
// wraps the bytes in a MemStream for poppler.
bool PdfPageBuilder::openContent(Object& stream, Dict* resources, const Ref* form, Content& content) {
  std::vector<Object> parts;
  if (stream.isArray()) {
    for (int i = 0; i < stream.arrayGetLength(); ++i) parts.push_back(stream.arrayGet(i));
  } else if (stream.isStream()) {
    parts.push_back(stream.copy());
  }
  unsigned char buffer[65536];
  // While opening, complaints are counted but not pinned on the content.
  page_.opening = true;
  for (Object& part : parts) {
    if (!part.isStream()) continue;
    Stream* source = part.getStream();
    // The count before this part shows whether decoding it drew a complaint.
    const size_t complaints = complaints_;
    source->reset();
    int count = 0;
    while ((count = source->doGetChars(static_cast<int>(sizeof buffer), buffer)) > 0) {
      if (!decoded(static_cast<size_t>(count), "its content decodes to")) {
        source->close();
        page_.opening = false;
        return false;
      }
      content.bytes.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(count));
    }
    source->close();
    content.bytes += '\n';
    // A filter that did not reach its end-of-data mark, or that poppler complained of, decoded less
    // than the stream holds.
    std::string why = unfinishedDecode(*source, part.streamGetDict(), limits_.decodedBytesPerPage);
    if (why.empty() && complaints_ != complaints) why = complaint_;
    if (!why.empty()) noteReadInPart(content, "its content stream was not decoded whole: " + why);
  }
  page_.opening = false;
  content.resources = resources;
  content.serial = ++page_.contentsOpened;
  // Poppler's parser holds the two tokens after an operator while it interprets it: the last
  // operators' are the mark's, so the operators are read with it, and the mark's own left out.
  content.end = content.bytes.size();
  content.bytes += kEndMark;
  scanOperators(content, form);
  // The MemStream reads content.bytes in place, so the bytes must not change or move while poppler
  // reads them.
  content.stream = new MemStream(content.bytes.data(), 0, static_cast<Goffset>(content.bytes.size()), Object(objNull));
  content.object = Object(static_cast<Stream*>(content.stream));
  return !stopped();
}

// Reads every operator once before poppler does. It records each BDC with a name property as a
// section starting just after the operator, and each Do of a form already being drawn as
// self-drawing. It also reads other XObjects' /OC ahead of poppler. Then it counts the operators
// against the page's limit.
void PdfPageBuilder::scanOperators(Content& content, const Ref* form) {
  const std::string& bytes = content.bytes;
  content.tokens = tokenizeContent(bytes, [&](const PdfContentOperation& op) {
    const auto isName = [&](size_t fromLast) {
      return op.operandCount > fromLast && op.operands[op.operandCount - 1 - fromLast].kind == PdfContentToken::kName;
    };
    const auto nameOf = [&](size_t fromLast) {
      return firstNameOf(bytes, op.operands[op.operandCount - 1 - fromLast]);
    };
    // BDC with two name operands: the tag is second from last, the property name last.
    if (op.name == "BDC" && isName(1) && isName(0)) {
      // A section whose property is a name.
      PdfMembership membership;
      // Only a tag beginning OC is optional content; any other tag still records a section, an
      // empty one.
      if (nameOf(1).compare(0, 2, "OC") == 0) {
        Object holder;
        Ref holderRef = Ref::INVALID();
        // holder receives the whole /Properties dictionary and holderRef its reference when that
        // dictionary is indirect.
        const Object entry = resource("Properties", nameOf(0), content.resources, &holder, &holderRef);
        membership = optionalContent_.membershipOf(entry);
        // Poppler reads a properties dictionary of its own afresh: it reads the one made to show.
        if (entry.isDict() && holderRef != Ref::INVALID()) doc_.getXRef()->setModifiedObject(&holder, holderRef);
      }
      // The section takes effect at the offset after BDC; catchUp pushes it once poppler's stream
      // position reaches there.
      content.sections.emplace_back(op.op.end, membership);
    } else if (op.name == "Do" && isName(0)) {
      const Object entry = resource("XObject", nameOf(0), content.resources);
      if (!entry.isRef()) return;
      const Ref ref = entry.getRef();
      // Drawing the form being scanned, or any form on the stack, would recurse; catchUp refuses
      // the page once the stream reaches this Do.
      if ((form && ref == *form) || std::find(page_.forms.begin(), page_.forms.end(), ref) != page_.forms.end()) {
        content.selfDrawing.push_back(op.op.end);
      } else if (optionalContent_.any()) {
        // Its optional content is read before poppler reads it; poppler reads the object afresh, so
        // one whose membership dictionary is written in it is kept as made to show.
        const Object object = entry.fetch(doc_.getXRef());
        if (!object.isStream()) return;
        const Object& oc = object.streamGetDict()->lookupNF("OC");
        optionalContent_.membershipOf(oc);
        // A referenced /OC needs nothing more here, since membershipOf already replaced it in the
        // xref.
        if (oc.isDict()) doc_.getXRef()->setModifiedObject(&object, ref);
      }
    }
  });
  // The mark's own operator is left out, and the digest is the content's own bytes'.
  std::vector<PdfContentOperator>& ops = content.tokens.operators;
  // The mark's operator starts past end; the MP and its name are its two tokens.
  if (!ops.empty() && ops.back().start > content.end) {
    ops.pop_back();
    content.tokens.tokenCount -= 2;
  }
  content.tokens.digest = pdfDigest(content.bytes.data(), content.end);
  // contentEnded compares poppler's final stream position with where the last real operator was
  // interpreted.
  if (!ops.empty()) content.lastOperatorStop = ops.back().interpreted;
  const size_t operators = ops.size();
  // The room left is clamped with min so it cannot wrap; e.g. a limit of 1000 with 900 counted
  // takes 100 more and refuses 101.
  if (operators > limits_.operatorsPerPage - std::min(page_.operators, limits_.operatorsPerPage)) {
    refuse("page " + std::to_string(page_.number) + ": more than " + shown(limits_.operatorsPerPage) +
           " operators in its content (a form's counted each time it is drawn), the limit of operators per page");
    return;
  }
  page_.operators += operators;
}

// Looks a name up in a category of this content's resources, then in each content on the stack
// from the innermost out; the first non-null entry wins. The entry is returned unresolved, so a
// reference stays a reference.
Object PdfPageBuilder::resource(const char* category, const std::string& name, Dict* resources, Object* holder,
                                Ref* holderRef) const {
  // The content's own resources, then those of the content it is drawn in.
  std::vector<Dict*> chain{resources};
  for (auto outer = page_.contents.rbegin(); outer != page_.contents.rend(); ++outer)
    chain.push_back((*outer)->resources);
  for (Dict* dictionary : chain) {
    if (!dictionary) continue;
    Ref entriesRef = Ref::INVALID();
    Object entries = dictionary->lookup(category, &entriesRef);
    if (!entries.isDict()) continue;
    Object entry = entries.dictLookupNF(name.c_str()).copy();
    if (entry.isNull()) continue;
    // The caller gets the whole category dictionary, so it can store it back under holderRef.
    if (holder) *holder = std::move(entries);
    if (holderRef) *holderRef = entriesRef;
    return entry;
  }
  return Object(objNull);
}

void PdfPageBuilder::catchUp() {
  if (!page_.contents.empty()) catchUp(*page_.contents.back());
}

void PdfPageBuilder::catchUp(Content& content) {
  // A negative position counts as 0. Sections are pushed in order once reached; e.g. a BDC ending
  // at offset 120 is pushed when the stream has read to 120.
  const auto at = static_cast<size_t>(std::max<Goffset>(content.stream->getPos(), 0));
  while (content.nextSection < content.sections.size() && content.sections[content.nextSection].first <= at)
    page_.sections.push_back(content.sections[content.nextSection++].second);
  // Once the stream reaches the first self-drawing Do, the page is refused.
  if (!content.selfDrawing.empty() && content.selfDrawing.front() <= at)
    refuse("page " + std::to_string(page_.number) + ": a form that draws itself");
}

void PdfPageBuilder::contentEnded(Content& content) {
  catchUp(content);
  // A section the content left open ends with it.
  if (page_.sections.size() > content.sectionsBase) page_.sections.resize(content.sectionsBase);
  // Reaching the end mark means every operator was read, and a content without operators has
  // nothing to lose.
  if (content.readToMark || content.lastOperatorStop == 0) return;
  const auto at = static_cast<size_t>(std::max<Goffset>(content.stream->getPos(), 0));
  // Poppler stopped at the last operator (an extra Q at the end): nothing after it was lost.
  if (at == content.lastOperatorStop) return;
  // Without a complaint from poppler, a generic reason stands in the note.
  noteReadInPart(content, (content.complaint.empty() ? std::string("poppler stopped reading it") : content.complaint) +
                              "; the rest of its content stream was not read");
}

// ---------------------------------------------------------------------------------------------
// Art

static_assert(sizeof kKindNames / sizeof kKindNames[0] == static_cast<size_t>(PdfPageBuilder::kKinds),
              "a name for each kind of art");

std::string PdfPageBuilder::nameOf(Kind kind) {
  // The third path on page 2 is named "p2 path 3"; counts run per kind and per page, from 1.
  return "p" + std::to_string(page_.number) + " " + kKindNames[kind] + " " + std::to_string(++page_.counts[kind]);
}

HostArt* PdfPageBuilder::newArt(int16_t type, HostArt& parent, std::string name) {
  // The page count goes up before its check; the document count goes up only when the page limit
  // was not hit.
  if (++page_.objects > limits_.objectsPerPage) {
    refuse("page " + std::to_string(page_.number) + ": more than " + shown(limits_.objectsPerPage) +
           " objects, the limit of objects per page");
    return nullptr;
  }
  if (++documentObjects_ > limits_.objectsPerDocument) {
    refuse("page " + std::to_string(page_.number) + ": more than " + shown(limits_.objectsPerDocument) +
           " objects, the limit of objects per document");
    return nullptr;
  }
  HostArt& art = artwork_.addArt(type, parent, std::move(name));
  art.page = page_.number;
  // paintOrder_ takes art in creation order, which follows the order poppler paints it.
  paintOrder_.push_back(&art);
  return &art;
}

// Gives the parent for new art and fills placement; null when not drawing, after a refusal, or
// when stopped while opening a pending clip.
HostArt* PdfPageBuilder::placeNewArt(Placement& placement) {
  placement = Placement();
  if (!drawing()) return nullptr;
  catchUp();
  openPendingClip();
  if (stopped()) return nullptr;
  // The innermost section's layer group holds the art; any section hidden for print hides it.
  PdfMembership where;
  // The walk runs from the innermost section out: the first layer found holds the art, and the
  // first cause found hides it. So an outer hidden section also hides art inside an inner one that
  // shows.
  for (auto section = page_.sections.rbegin(); section != page_.sections.rend(); ++section) {
    if (!where.layer) where.layer = section->layer;
    if (!where.hiddenBy) {
      where.hiddenBy = section->hiddenBy;
      where.hiddenWhileOn = section->hiddenWhileOn;
    }
  }
  if (where.hiddenBy) {
    placement.attributes |= kHostArtHidden;
    placement.hidden = causeOf(where);
  }
  if (where.layer && where.layer->locked) placement.attributes |= kHostArtLocked;
  // Inside a group the art stays where it is drawn.
  if (HostArt* container = page_.frames.back().container) return container;
  // Unmarked art goes in the group of the page's layer.
  if (!where.layer) return page_.layer->group;
  // One sub-layer per group per page, made on first use; a group off for print makes it invisible,
  // a locked one not editable.
  HostLayer*& sublayer = page_.sublayers[where.layer];
  if (!sublayer) {
    sublayer = &artwork_.addLayer(where.layer->name, page_.layer);
    sublayer->visible = !where.layer->hidden;
    sublayer->editable = !where.layer->locked;
  }
  return sublayer->group;
}

void PdfPageBuilder::place(HostArt& art, const Placement& placement) {
  // Without attributes nothing changes, and hiddenCause stays as it was.
  if (!placement.attributes) return;
  // nextInside, bounded by art, reaches every art inside it, such as compound members.
  for (HostArt* each = &art; each; each = HostArtwork::nextInside(*each, art)) {
    each->attributes |= placement.attributes;
    each->hiddenCause = placement.hidden;
  }
}

const HostHiddenCause* PdfPageBuilder::causeOf(const PdfMembership& membership) {
  // One cause per hiding group, shared by all the art it hides.
  const HostHiddenCause*& cause = causes_[membership.hiddenBy];
  if (!cause)
    cause = &artwork_.addHiddenCause(membership.hiddenBy->name, membership.hiddenWhileOn
                                                                    ? "on for print, where its content shows only off"
                                                                    : "off for print");
  return cause;
}

HostArt* PdfPageBuilder::addArt(int16_t type, Kind kind) {
  Placement placement;
  HostArt* parent = placeNewArt(placement);
  HostArt* art = parent ? newArt(type, *parent, nameOf(kind)) : nullptr;
  if (art) place(*art, placement);
  return art;
}

void PdfPageBuilder::openPendingClip() {
  Frame& frame = page_.frames.back();
  // A clip set by W or W* waits until art is drawn or the state is saved, so a clip group opens
  // only when it has something to hold.
  if (!frame.pending) return;
  std::unique_ptr<PendingClip> clip = std::move(frame.pending);
  HostArt* group = addArt(kHostGroupArt, kClipGroup);
  if (!group) return;
  group->clipped = true;
  setOwnBounds(*group, clip->outline.bounds);
  // The clip path takes the group's hidden and locked state along with the clip mask, matching the
  // group.
  HostArt* path = addOutline(clip->outline, PdfPaints::unpaintedSource(), kClipPath, *group);
  if (path)
    place(*path,
          Placement{kHostArtClipMask | (group->attributes & (kHostArtHidden | kHostArtLocked)), group->hiddenCause});
  // The group stays the container of this frame until the matching Q pops it.
  page_.frames.back().container = group;
  page_.clipGroups.push_back(group);
}

// A clip group takes hidden and locked from where it opened, while its content may lie in other
// sections.
void PdfPageBuilder::settleClipGroups() {
  constexpr int32_t kPlaced = kHostArtHidden | kHostArtLocked;
  // Those opened inside another first, as it holds them.
  for (auto group = page_.clipGroups.rbegin(); group != page_.clipGroups.rend(); ++group) {
    // Children that are clip masks do not vote. An empty group keeps every bit, so nothing is
    // dropped.
    int32_t shared = kPlaced;
    for (const HostArt* child = (*group)->firstChild; child; child = child->nextSibling)
      if (!(child->attributes & kHostArtClipMask)) shared &= child->attributes;
    // E.g. a group opened hidden that holds one hidden path and one shown path drops Hidden from
    // itself and from its clip path.
    const int32_t dropped = (*group)->attributes & kPlaced & ~shared;
    if (!dropped) continue;
    const auto settle = [dropped](HostArt& art) {
      art.attributes &= ~dropped;
      if (dropped & kHostArtHidden) art.hiddenCause = nullptr;
    };
    settle(**group);
    for (HostArt* child = (*group)->firstChild; child; child = child->nextSibling)
      if (child->attributes & kHostArtClipMask)
        for (HostArt* each = child; each; each = HostArtwork::nextInside(*each, *child)) settle(*each);
  }
}

void PdfPageBuilder::setOwnBounds(HostArt& art, const HostRealRect& bounds) {
  // The host's space is the displayed page's, moved by the page's place.
  const HostRealPoint& at = page_.place;
  // Left takes the smaller h and top the larger v before the place is taken off; e.g. h from 50 to
  // 10 with place 100 gives left -90, right -50.
  art.pageBounds = HostRealRect{std::min(bounds.left, bounds.right) - at.h, std::max(bounds.top, bounds.bottom) - at.v,
                                std::max(bounds.left, bounds.right) - at.h, std::min(bounds.top, bounds.bottom) - at.v};
}

// Maps a user-space point through the CTM, adds the page's place, and reports false when the point
// is out of range. With a range of 1000, dx = 1500 gives side bit 2.
bool PdfPageBuilder::hostPoint(GfxState& state, double x, double y, HostRealPoint& point, Reach& reach) {
  double dx = 0, dy = 0;
  state.transform(x, y, &dx, &dy);
  point = HostRealPoint{dx + page_.place.h, dy + page_.place.v};
  const double range = limits_.coordinate;
  // The sides are those of the page's own space, which whether art can print does not depend on
  // where the page lies. Not a number lies past no side in particular.
  const unsigned sides = std::isnan(dx) || std::isnan(dy) ? 16u
                                                          : (dx < -range ? 1u : 0u) | (dx > range ? 2u : 0u) |
                                                                (dy < -range ? 4u : 0u) | (dy > range ? 8u : 0u);
  // Placed, a point farther than kPdfArtReach from its page's corner may leave the host's range too.
  const bool placedPast = std::fabs(point.h) > range || std::fabs(point.v) > range;
  // ANDed over every point of an art, the result keeps only the sides that all of its points lie
  // past.
  reach.sides &= sides;
  if (!sides && !placedPast) return true;
  reach.past = true;
  return false;
}

bool PdfPageBuilder::leftOut(const Reach& reach, const char* what, bool clip) {
  if (!reach.past) return false;
  const std::string range =
      "the host's range of " + shown(static_cast<size_t>(limits_.coordinate)) + " points either way";
  const std::string page = "page " + std::to_string(page_.number) + ": ";
  // Art wholly past one side of the range lies far off the page; a clip there would have hidden
  // what is drawn under it, which is kept.
  const bool offPage = (reach.sides & 15u) != 0 && !clip;
  std::vector<std::string>& notes = offPage ? leftOut_ : readInPart_;
  const std::string note =
      offPage ? page + what + " wholly past " + range + ", far off the page, was left out: it cannot print"
              : page + what + " reaching past " + range + " was left out";
  // Off-page notes go to leftOut_ and the others to readInPart_, each note stored once.
  if (std::find(notes.begin(), notes.end(), note) == notes.end()) notes.push_back(note);
  return true;
}

// Each anchor starts as a corner with both handles on it; a curve's first control becomes the
// previous anchor's out, its second the new anchor's in. If any point lies out of range, the whole
// outline is left out.
PdfPageBuilder::Outline PdfPageBuilder::outlineOf(GfxState& state, const GfxPath* path, const char* what, bool clip) {
  Outline outline;
  if (!path) return outline;
  Reach reach;
  for (int s = 0; s < path->getNumSubpaths(); ++s) {
    const GfxSubpath* subpath = path->getSubpath(s);
    const int count = subpath->getNumPoints();
    // A subpath of fewer than two points draws nothing and is dropped.
    if (count < 2) continue;
    std::vector<HostPathSegment> segments;
    HostRealPoint p{}, c1{}, c2{};
    hostPoint(state, subpath->getX(0), subpath->getY(0), p, reach);
    segments.push_back(HostPathSegment{p, p, p, 1, 0});
    for (int i = 1; i < count;) {
      // A curve flagged too near the end to have both of its following points is read as a line
      // point.
      if (subpath->getCurve(i) && i + 2 < count) {
        hostPoint(state, subpath->getX(i), subpath->getY(i), c1, reach);
        hostPoint(state, subpath->getX(i + 1), subpath->getY(i + 1), c2, reach);
        hostPoint(state, subpath->getX(i + 2), subpath->getY(i + 2), p, reach);
        segments.back().out = c1;
        segments.push_back(HostPathSegment{p, c2, p, 0, 0});
        i += 3;
      } else {
        hostPoint(state, subpath->getX(i), subpath->getY(i), p, reach);
        segments.push_back(HostPathSegment{p, p, p, 1, 0});
        ++i;
      }
    }
    const bool closed = subpath->isClosed();
    // A closed subpath ends where it starts; the host closes it without that last anchor.
    if (closed && segments.size() > 2 && segments.back().p.h == segments.front().p.h &&
        segments.back().p.v == segments.front().p.v) {
      // The dropped anchor's in handle moves to the first anchor, keeping the shape of a closing
      // curve.
      segments.front().in = segments.back().in;
      segments.pop_back();
    }
    // Bounds take in the handles as well as the anchors, so they cover the whole curve.
    for (const HostPathSegment& segment : segments)
      for (const HostRealPoint& point : {segment.p, segment.in, segment.out})
        growBox(outline.bounds, outline.any, point);
    outline.subpaths.push_back(std::move(segments));
    outline.closed.push_back(closed);
  }
  if (leftOut(reach, what, clip)) return Outline();
  return outline;
}

// One subpath gives a path of the single kind; several give a compound path whose members share
// its name. When the object limit stops a member, the compound path is returned with the members
// made so far.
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
    // A member's bounds take its anchors only, unlike the outline's, which include handles.
    for (const HostPathSegment& segment : outline.subpaths[i]) growBox(bounds, any, segment.p);
    setOwnBounds(*member, bounds);
    member->segments = std::move(outline.subpaths[i]);
    member->closed = outline.closed[i];
  }
  return art;
}

HostArt* PdfPageBuilder::addPath(GfxState& state, const SharedText& source) {
  if (!drawing()) return nullptr;
  Outline outline = outlineOf(state, state.getPath(), "a path");
  if (outline.subpaths.empty()) return nullptr;
  Placement placement;
  HostArt* parent = placeNewArt(placement);
  HostArt* art = parent ? addOutline(outline, source, kPath, *parent) : nullptr;
  if (art) {
    place(*art, placement);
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
  // Recorded so that a stroke at the same stream position in the same content joins this fill.
  page_.lastFill = art;
  // serial names the content, since offsets repeat across contents; -1 stands when no content is
  // open.
  page_.lastFillContent = page_.contents.empty() ? 0 : page_.contents.back()->serial;
  page_.lastFillPosition = page_.contents.empty() ? -1 : page_.contents.back()->stream->getPos();
  page_.lastFillEvenOdd = evenOdd;
}

void PdfPageBuilder::fill(GfxState* state) { paintPath(state, false); }

void PdfPageBuilder::eoFill(GfxState* state) { paintPath(state, true); }

void PdfPageBuilder::stroke(GfxState* state) {
  if (!drawing()) return;
  PdfPaints::Use use;
  use.stroke = true;
  // Fill and stroke of one operator (B, b, B*, b*), which poppler hands over with nothing read in
  // between: one path with both.
  if (page_.lastFill && !page_.contents.empty() && page_.lastFillContent == page_.contents.back()->serial &&
      page_.lastFillPosition == page_.contents.back()->stream->getPos()) {
    use.fill = true;
    use.evenOdd = page_.lastFillEvenOdd;
    // The stroke's source replaces the fill's, with fill and even-odd kept, so one art carries
    // both paints.
    page_.lastFill->source = paints_.artSource(*state, use);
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
  // drawForm's group, set before poppler's save for the form, becomes this frame's container and
  // is cleared so only that one save takes it; otherwise the outer container carries on.
  frame.container = page_.formGroup ? page_.formGroup : page_.frames.back().container;
  page_.formGroup = nullptr;
  page_.frames.push_back(std::move(frame));
}

void PdfPageBuilder::restoreState(GfxState*) {
  endFillStroke();
  // The page frame stays, so an unbalanced Q cannot empty frames.
  if (page_.frames.size() > 1) page_.frames.pop_back();
}

void PdfPageBuilder::setClip(GfxState* state, bool evenOdd) {
  endFillStroke();
  // The first clip after drawForm starts is the form's bounding box, and it is skipped once.
  if (page_.skipClip) {
    page_.skipClip = false;
    return;
  }
  if (!drawing()) return;
  // A clip over one still waiting opens that one's group first, so the new clip nests inside it.
  if (page_.frames.back().pending) openPendingClip();
  auto clip = std::make_unique<PendingClip>();
  clip->outline = outlineOf(*state, state->getPath(), "a clip", true);
  clip->evenOdd = evenOdd;
  // A clip whose outline is empty or left out sets nothing waiting.
  if (stopped() || clip->outline.subpaths.empty()) return;
  page_.frames.back().pending = std::move(clip);
}

void PdfPageBuilder::clip(GfxState* state) { setClip(state, false); }

void PdfPageBuilder::eoClip(GfxState* state) { setClip(state, true); }

void PdfPageBuilder::clipToStrokePath(GfxState* state) { setClip(state, false); }

// ---------------------------------------------------------------------------------------------
// Shadings and patterns: foreign art over the shape they fill

PdfPageBuilder::Outline PdfPageBuilder::shadedShape(GfxState& state) {
  // A waiting clip's outline is consumed here, so no clip group opens for it; the shaded art takes
  // its shape instead.
  Frame& frame = page_.frames.back();
  if (frame.pending) {
    Outline shape = std::move(frame.pending->outline);
    frame.pending.reset();
    return shape;
  }
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  state.getClipBBox(&xMin, &yMin, &xMax, &yMax);
  // E.g. a clip box (-10,0)-(700,800) on a 612 by 792 page becomes (0,0)-(612,792), then moves by
  // the page's place.
  xMin = std::max(xMin, 0.0) + page_.place.h;
  yMin = std::max(yMin, 0.0) + page_.place.v;
  xMax = std::min(xMax, state.getPageWidth()) + page_.place.h;
  yMax = std::min(yMax, state.getPageHeight()) + page_.place.v;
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

// Returns true even when no art is made, telling poppler the fill is handled.
bool PdfPageBuilder::paintedRegion(GfxState* state, Kind kind) {
  endFillStroke();
  if (!drawing()) return true;
  // The shape is taken before addArt, whose placeNewArt would otherwise open the clip that
  // shadedShape consumes.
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
  // Stops at 0, 25, 50, 75 and 100 percent, sampled across the domain; e.g. a domain of 0 to 1
  // samples 0, .25, .5, .75 and 1.
  for (int i = 0; i <= 4; ++i) {
    const double t = shading.getDomain0() + (shading.getDomain1() - shading.getDomain0()) * i / 4;
    GfxColor color{};
    shading.getColor(t, &color);
    HostGradientStop stop{};
    stop.rampPoint = 25.0 * i;
    stop.midPoint = 50;
    stop.opacity = 1;
    // A colour processColor cannot take returns false before anything is consumed, and the caller
    // falls back to paintedRegion.
    if (!PdfPaints::processColor(*shading.getColorSpace(), color, stop.color)) return false;
    gradient.stops.push_back(stop);
  }
  endFillStroke();
  if (!drawing()) return true;
  Outline shape = shadedShape(state);
  HostRealPoint start{}, end{};
  Reach reach;
  hostPoint(state, coordinates[0], coordinates[1], start, reach);
  hostPoint(state, coordinates[2], coordinates[3], end, reach);
  if (leftOut(reach, "a shading's axis")) return true;
  double length = std::hypot(end.h - start.h, end.v - start.v);
  // Degrees of the axis direction; acos(-1) is pi.
  double angle = std::atan2(end.v - start.v, end.h - start.h) * 180 / std::acos(-1.0);
  if (radial) {
    // Out from the end circle's centre by its radius (coordinates[4]).
    start = end;
    // The radius scales by the square root of the CTM's determinant; a CTM scaling by 2 both ways
    // turns radius 10 into 20.
    length = std::fabs(coordinates[4]) *
             std::sqrt(std::fabs(state.getCTM()[0] * state.getCTM()[3] - state.getCTM()[1] * state.getCTM()[2]));
    angle = 0;
  }
  gradient.name = documentName_ + " p" + std::to_string(page_.number) + " " + kKindNames[kGradient] + " " +
                  std::to_string(++page_.counts[kGradient]);
  const auto number = [](double value) {
    char text[32];
    // A non-finite value is written as 0, so the JSON stays well formed.
    std::snprintf(text, sizeof text, "%.4f", std::isfinite(value) ? value : 0.0);
    return std::string(text);
  };
  const std::string source = "{\"fill\":{\"gradient\":" + jsonText(gradient.name) + ",\"origin\":[" + number(start.h) +
                             "," + number(start.v) + "],\"angle\":" + number(angle) +
                             ",\"length\":" + number(std::min(length, limits_.coordinate)) +
                             ",\"overprint\":" + (state.getFillOverprint() ? "true" : "false") +
                             "},\"stroke\":null,\"overprintMode\":" + (state.getOverprintMode() ? "1" : "0") + "}";
  Placement placement;
  HostArt* parent = placeNewArt(placement);
  HostArt* art = parent ? addOutline(shape, source, kPath, *parent) : nullptr;
  if (!art) return true;
  place(*art, placement);
  art->opacity = state.getFillOpacity();
  art->blendMode = static_cast<int32_t>(state.getBlendMode());
  places_.place(*art, kPdfPathPaint | kPdfShadingPaint, state);
  gradients_.push_back(std::move(gradient));
  return true;
}

bool PdfPageBuilder::axialShadedFill(GfxState* state, GfxAxialShading* shading, double, double) {
  double coordinates[5] = {};
  shading->getCoords(&coordinates[0], &coordinates[1], &coordinates[2], &coordinates[3]);
  // Coordinates are x0 y0 x1 y1; the radius slot stays 0.
  return gradientFill(*state, *shading, false, coordinates) || paintedRegion(state, kShading);
}

bool PdfPageBuilder::radialShadedFill(GfxState* state, GfxRadialShading* shading, double, double) {
  double x0 = 0, y0 = 0, r0 = 0;
  double coordinates[5] = {};
  shading->getCoords(&x0, &y0, &r0, &coordinates[0], &coordinates[1], &coordinates[4]);
  // Only the end circle is kept: its centre fills both axis ends and its radius goes to slot 4;
  // the start circle is dropped.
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
  page_.text = OpenText();
  if (!drawing()) return;
  page_.text.open = true;
  page_.text.render = state->getRender();
  PdfPaints::Use use;
  // The low two bits of the render mode: 0 fills, 1 strokes, 2 does both, 3 neither.
  const int mode = page_.text.render & 3;
  use.fill = mode == 0 || mode == 2;
  use.stroke = mode == 1 || mode == 2;
  page_.text.source = &paints_.artSource(*state, use);
  // The size is clamped to 0.1 to 1296; e.g. 0.02 becomes 0.1.
  page_.text.size = std::min(std::max(state->getTransformedFontSize(), 0.1), 1296.0);
  page_.text.font = fontName(*state);
  page_.text.place = places_.here(kPdfTextShow, *state);
}

void PdfPageBuilder::drawChar(GfxState* state, double x, double y, double dx, double dy, double, double, CharCode, int,
                              const Unicode* u, int uLen) {
  if (!page_.text.open || stopped()) return;
  appendCodePoints(page_.text.text, u, uLen);
  double upX = 0, upY = 0;
  state->textTransformDelta(0, state->getFontSize(), &upX, &upY);
  // Each glyph adds the corners of its advance box raised by the font size; points out of range
  // are not added to the bounds but are recorded in reach.
  for (const auto& corner : {std::make_pair(x, y), std::make_pair(x + dx, y + dy), std::make_pair(x + upX, y + upY),
                             std::make_pair(x + dx + upX, y + dy + upY)}) {
    HostRealPoint p{};
    if (hostPoint(*state, corner.first, corner.second, p, page_.text.reach))
      growBox(page_.text.bounds, page_.text.any, p);
  }
}

void PdfPageBuilder::addTextFrame(OpenText& text, const SharedText& source, HostArt* parent,
                                  const Placement& placement) {
  HostArt* art = nullptr;
  if (parent) {
    art = newArt(kHostTextFrameArt, *parent, nameOf(kText));
  } else {
    art = addArt(kHostTextFrameArt, kText);
  }
  if (!art) return;
  art->name += " \"" + shortTextName(text.text) + "\"";
  place(*art, placement);
  art->source = source;
  art->box = text.bounds;
  setOwnBounds(*art, text.bounds);
  PdfSourcePlaces::give(*art, text.place);
  // The run keeps the text, its paint, size and font for later text handling.
  textRuns_.push_back(PdfTextRun{art, text.text, &source, text.size, text.font});
}

void PdfPageBuilder::endStringOp(GfxState*) {
  if (!page_.text.open) return;
  page_.text.open = false;
  // Empty text, text not being drawn, or text past the range makes no art.
  if (page_.text.text.empty() || !drawing() || leftOut(page_.text.reach, "a text")) return;
  // Render modes 0 to 3 fill, stroke, both or neither; 4 to 7 do the same and clip (7 only clips).
  if (page_.text.render != 7) addTextFrame(page_.text, *page_.text.source, nullptr, Placement());
  // Clipping runs wait until the text object ends, where they all form one clip group.
  if (page_.text.render >= 4) page_.clipTexts.push_back(page_.text);
}

void PdfPageBuilder::endTextObject(GfxState*) {
  if (page_.clipTexts.empty()) return;
  std::vector<OpenText> clips = std::move(page_.clipTexts);
  page_.clipTexts.clear();
  HostArt* group = addArt(kHostGroupArt, kClipGroup);
  if (!group) return;
  group->clipped = true;
  HostRealRect bounds = clips.front().bounds;
  // bounds starts as the first run's box, so any is already true.
  bool any = true;
  for (OpenText& text : clips) {
    growBox(bounds, any, HostRealPoint{text.bounds.left, text.bounds.top});
    growBox(bounds, any, HostRealPoint{text.bounds.right, text.bounds.bottom});
    // Clip text is unpainted and carries the clip mask along with the group's hidden and locked
    // state.
    addTextFrame(
        text, PdfPaints::unpaintedSource(), group,
        Placement{kHostArtClipMask | (group->attributes & (kHostArtHidden | kHostArtLocked)), group->hiddenCause});
  }
  setOwnBounds(*group, bounds);
  // Art drawn after ET goes inside this group until the frame is popped.
  page_.frames.back().container = group;
  page_.clipGroups.push_back(group);
}

// ---------------------------------------------------------------------------------------------
// Images

void PdfPageBuilder::addImage(GfxState* state, Object* ref) {
  endFillStroke();
  if (!drawing()) return;
  // An image XObject's own optional content.
  PdfMembership membership;
  // An image's own /OC is read only when poppler passes a reference to it.
  if (ref && ref->isRef() && optionalContent_.any()) {
    Object image = doc_.getXRef()->fetch(ref->getRef());
    if (image.isStream()) membership = optionalContent_.membershipOf(image.streamGetDict()->lookupNF("OC"));
  }
  const bool marked = membership.layer || membership.hiddenBy;
  // Pushed for this image's placement and popped after it, so the section touches no other art.
  if (marked) page_.sections.push_back(membership);
  HostRealRect bounds{0.0, 0.0, 0.0, 0.0};
  bool any = false;
  Reach reach;
  // The corners of the unit square under the CTM give the image's bounds.
  for (const auto& corner :
       {std::make_pair(0.0, 0.0), std::make_pair(1.0, 0.0), std::make_pair(0.0, 1.0), std::make_pair(1.0, 1.0)}) {
    HostRealPoint p{};
    hostPoint(*state, corner.first, corner.second, p, reach);
    growBox(bounds, any, p);
  }
  HostArt* art = stopped() || leftOut(reach, "an image") ? nullptr : addArt(kHostRasterArt, kImage);
  if (art) {
    art->box = bounds;
    art->opacity = state->getFillOpacity();
    art->blendMode = static_cast<int32_t>(state->getBlendMode());
    setOwnBounds(*art, bounds);
    places_.place(*art, kPdfXObject | kPdfInlineImage, *state);
  }
  if (marked) page_.sections.pop_back();
}

bool PdfPageBuilder::inlineImageFits(int width, int height, int bitsPerPixel) {
  // Rows are rounded up to whole bytes; e.g. width 10 at 1 bit gives 2 bytes a row, or 200 bytes
  // for 100 rows.
  double bytes = static_cast<double>(height) * std::ceil(static_cast<double>(width) * bitsPerPixel / 8.0);
  // A NaN, negative or oversized estimate counts as one byte over the limit, so decoded refuses
  // it.
  if (!(bytes >= 0) || bytes > static_cast<double>(limits_.decodedBytesPerPage))
    bytes = limits_.decodedBytesPerPage + 1.0;
  return decoded(static_cast<size_t>(bytes), "its inline images decode to");
}

void PdfPageBuilder::drawImageMask(GfxState* state, Object* ref, Stream* str, int width, int height, bool invert,
                                   bool interpolate, bool inlineImg) {
  addImage(state, ref);
  // Only an inline image that fits goes on to the base OutputDev; one that does not fit refuses
  // the page.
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
  if (!drawing() || !page_.gfx) return;
  // The sections open where the form is drawn hold it.
  catchUp();
  // forms holds the forms being drawn; with a limit of 8, a ninth nested form is refused.
  if (page_.forms.size() >= static_cast<size_t>(limits_.formNesting)) {
    refuse("page " + std::to_string(page_.number) + ": forms nested more than " + std::to_string(limits_.formNesting) +
           " deep, the limit of form nesting");
    return;
  }
  Object form = doc_.getXRef()->fetch(id);
  if (!form.isStream()) return;
  Dict* dictionary = form.streamGetDict();
  double bbox[4] = {0, 0, 0, 0};
  Object box = dictionary->lookup("BBox");
  // A form without a BBox of four numbers is not drawn at all.
  if (!box.isArray() || box.arrayGetLength() < 4) return;
  for (int i = 0; i < 4; ++i) {
    Object edge = box.arrayGet(i);
    if (!edge.isNum()) return;
    bbox[i] = edge.getNum();
  }
  double matrix[6] = {1, 0, 0, 1, 0, 0};
  Object matrixObject = dictionary->lookup("Matrix");
  // Missing entries keep the identity's values, and entries that are not numbers become 0.
  for (int i = 0; matrixObject.isArray() && i < 6 && i < matrixObject.arrayGetLength(); ++i) {
    Object entry = matrixObject.arrayGet(i);
    matrix[i] = entry.isNum() ? entry.getNum() : 0;
  }
  Object resourcesObject = dictionary->lookup("Resources");
  Dict* resources = resourcesObject.isDict() ? resourcesObject.getDict() : nullptr;
  bool transparencyGroup = false, transparency = false, isolated = false, knockout = false;
  std::unique_ptr<GfxColorSpace> blendingSpace;  // an isolated group's /CS
  Object group = dictionary->lookup("Group");
  if (group.isDict() && group.dictLookup("S").isName("Transparency")) {
    transparencyGroup = true;
    isolated = group.dictLookup("I").getBoolWithDefaultValue(false);
    knockout = group.dictLookup("K").getBoolWithDefaultValue(false);
    // Only an isolated group, or one whose resources poppler finds use transparency, is drawn as a
    // transparency group.
    transparency = isolated || page_.gfx->checkTransparencyGroup(resources);
    Object space = isolated ? group.dictLookup("CS") : Object(objNull);
    if (!space.isNull()) blendingSpace.reset(GfxColorSpace::parse(nullptr, &space, nullptr, page_.gfx->getState()));
  }
  const PdfMembership membership = optionalContent_.membershipOf(dictionary->lookupNF("OC"));
  const bool marked = membership.layer || membership.hiddenBy;

  auto content = std::make_unique<Content>();
  // A refusal while opening leaves nothing pushed.
  if (!openContent(form, resources, &id, *content)) return;
  // The form's section lies below its content's sectionsBase, so contentEnded and EMCs inside the
  // form leave it alone.
  if (marked) page_.sections.push_back(membership);
  content->sectionsBase = page_.sections.size();
  HostArt* art = addArt(kHostGroupArt, kGroup);
  if (art) {
    GfxState* state = page_.gfx->getState();
    // A transparency group's opacity and blend mode apply to it whole (its content is drawn without
    // them); other forms' content carries them itself.
    if (transparency) {
      art->opacity = state->getFillOpacity();
      art->blendMode = static_cast<int32_t>(state->getBlendMode());
    }
    art->knockout = knockout ? 1 : 0;
    places_.place(*art, kPdfXObject, *state);
    places_.enterForm(*state, id.num, id.gen, std::move(content->tokens), content->stream);
    page_.forms.push_back(id);
    page_.contents.push_back(std::move(content));
    page_.formGroup = art;
    page_.skipClip = true;  // the form's bounding box clips it: a group holds it
    if (transparencyGroup) paints_.beginGroup(blendingSpace.get(), isolated);
    page_.gfx->drawForm(&page_.contents.back()->object, resources, matrix, bbox, transparency, false, nullptr, isolated,
                        knockout);
    if (transparencyGroup) paints_.endGroup();
    contentEnded(*page_.contents.back());
    page_.formGroup = nullptr;
    page_.skipClip = false;
    places_.leave();
    page_.contents.pop_back();
    page_.forms.pop_back();
  }
  // The form's section is popped whether or not its group art was made.
  if (marked && !page_.sections.empty()) page_.sections.pop_back();
}

void PdfPageBuilder::beginTransparencyGroup(GfxState*, const double*, GfxColorSpace*, bool, bool, bool forSoftMask) {
  page_.transparencyGroups.push_back(forSoftMask);
  // While softMasks is non-zero, beginMarkedContent and endMarkedContent do nothing.
  if (forSoftMask) ++page_.softMasks;
}

void PdfPageBuilder::endTransparencyGroup(GfxState*) {
  // An end without a matching begin is ignored.
  if (page_.transparencyGroups.empty()) return;
  if (page_.transparencyGroups.back()) --page_.softMasks;
  page_.transparencyGroups.pop_back();
}

// ---------------------------------------------------------------------------------------------
// Marked content

void PdfPageBuilder::beginMarkedContent(const char* name, Dict* properties) {
  // Every BMC or BDC outside a soft mask pushes a section, empty unless its tag starts with OC and
  // it has properties.
  if (page_.softMasks) return;
  catchUp();
  PdfMembership membership;
  if (properties && name && std::strncmp(name, "OC", 2) == 0)
    membership = optionalContent_.membershipOfDictionary(properties);
  page_.sections.push_back(membership);
}

void PdfPageBuilder::endMarkedContent(GfxState*) {
  if (page_.softMasks) return;
  catchUp();
  // Only a section of the content being read: one of the content that drew it stays open.
  const size_t base = page_.contents.empty() ? 0 : page_.contents.back()->sectionsBase;
  if (page_.sections.size() > base) page_.sections.pop_back();
}

void PdfPageBuilder::markPoint(const char* name) { markPoint(name, nullptr); }

void PdfPageBuilder::markPoint(const char* name, Dict*) {
  // Only the builder's own end mark counts.
  if (page_.contents.empty() || !name || std::strcmp(name, kEndMarkName) != 0) return;
  Content& content = *page_.contents.back();
  // A position past end shows that poppler read every operator before the mark.
  if (static_cast<size_t>(std::max<Goffset>(content.stream->getPos(), 0)) > content.end) content.readToMark = true;
}

}  // namespace hostsim
