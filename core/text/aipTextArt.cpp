#include "core/text/aipTextArt.h"

#include "core/art/aipArt.h"
#include "core/host/SuitePointers.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace aip {

namespace {
// The engine frame the host hands out for the art, with its count; null when it reports none.
ATE::_TextFrame* frameOf(const Art& art) {
  const AITextFrameSuite* suite = hostSuite<AITextFrameSuite>();
  ATE::_TextFrame* frame = nullptr;
  if (!suite || suite->GetATETextFrame(art.hostHandle(), &frame) != 0) return nullptr;
  return frame;
}
}  // namespace

TextArt::TextArt(Art* art, bool owns) : art_(nullptr), owns_(false) {
  acquireTextSuites<AITextFrameSuite>();
  art_ = art;
  owns_ = owns;
}

TextArt::~TextArt() {
  if (owns_) delete art_;
  art_ = nullptr;
}

ATE::ITextFrame TextArt::textFrame() const { return ATE::ITextFrame(art_ ? frameOf(*art_) : nullptr); }

TextRange* TextArt::textRange() const {
  if (!art_) return nullptr;
  const ATE::ITextFrame frame(frameOf(*art_));
  if (frame.isNull()) return nullptr;
  return holderFor<TextRange>(frame.textRange(1));
}

}  // namespace aip
}  // namespace qen
