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
  uses_.push_back(use);
  auto open = std::make_unique<Open>();
  open->use = static_cast<uint32_t>(uses_.size());
  open->tokens = std::move(tokens);
  open->stream = stream;
  open_.push_back(std::move(open));
}

void PdfSourcePlaces::enterPage(int page, PdfContentTokens tokens, Stream* stream) {
  open_.clear();
  PdfContentUse use;
  use.page = page;
  enter(use, std::move(tokens), stream);
}

void PdfSourcePlaces::enterForm(const GfxState& state, int objectNumber, int generation, PdfContentTokens tokens,
                                Stream* stream) {
  PdfContentUse use;
  const Place drawn = here(kPdfXObject, state);
  use.page = uses_.empty() ? 0 : uses_.back().page;
  if (!open_.empty()) use.page = uses_[open_.back()->use - 1].page;
  use.formObject = objectNumber;
  use.formGeneration = generation;
  use.parent = drawn.use;
  use.doOperator = drawn.op;
  enter(use, std::move(tokens), stream);
}

void PdfSourcePlaces::leave() {
  if (!open_.empty()) open_.pop_back();
}

PdfSourcePlaces::Place PdfSourcePlaces::here(uint8_t classes, const GfxState& state) {
  Place place = find(classes);
  place.overprints = static_cast<uint8_t>((state.getFillOverprint() ? 1 : 0) | (state.getStrokeOverprint() ? 2 : 0));
  return place;
}

PdfSourcePlaces::Place PdfSourcePlaces::find(uint8_t classes) {
  if (open_.empty() || !open_.back()->stream) return Place();
  Open& open = *open_.back();
  const std::vector<uint32_t>& ends = open.tokens.tokenEnds;
  const std::vector<PdfContentOperator>& ops = open.tokens.operators;
  const auto position = static_cast<uint32_t>(std::max<Goffset>(open.stream->getPos(), 0));
  // The tokens read: those that end at or before the position.
  const size_t read = static_cast<size_t>(std::upper_bound(ends.begin(), ends.end(), position) - ends.begin());
  const auto byToken = [](const PdfContentOperator& op, size_t token) { return op.token < token; };
  const auto found = [&](size_t index) {
    open.cursor = index + 1;
    return Place{open.use, static_cast<uint32_t>(index), 0};
  };
  // Two tokens of look-ahead: the operator is the third token from the last read, unless the
  // stream has ended.
  const bool ended = read == ends.size();
  if (read >= 3 && !ended) {
    const auto at = std::lower_bound(ops.begin(), ops.end(), read - 3, byToken);
    if (at != ops.end() && at->token == read - 3 && (at->classes & classes))
      return found(static_cast<size_t>(at - ops.begin()));
  }
  // Else the first such operator after the one found last, among those read (at the end, among the
  // last three tokens); else the one found last, asked for again.
  const size_t lowest = ended && read >= 3 ? read - 3 : 0;
  for (size_t index = open.cursor; index < ops.size() && ops[index].token < read; ++index)
    if (ops[index].token >= lowest && (ops[index].classes & classes)) return found(index);
  if (open.cursor > 0 && (ops[open.cursor - 1].classes & classes)) return found(open.cursor - 1);
  return Place();
}

void PdfSourcePlaces::give(HostArt& art, const Place& place) {
  art.sourceUse = place.use;
  art.sourceOperator = place.op;
  art.sourceOverprints = place.overprints;
}

void PdfSourcePlaces::place(HostArt& art, uint8_t classes, const GfxState& state) { give(art, here(classes, state)); }

}  // namespace hostsim
