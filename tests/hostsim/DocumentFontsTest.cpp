// Fonts on the text runs and character styles of described documents.
#include "hostsim/DocumentFonts.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/TextEngine.h"

namespace {

class DocumentFontsTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& text) {
    return hostsim::openDocumentText(host, text, "Untitled", &error);
  }
  hostsim::FontState& fonts() { return host.state<hostsim::FontState>(); }
  // The run's font as the host's font list names it; "" when none is assigned.
  std::string fontOf(size_t run) {
    const hostsim::CharFeaturesObject& features =
        *host.state<hostsim::TextEngineState>().modelStories.at(0)->runFeatures.at(run);
    const auto found = features.attributes.find(20);
    if (found == features.attributes.end() || !found->second.assigned) return "";
    auto* font = static_cast<ATE::_Font*>(const_cast<void*>(found->second.font));
    return fonts().findText(font) ? fonts().findText(font)->name : "?";
  }

  hostsim::Host host;
  std::string error;
};

TEST_F(DocumentFontsTest, RunsShowTheHostsFontsByName) {
  fonts().add("Known-Regular");
  ASSERT_NE(open(R"({"characterStyles": [{"name": "Mono", "font": "Mono-Bold"}],
                     "layers": [{"art": [{"type": "text", "runs": [
                       {"text": "a", "font": "Known-Regular"}, {"text": "b", "font": "New Face"},
                       {"text": "c", "style": "Mono"}, {"text": "d"}, {"text": "e", "font": "New Face"}]}]}]})"),
            nullptr)
      << error;
  EXPECT_EQ(fontOf(0), "Known-Regular");
  EXPECT_EQ(fontOf(1), "New Face");
  EXPECT_EQ(fontOf(2), "Mono-Bold");
  EXPECT_EQ(fontOf(3), "");
  EXPECT_EQ(fontOf(4), "New Face");
  // A name joins the font list once.
  EXPECT_EQ(fonts().fonts.size(), 3u);
}

TEST_F(DocumentFontsTest, AFaultyFontIsRefusedWithItsPathAndAddsNoFont) {
  const char* const texts[] = {
      R"({"layers": [{"art": [{"type": "text", "runs": [{"text": "a", "font": "Fine"}, {"text": "b", "font": ""}]}]}]})",
      R"({"layers": [{"art": [{"type": "text", "runs": [{"text": "a", "font": 3}]}]}]})",
  };
  const char* const paths[] = {"layers[0].art[0].runs[1].font:", "layers[0].art[0].runs[0].font:"};
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(open(texts[i]), nullptr);
    EXPECT_EQ(error.rfind(paths[i], 0), 0u) << error;
  }
  EXPECT_TRUE(fonts().fonts.empty());
}

}  // namespace
