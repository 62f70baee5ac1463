/*
 * Keeps a stack of the content streams poppler is interpreting and records each one entered as a
 * PdfContentUse in uses_, whose 1-based index is the use number art carries. Placing art looks in
 * the innermost open stream's operators, sorted by interpreted position, for the single operator
 * of the asked classes at the stream's current read position. enterPage clears the stack,
 * enterForm must run while the drawing Do is being interpreted and before the form's stream is
 * pushed, and leave pops the innermost stream.
 */
#include "hostsim/pdf/PdfSourcePlaces.h"

#include <poppler/GfxState.h>
#include <poppler/Object.h>
#include <poppler/Stream.h>

#include <algorithm>
#include <utility>

#include "hostsim/suites/ArtModel.h"

namespace hostsim {

PdfSourcePlaces::PdfSourcePlaces() = default;
PdfSourcePlaces::~PdfSourcePlaces() = default;

void PdfSourcePlaces::enter(PdfContentUse use, PdfContentTokens tokens, Stream* stream) {
  // The digest of the tokenized bytes travels with the use so a save can check that the stream
  // still reads the same.
  use.digest = tokens.digest;
  uses_.push_back(use);
  auto open = std::make_unique<Open>();
  // The size after the push is the index plus one, so 0 stays free to mean "no place".
  open->use = static_cast<uint32_t>(uses_.size());
  open->tokens = std::move(tokens);
  open->stream = stream;
  open_.push_back(std::move(open));
}

void PdfSourcePlaces::enterPage(int page, PdfContentTokens tokens, Stream* stream) {
  // A page starts at the top level, so any streams still open are dropped.
  open_.clear();
  PdfContentUse use;
  use.page = page;
  enter(use, std::move(tokens), stream);
}

void PdfSourcePlaces::enterForm(const GfxState& state, int objectNumber, int generation, PdfContentTokens tokens,
                                Stream* stream) {
  PdfContentUse use;
  // Looked up before the form is pushed, so it finds the Do in the drawing stream, not an operator
  // of the form.
  const Place drawn = here(kPdfXObject, state);
  use.page = uses_.empty() ? 0 : uses_.back().page;
  // The innermost open stream's page wins; with none open, the last recorded use's page, or 0.
  if (!open_.empty()) use.page = uses_[open_.back()->use - 1].page;
  use.formObject = objectNumber;
  use.formGeneration = generation;
  use.parent = drawn.use;
  use.doOperator = drawn.op;
  // When the Do has no place, a null stream makes `find` give no place to all art inside this
  // form.
  enter(use, std::move(tokens), drawn.use != 0 ? stream : nullptr);
}

void PdfSourcePlaces::leave() {
  if (!open_.empty()) open_.pop_back();
}

PdfSourcePlaces::Place PdfSourcePlaces::here(uint8_t classes, const GfxState& state) {
  Place place = find(classes);
  // Bit 1 is the fill overprint, bit 2 the stroke overprint.
  place.overprints = static_cast<uint8_t>((state.getFillOverprint() ? 1 : 0) | (state.getStrokeOverprint() ? 2 : 0));
  return place;
}

PdfSourcePlaces::Place PdfSourcePlaces::find(uint8_t classes) const {
  if (open_.empty() || !open_.back()->stream) return Place();
  const Open& open = *open_.back();
  const std::vector<PdfContentOperator>& ops = open.tokens.operators;
  // A negative position is clamped to 0 before the lower-bound search.
  const auto position = static_cast<uint32_t>(std::max<Goffset>(open.stream->getPos(), 0));
  auto at = std::lower_bound(ops.begin(), ops.end(), position,
                             [](const PdfContentOperator& op, uint32_t read) { return op.interpreted < read; });
  Place place;
  // Only operators at exactly this position count; those of other classes there are skipped.
  for (; at != ops.end() && at->interpreted == position; ++at) {
    if (!(at->classes & classes)) continue;
    // Two matches at one position are ambiguous, so the art gets no place at all.
    if (place.use != 0) return Place();  // two operators of the kind stand there
    place = Place{open.use, static_cast<uint32_t>(at - ops.begin()), 0};
  }
  return place;
}

void PdfSourcePlaces::give(HostArt& art, const Place& place) {
  art.sourceUse = place.use;
  art.sourceOperator = place.op;
  art.sourceOverprints = place.overprints;
}

void PdfSourcePlaces::place(HostArt& art, uint8_t classes, const GfxState& state) { give(art, here(classes, state)); }

}  // namespace hostsim
