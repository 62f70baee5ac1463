// A started plug-in over the in-memory text engine, whose suites the text model acquires itself.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/host/FrameworkGlobals.h"
#include "core/text/TextRange.h"
#include "core/text/aipTextLists.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "tests/core/text/engine/TextEngineFixture.h"

namespace textmodel_test {

class TextModelFixture : public textengine_test::TextEngineFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // A new engine range [start, end) of `s`, its one count handed to the caller.
  ATE::ITextRange rangeOf(hostsim::StoryObject* s, int32_t start, int32_t end) {
    return ATE::ITextRange(reinterpret_cast<ATE::_TextRange*>(
        engine().make<hostsim::SpanObject>(kHostSuiteName<ATETextRangeSuite>, s, start, end)));
  }
  // A public range over [start, end) of `s`, holding the only count of its holder.
  std::unique_ptr<qen::core::TextRange> publicRange(hostsim::StoryObject* s, int32_t start, int32_t end) {
    qen::aip::acquireTextEngineSuites();
    ATE::ITextRange range = rangeOf(s, start, end);
    ATE::_TextRange* const ref = range.ref();
    return qen::core::publicObject<qen::core::TextRange>(qen::aip::TextRange::getOrCreate(&ref));
  }
  static qen::aip::FrameworkGlobals& globals() { return qen::aip::frameworkGlobals(); }

  // Opens a document with a path "path" and a text frame "text" showing the fixture's story, and
  // returns the text frame.
  hostsim::HostArt& openTextDocument() {
    hostsim::HostArtwork& art = host->state<hostsim::DocumentListState>().open("text").artwork;
    hostsim::HostLayer& layer = art.addLayer("Layer 1");
    art.addArt(kHostPathArt, *layer.group, "path");
    hostsim::HostArt& text = art.addArt(kHostTextFrameArt, *layer.group, "text");
    text.story = story();
    return text;
  }
  static HostArtHandle handleOf(const hostsim::HostArt& art) { return hostsim::HostArtwork::handleOf(&art); }

  // Opens a document whose text frames show the frames of `s`, one art per frame in frame order.
  std::vector<hostsim::HostArt*> openThreadedDocument(hostsim::StoryObject* s) {
    hostsim::HostArtwork& art = host->state<hostsim::DocumentListState>().open("threaded").artwork;
    hostsim::HostLayer& layer = art.addLayer("Layer 1");
    std::vector<hostsim::HostArt*> frames;
    for (size_t i = 0; i < s->frames.size(); ++i) {
      hostsim::HostArt& text = art.addArt(kHostTextFrameArt, *layer.group, "frame " + std::to_string(i + 1));
      text.story = s;
      text.frameIndex = i;
      frames.push_back(&text);
    }
    return frames;
  }

  // A public object over the engine object of `wrapper`, holding the only holder count; the
  // wrapper keeps its own engine count.
  template <class Public, class W>
  std::unique_ptr<Public> publicOver(const W& wrapper) {
    qen::aip::acquireTextEngineSuites();
    const typename W::EngineRef ref = wrapper.ref();
    return qen::core::publicObject<Public>(Public::Holder::getOrCreate(&ref));
  }

  // Every registry of the text model is empty: no holder outlived its handles.
  static bool noHolderLeft() {
    qen::aip::FrameworkGlobals& g = globals();
    return g.charFeaturesByRef.isEmpty() && g.paraFeaturesByRef.isEmpty() && g.paraInspectorsByRef.isEmpty() &&
           g.textRangesByRef.isEmpty() && g.textRangeSetsByRef.isEmpty() && g.storiesByRef.isEmpty() &&
           g.storySetsByRef.isEmpty() && g.parasByRef.isEmpty() && g.tabStopsByRef.isEmpty() &&
           g.tabStopSetsByRef.isEmpty() && g.wordsByRef.isEmpty() && g.charStyleSetsByRef.isEmpty() &&
           g.paraStyleSetsByRef.isEmpty();
  }
};

}  // namespace textmodel_test
