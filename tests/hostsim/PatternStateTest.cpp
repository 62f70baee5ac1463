// The host's pattern table: look-ups by handle, by document and name and by a symbol's definition
// go through indexes that follow renaming and deletion.
#include "hostsim/suites/PatternSuite.h"

#include <gtest/gtest.h>

#include <sanitizer/asan_interface.h>

#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DocumentSuites.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOSTSIM_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOSTSIM_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

using hostsim::PatternState;

// A document with `count` patterns "P0", "P1", …, the odd ones symbols, each over a group of its own.
class PatternStateTest : public ::testing::Test {
 protected:
  void define(size_t count) {
    std::string error;
    document = hostsim::openDocumentText(host, R"({"layers": [{"art": []}]})", "patterns", &error);
    ASSERT_NE(document, nullptr) << error;
    for (size_t i = 0; i < count; ++i) {
      hostsim::HostArt& group = document->artwork.addDetachedGroup(name(i));
      groups.push_back(&group);
      handles.push_back(
          state().define(document->artwork, i % 2 ? hostsim::kSymbolPattern : hostsim::kPlainPattern, name(i), group));
    }
  }
  static std::string name(size_t i) { return "P" + std::to_string(i); }
  PatternState& state() { return host.state<PatternState>(); }
  PatternState::Pattern& pattern(size_t i) { return *state().find(handles[i]); }

  hostsim::Host host;
  hostsim::HostDocument* document = nullptr;
  std::vector<hostsim::HostArt*> groups;
  std::vector<HostPatternHandle> handles;
};

TEST_F(PatternStateTest, ALookUpReadsOnlyThePatternItFinds) {
#ifndef HOSTSIM_TEST_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer shows which records a look-up reads";
#endif
  constexpr size_t kCount = 64;
  define(kCount);
  std::vector<PatternState::Pattern*> records;
  for (size_t i = 0; i < kCount; ++i) records.push_back(&pattern(i));
  // Every table entry and record but the target's is poisoned: a look-up that walks the table
  // reads one and stops the program.
  const auto poison = [&](size_t target, bool on) {
    for (size_t i = 0; i < kCount; ++i) {
      if (i == target) continue;
      if (on) {
        ASAN_POISON_MEMORY_REGION(&state().patterns[i], sizeof state().patterns[i]);
        ASAN_POISON_MEMORY_REGION(records[i], sizeof *records[i]);
      } else {
        ASAN_UNPOISON_MEMORY_REGION(&state().patterns[i], sizeof state().patterns[i]);
        ASAN_UNPOISON_MEMORY_REGION(records[i], sizeof *records[i]);
      }
    }
  };
  for (size_t target : {size_t(0), kCount / 2 + 1, kCount - 1}) {
    SCOPED_TRACE(target);
    poison(target, true);
    const PatternState::Pattern* found = state().find(handles[target]);
    const HostPatternHandle named = state().findByName(document->artwork, name(target));
    const HostPatternHandle symbol = target % 2 ? state().symbolOf(document->artwork, *groups[target]) : nullptr;
    poison(target, false);
    EXPECT_EQ(found, records[target]);
    EXPECT_EQ(named, handles[target]);
    EXPECT_EQ(symbol, target % 2 ? handles[target] : nullptr);
  }
}

TEST_F(PatternStateTest, NamesFollowRenamingAndDeletion) {
  define(4);
  PatternState& patterns = state();
  hostsim::HostArtwork& artwork = document->artwork;
  patterns.rename(pattern(0), "P2");
  EXPECT_EQ(patterns.findByName(artwork, "P0"), nullptr);
  EXPECT_EQ(patterns.findByName(artwork, "P2"), handles[0]) << "the first pattern of the name";
  patterns.remove(pattern(0));
  EXPECT_EQ(patterns.find(handles[0]), nullptr);
  EXPECT_EQ(patterns.findByName(artwork, "P2"), handles[2]);
  patterns.rename(pattern(3), "P1");
  patterns.remove(pattern(1));
  EXPECT_EQ(patterns.findByName(artwork, "P1"), handles[3]);
  // Another document's pattern of the same name is not this document's.
  hostsim::HostArtwork other;
  EXPECT_EQ(patterns.findByName(other, "P3"), nullptr);
  // A symbol keeps its handle; a definition group without one gets a new symbol.
  EXPECT_EQ(patterns.symbolOf(artwork, *groups[3]), handles[3]);
  const HostPatternHandle made = patterns.symbolOf(artwork, *groups[2]);
  EXPECT_NE(made, handles[2]);
  EXPECT_EQ(patterns.symbolOf(artwork, *groups[2]), made);
  EXPECT_EQ(patterns.find(made, hostsim::kSymbolPattern)->art, groups[2]);
}

TEST_F(PatternStateTest, AClosedDocumentsPatternsAreFoundNoMore) {
  define(4);
  host.state<hostsim::DocumentListState>().close(*document);
  for (HostPatternHandle handle : handles) EXPECT_EQ(state().find(handle), nullptr);
}

}  // namespace
