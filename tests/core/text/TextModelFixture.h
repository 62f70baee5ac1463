// A started plug-in over the in-memory text engine, whose suites the text model acquires itself.
#pragma once

#include <memory>
#include <string>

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
        engine().make<hostsim::SpanObject>(name<ATETextRangeSuite>(), s, start, end)));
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
    art.addArt(hostsim::kPathArt, *layer.group, "path");
    hostsim::HostArt& text = art.addArt(hostsim::kTextFrameArt, *layer.group, "text");
    text.story = story();
    return text;
  }
  static HostArtHandle handleOf(const hostsim::HostArt& art) { return hostsim::HostArtwork::handleOf(&art); }
};

}  // namespace textmodel_test
