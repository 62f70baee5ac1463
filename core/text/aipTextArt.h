// The text view of an implementation art object: the engine frame of a text-frame art and the
// range of that frame, asked afresh at every call.
#pragma once

#include "core/text/aipTextRange.h"
#include "platform/host/AITextFrameSuite.h"

namespace qen {
namespace aip {

class Art;

class TextArt {
 public:
  // Acquires the text model's suites where still missing; `owns`: the view deletes `art`.
  TextArt(Art* art, bool owns);
  ~TextArt();
  TextArt(const TextArt&) = delete;
  TextArt& operator=(const TextArt&) = delete;

  // The art's engine frame; a null wrapper when the art shows none.
  ATE::ITextFrame textFrame() const;
  // The holder of the frame's range, with one count for the caller; null when there is none.
  TextRange* textRange() const;

 private:
  Art* art_;
  bool owns_;
};

}  // namespace aip
}  // namespace qen
