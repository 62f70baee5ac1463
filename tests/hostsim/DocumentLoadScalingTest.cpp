// Loading grows linearly with each feature a document repeats: a document with four times as
// many of one feature loads in about four times the time.
#include <gtest/gtest.h>
#include <time.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"

namespace {

// A document of `count` of one feature.
using Maker = std::function<std::string(size_t count)>;

std::string listOf(size_t count, const std::function<std::string(size_t)>& element) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += (i ? "," : "") + element(i);
  return text;
}

std::string withArt(const std::string& sections, const std::string& art) {
  return "{" + sections + (sections.empty() ? "" : ", ") + "\"layers\": [{\"art\": [" + art + "]}]}";
}

std::string frameOfRuns(size_t count, const std::function<std::string(size_t)>& run) {
  return withArt("", "{\"type\": \"text\", \"runs\": [" + listOf(count, run) + "]}");
}

// The processor time of this thread, in seconds: other processes of a busy machine do not count.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The quickest of a few loads of each document in a fresh host, in seconds, taken in turns.
std::vector<double> loadSeconds(const std::vector<std::string>& texts) {
  std::vector<double> best(texts.size(), 1e9);
  for (int attempt = 0; attempt < 3; ++attempt) {
    for (size_t i = 0; i < texts.size(); ++i) {
      hostsim::Host host;
      std::string error;
      const double start = threadSeconds();
      const bool opened = hostsim::openDocumentText(host, texts[i], "scaled", &error) != nullptr;
      best[i] = std::min(best[i], threadSeconds() - start);
      EXPECT_TRUE(opened) << error;
    }
  }
  return best;
}

TEST(DocumentLoadScaling, EachRepeatedFeatureLoadsInLinearTime) {
  const std::vector<std::pair<const char*, Maker>> kinds = {
      {"unique ids referred to by dictionaries",
       [](size_t n) {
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
         return withArt(
             "", "{\"type\": \"text\", \"paragraphs\": [{\"runs\": [{\"text\": \"a\"}], \"tabStops\": [" +
                     listOf(n, [n](size_t i) { return "{\"position\": " + std::to_string((n - i) % 10000) + "}"; }) +
                     "]}]}");
       }},
      {"symbols and their instances",
       [](size_t n) {
         return withArt(
             "\"symbols\": [" + listOf(n, [](size_t i) { return "{\"name\": \"S" + std::to_string(i) + "\"}"; }) + "]",
             listOf(n, [](size_t i) {
               return "{\"type\": \"symbol\", \"symbol\": \"S" + std::to_string(i) + "\", \"bounds\": [0, 1, 1, 0]}";
             }));
       }},
      {"art styles and the art showing them",
       [](size_t n) {
         return withArt("\"artStyles\": [" +
                            listOf(n, [](size_t i) { return "{\"name\": \"A" + std::to_string(i) + "\"}"; }) + "]",
                        listOf(n, [](size_t i) { return "{\"style\": \"A" + std::to_string(i) + "\"}"; }));
       }},
  };
  // Linear loading takes about 4 times as long (a little more as the memory grows); a quadratic one
  // up to 16 times.
  constexpr size_t kCount = 300;
  constexpr double kFactor = 10;
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.first);
    const std::vector<double> seconds = loadSeconds({kind.second(kCount), kind.second(4 * kCount)});
    EXPECT_LT(seconds[1], kFactor * std::max(seconds[0], 1e-3))
        << seconds[0] << " s for " << kCount << ", " << seconds[1] << " s for four times as many";
  }
}

}  // namespace
