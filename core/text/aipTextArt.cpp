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
  if (!suite || !QEN_HOST_CALL(suite, GetATETextFrame, art.hostHandle(), &frame)) return nullptr;
  return frame;
}
}  // namespace

TextArt::TextArt(Art* art, bool owns) : art_(nullptr), owns_(false) {
  acquireTextSuites<AITextFrameSuite>();
  art_ = art;
  owns_ = owns;
}

TextArt::~TextArt() {
  if (owns_) delete art_;  // an art this view made (frameView), else borrowed
  art_ = nullptr;
}

ATE::ITextFrame TextArt::textFrame() const { return ATE::ITextFrame(art_ ? frameOf(*art_) : nullptr); }

TextRange* TextArt::textRange() const {
  if (!art_) return nullptr;
  const ATE::ITextFrame frame(frameOf(*art_));
  if (frame.isNull()) return nullptr;
  return holderFor<TextRange>(frame.textRange(1));
}

TextArt* frameView(const ATE::ITextFrame& frame) {
  const AITextFrameSuite* suite = hostSuite<AITextFrameSuite>();
  HostArtHandle art = nullptr;
  if (frame.isNull() || !suite || !QEN_HOST_CALL(suite, GetAITextFrame, frame.ref(), &art)) return nullptr;
  return new TextArt(new Art(art), true);
}

utils::Vector<TextArt*>* frameViews(const ATE::ITextFramesIterator& frames) {
  auto views = std::make_unique<utils::Vector<TextArt*>>();
  struct Guard {
    utils::Vector<TextArt*>* list;
    ~Guard() {
      if (list)
        for (TextArt* view : list->items()) delete view;  // the list owns its views until handed out
    }
  } guard{views.get()};
  if (!frames.isNull())
    for (; frames.isNotDone(); frames.next())
      if (TextArt* view = frameView(frames.item())) views->pushBack(view);
  guard.list = nullptr;
  return views.release();
}

}  // namespace aip
}  // namespace qen
