// Loading grows linearly with each feature a document repeats: a document with four times as
// many of one feature loads in about four times the time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"

namespace {

// A document of `count` of one feature.
using Maker = std::function<std::string(size_t count)>;

// Joins the `count` elements with commas and adds none at the end, so count 3 gives "e0,e1,e2" and
// count 0 gives an empty string.
std::string listOf(size_t count, const std::function<std::string(size_t)>& element) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + element(i);
  return text;
}

// With empty `sections` no comma is added, so withArt("", "X") gives {"layers": [{"art": [X]}]}.
// Otherwise the sections stand before "layers" in the same object.
std::string withArt(const std::string& sections, const std::string& art) {
  return "{" + sections + (sections.empty() ? "" : ", ") + "\"layers\": [{\"art\": [" + art + "]}]}";
}

// Builds one text art in one layer, whose runs list holds `count` runs made by `run`.
std::string frameOfRuns(size_t count, const std::function<std::string(size_t)>& run) {
  return withArt("", "{\"type\": \"text\", \"runs\": [" + listOf(count, run) + "]}");
}

// The quickest of a few loads in a fresh host, in seconds.
double loadSeconds(const std::string& text) {
  // Starts far above any real load time, so the first attempt always replaces it.
  double best = 1e9;
  // Each attempt uses a fresh host, and only the quickest is kept, so one slow attempt cannot fail
  // the test.
  for (int attempt = 0; attempt < 2; ++attempt) {
    hostsim::Host host;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    // Only the opening is timed, not the making of the host.
    const bool opened = hostsim::openDocumentText(host, text, "scaled", &error) != nullptr;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    // EXPECT rather than ASSERT lets the function still return a time, and the load error is shown
    // with the failure.
    EXPECT_TRUE(opened) << error;
    best = std::min(best, took.count());
  }
  return best;
}

TEST(DocumentLoadScaling, EachRepeatedFeatureLoadsInLinearTime) {
  const std::vector<std::pair<const char*, Maker>> kinds = {
      {"unique ids referred to by dictionaries",
       [](size_t n) {
         // Each uid refers to the next one, and the last wraps to the first through (i + 1) % n,
         // so every reference names an existing uid: for n = 500, u499 refers to u0.
         return withArt("", listOf(n, [n](size_t i) {
                          return "{\"uid\": \"u" + std::to_string(i) + "\", \"dictionary\": {\"next\": {\"uid\": \"u" +
                                 std::to_string((i + 1) % n) + "\"}}}";
                        }));
       }},
      {"runs naming distinct fonts",
       [](size_t n) {
         return frameOfRuns(n, [](size_t i) { return "{\"text\": \"a\", \"font\": \"F" + std::to_string(i) + "\"}"; });
       }},
      {"runs in distinct spot colours",
       [](size_t n) {
         return frameOfRuns(n, [](size_t i) {
           return "{\"text\": \"a\", \"fill\": {\"spot\": \"S" + std::to_string(i) + "\", \"cmyk\": [0, 0, 0, 1]}}";
         });
       }},
      {"gradients",
       [](size_t n) {
         return withArt("\"gradients\": [" +
                            listOf(n,
                                   [](size_t i) {
                                     return "{\"name\": \"G" + std::to_string(i) +
                                            "\", \"stops\": [{\"ramp\": 0, \"color\": {\"gray\": 0}}]}";
                                   }) +
                            "]",
                        "");
       }},
      {"tab stops of one paragraph",
       [](size_t n) {
         // With n = 2000 the positions run 2000, 1999 … 1, so the tab stops are given in falling
         // order.
         return withArt(
             "", "{\"type\": \"text\", \"paragraphs\": [{\"runs\": [{\"text\": \"a\"}], \"tabStops\": [" +
                     listOf(n, [n](size_t i) { return "{\"position\": " + std::to_string((n - i) % 10000) + "}"; }) +
                     "]}]}");
       }},
      {"symbols and their instances",
       [](size_t n) {
         // Each symbol is declared in the "symbols" section and placed once as an art that names
         // it.
         return withArt(
             "\"symbols\": [" + listOf(n, [](size_t i) { return "{\"name\": \"S" + std::to_string(i) + "\"}"; }) + "]",
             listOf(n, [](size_t i) {
               return "{\"type\": \"symbol\", \"symbol\": \"S" + std::to_string(i) + "\", \"bounds\": [0, 1, 1, 0]}";
             }));
       }},
      {"art styles and the art showing them",
       [](size_t n) {
         // Each style is declared once and shown by one art that names it.
         return withArt("\"artStyles\": [" +
                            listOf(n, [](size_t i) { return "{\"name\": \"A" + std::to_string(i) + "\"}"; }) + "]",
                        listOf(n, [](size_t i) { return "{\"style\": \"A" + std::to_string(i) + "\"}"; }));
       }},
  };
  // Linear loading takes about 4 times as long; a quadratic one 16 times.
  constexpr size_t kCount = 500;
  // The bound lies between the 4 of linear loading and the 16 of quadratic loading, which leaves
  // room for timer noise.
  constexpr double kFactor = 8;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    // `once` times 500 of the feature and `four` times 2000, each the quickest of its attempts.
    const double once = loadSeconds(kind.second(kCount));
    const double four = loadSeconds(kind.second(4 * kCount));
    // The floor of 1 ms keeps very fast loads from failing on noise: if 500 load in 0.2 ms, the
    // bound for 2000 is still 8 ms.
    EXPECT_LT(four, kFactor * std::max(once, 1e-3))
        << once << " s for " << kCount << ", " << four << " s for four times as many";
  }
}

}  // namespace
