// Where the import's art comes from: the content stream being interpreted (a page's, or a form's
// with the Do that drew it) and the operator poppler is interpreting in it.
//
// Poppler does not say which operator it is interpreting, but it reads the content through a stream
// whose position is known, and each operator has its own position there
// (PdfContentOperator::interpreted). The operator is the one of the kind asked for at that position;
// where there is none, or more than one (the last operators of a stream, whose reader stands at the
// end for each), the art has no place, and neither has the art of a form whose Do is not known so.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/pdf/PdfContentTokens.h"
#include "hostsim/pdf/PdfOrigin.h"

class GfxState;
class Stream;

namespace hostsim {

struct HostArt;

class PdfSourcePlaces {
 public:
  PdfSourcePlaces();
  ~PdfSourcePlaces();

  // A page's contents start being interpreted, read by poppler from `stream` over the bytes
  // `tokens` were read from.
  void enterPage(int page, PdfContentTokens tokens, Stream* stream);
  // A form drawn by the Do operator now interpreted starts being interpreted.
  void enterForm(const GfxState& state, int objectNumber, int generation, PdfContentTokens tokens, Stream* stream);
  // The content stream entered last is done.
  void leave();

  // Gives `art` the place of the operator being interpreted, of those in `classes`
  // (PdfOperatorClass bits), and the overprints of `state`; leaves it without a place when no
  // operator matches.
  void place(HostArt& art, uint8_t classes, const GfxState& state);
  // The same, kept for art made later (a text-showing operator's frame).
  struct Place {
    uint32_t use = 0;
    uint32_t op = 0;
    uint8_t overprints = 0;
  };
  Place here(uint8_t classes, const GfxState& state);
  static void give(HostArt& art, const Place& place);

  // The uses made so far, for the document.
  std::vector<PdfContentUse> takeUses() { return std::move(uses_); }

 private:
  struct Open {
    uint32_t use = 0;  // index + 1
    PdfContentTokens tokens;
    Stream* stream = nullptr;  // null: its art has no place
  };
  void enter(PdfContentUse use, PdfContentTokens tokens, Stream* stream);
  Place find(uint8_t classes) const;

  std::vector<PdfContentUse> uses_;
  std::vector<std::unique_ptr<Open>> open_;
};

}  // namespace hostsim
