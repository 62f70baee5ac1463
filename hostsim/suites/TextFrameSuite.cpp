// "AI Text Frame Suite": the text-frame art of the current document and the engine frames of the
// stories they show.
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/ArtSuites.h"
#include "hostsim/suites/EntryLog.h"
#include "hostsim/suites/TextEngine.h"
#include "platform/host/AITextFrameSuite.h"
#include "platform/host/SuiteList.h"

namespace hostsim {

namespace {

constexpr const char* kSuite = kHostSuiteName<AITextFrameSuite>;
constexpr const char* kFrameSuite = kHostSuiteName<ATETextFrameSuite>;

struct TextFrameLog : EntryLog {};

// Returns the art only when it is live, not disposed, has a story and its frame index lies within
// that story's frames; otherwise null, so entries treat the handle as unknown.
HostArt* shownArt(HostArtHandle handle) {
  HostArt* art = currentArt(handle);
  return art && !art->disposed && art->story && art->frameIndex < art->story->frames.size() ? art : nullptr;
}

HostErr getATETextFrame(HostArtHandle handle, ATE::_TextFrame** out) {
  Host& host = Host::current();
  auto& log = host.state<TextFrameLog>();
  // Passing shownArt here means art whose frame index has run past its story's frames fails as an
  // unknown handle, like disposed art.
  return enterEntry(host, log, kSuite, 14, shownArt(handle), [&](HostArt& art) {
    if (!out) return invalidCall(log);
    const auto& span = art.story->frames[art.frameIndex];
    *out = reinterpret_cast<ATE::_TextFrame*>(
        host.state<TextEngineState>().make<SpanObject>(kFrameSuite, art.story, span.first, span.second));
    return kHostNoErr;
  });
}

// The art showing the story's frame that the engine frame covers.
HostArt* artShowing(const void* ref) {
  // The lookup is by the frame suite, so a reference to any other kind of engine object gives
  // null.
  auto* frame = static_cast<SpanObject*>(Host::current().state<TextEngineState>().find(ref, kFrameSuite));
  HostArtwork* artwork = currentArtwork();
  if (!frame || !artwork) return nullptr;
  // Linear scan in artwork order; the first art on the same story whose frame has exactly the same
  // (start, end) span wins, so if the story's frames changed since the engine frame was made, none
  // may match.
  for (HostArt* art : artwork->allArt())
    if (shownArt(HostArtwork::handleOf(art)) && art->story == frame->story &&
        art->story->frames[art->frameIndex] == std::make_pair(frame->start, frame->end))
      return art;
  return nullptr;
}

HostErr getAITextFrame(ATE::_TextFrame* frame, HostArtHandle* out) {
  Host& host = Host::current();
  auto& log = host.state<TextFrameLog>();
  // A null from artShowing makes entry 15 fail as an unknown object.
  return enterEntry(host, log, kSuite, 15, artShowing(frame), [&](HostArt& art) {
    if (!out) return invalidCall(log);
    *out = HostArtwork::handleOf(&art);
    return kHostNoErr;
  });
}

void install(Host& host) {
  AITextFrameSuite suite;
  suite.GetATETextFrame = &getATETextFrame;
  suite.GetAITextFrame = &getAITextFrame;
  host.provide(suite);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
