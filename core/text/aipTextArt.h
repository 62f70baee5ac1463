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

// An owned view over a new art object for the frame, when the host names its art; null for a null
// frame or when it names none.
TextArt* frameView(const ATE::ITextFrame& frame);
// The views of the frames of an engine iterator, in its order, leaving out frames without art. The
// views made so far are deleted when an engine call raises.
utils::Vector<TextArt*>* frameViews(const ATE::ITextFramesIterator& frames);

}  // namespace aip
}  // namespace qen
