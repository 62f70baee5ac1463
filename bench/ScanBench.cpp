// The product's silent white-overprint scan of a generated CMYK document (for example 10^5 cyan
// overprinting paths, then 10^3 text frames of ten cyan runs each, 10^4 runs) beside the same host
// suite calls made directly in a loop: matching art, attributes, progress, path styles, and the text
// engine's frames, runs and character features. Nothing in the document is white, so both examine
// every art and neither selects art or shows an alert. The table gives the scan's time over the
// direct loop's.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/RatioReporter.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Plugin.h"
#include "core/text/engine/ATEWrappers.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/user/UserScript.h"
#include "platform/host/AIATEPaintSuite.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/AIMdMemorySuite.h"
#include "platform/host/AIPathStyleSuite.h"
#include "platform/host/AITextFrameSuite.h"
#include "platform/host/AIUserSuite.h"
#include "platform/win/WinDebug.h"
#include "product/melq/Scan.h"
#include "product/melq/WhiteRules.h"
#include "product/pm/pmGlobals.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

// Paths per text frame: 10^5 paths go with 10^3 frames of ten runs each.
constexpr int kPathsPerFrame = 100;
constexpr int kRunsPerFrame = 10;
// Host art types, as GetArtType answers them.
constexpr int16_t kPathType = kHostPathArt;
constexpr int16_t kTextFrameType = kHostTextFrameArt;

std::string generatedDocument(int paths) {
  const int frames = paths / kPathsPerFrame;
  const std::string cyan = R"({"cmyk": [1, 0, 0, 0], "overprint": true})";
  const std::string path =
      R"({"type": "path", "name": "p", "segments": [[0, 0], [1, 0], [1, 1]], "fill": )" + cyan + "}";
  std::string runs;
  for (int i = 0; i < kRunsPerFrame; ++i)
    runs += std::string(i ? ", " : "") + R"({"text": "Run", "fill": )" + cyan + "}";
  const std::string text = R"({"type": "text", "name": "t", "runs": [)" + runs + "]}";
  std::string art;
  art.reserve(static_cast<size_t>(paths) * (path.size() + 2) + static_cast<size_t>(frames) * (text.size() + 2));
  for (int i = 0; i < paths; ++i) art += path + (i + 1 < paths || frames ? "," : "");
  for (int i = 0; i < frames; ++i) art += (i ? "," : "") + text;
  return R"({"name": "generated", "colorModel": "CMYK", "layers": [{"name": "Layer 1", "art": [)" + art + "]}]}";
}

// The started product in the in-memory host with the generated document current.
class ScanDocument {
 public:
  explicit ScanDocument(benchmark::State& state) : user_(nullptr, nullptr) {
    host.attach(&PluginMain, "MELQ", "/plugins/MELQ Bench.aip");
    host.startup();
    host.postStartup();
    std::string error;
    if (!hostsim::openDocumentText(host, generatedDocument(static_cast<int>(state.range(0))), "generated", &error))
      state.SkipWithError(("document: " + error).c_str());
    user_.setHost(&host);
    user_.install();
    // The first scan acquires the text engine's suites the direct loop uses.
    scan();
  }
  ~ScanDocument() {
    user_.uninstall();
    if (qen::core::Plugin::instance()) {
      host.preShutdown();
      host.shutdown();
    }
  }

  void scan() {
    melq::scanDocument(false);
    winstub::clearDebugOutput();
  }
  // The same, not inlined, so that a profile can single out the timed scans.
  __attribute__((noinline)) void timedScan() { scan(); }

  hostsim::Host host;

 private:
  // Answers any alert with Enter, so that a scan never waits on one.
  hostsim::UserScript user_;
};

struct Suites {
  const AIMatchingArtSuite* matching = qen::aip::hostSuite<AIMatchingArtSuite>();
  const AIMdMemorySuite* memory = qen::aip::hostSuite<AIMdMemorySuite>();
  const AIArtSuite* arts = qen::aip::hostSuite<AIArtSuite>();
  const AIUserSuite* user = qen::aip::hostSuite<AIUserSuite>();
  const AIPathStyleSuite* styles = qen::aip::hostSuite<AIPathStyleSuite>();
  const AITextFrameSuite* frames = qen::aip::hostSuite<AITextFrameSuite>();
  const AIATEPaintSuite* paints = qen::aip::hostSuite<AIATEPaintSuite>();
  bool complete() const { return matching && memory && arts && user && styles && frames && paints; }
};

bool processWhite(const HostArtColor& color) {
  switch (color.kind) {
    case kHostGrayColor: return melq::white::grayIsWhite(color.c.gray.gray);
    case kHostFourColor:
      return melq::white::inksAreWhite(color.c.four.cyan, color.c.four.magenta, color.c.four.yellow,
                                       color.c.four.black);
    case kHostThreeColor: return melq::white::rgbIsWhite(color.c.three.red, color.c.three.green, color.c.three.blue);
    default: return false;
  }
}

bool pathIsWhite(const Suites& suites, HostArtHandle art) {
  HostPathStyle style{};
  if (suites.styles->GetPathStyle(art, &style, nullptr) != kHostNoErr) return false;
  return (style.fillPaint && style.fillOverprint && processWhite(style.fillColor)) ||
         (style.strokePaint && style.strokeOverprint && processWhite(style.strokeColor));
}

// One side of a run: the colour, its on flag and its overprint.
bool sideIsWhite(const Suites& suites, const ATE::ICharFeatures& features, bool fill) {
  bool assigned = false;
  const ATE::IApplicationPaint paint = fill ? features.getPaintAt228(&assigned) : features.getPaintAt232(&assigned);
  HostArtColor color{};
  if (!assigned || suites.paints->GetAIColor(paint.ref(), &color) != kHostNoErr) return false;
  bool onAssigned = false, overprintAssigned = false;
  const bool on = fill ? features.getBoolAt236(&onAssigned) : features.getBoolAt240(&onAssigned);
  const bool overprint = fill ? features.getBoolAt248(&overprintAssigned) : features.getBoolAt252(&overprintAssigned);
  return on && (overprint || !overprintAssigned) && processWhite(color);
}

bool textIsWhite(const Suites& suites, HostArtHandle art) {
  ATE::_TextFrame* frameRef = nullptr;
  if (suites.frames->GetATETextFrame(art, &frameRef) != kHostNoErr || !frameRef) return false;
  const ATE::ITextFrame frame(frameRef);
  const ATE::ITextRange range = frame.textRange(1);
  for (ATE::ITextRunsIterator runs = range.textRunsIterator(); runs.isNotDone(); runs.next()) {
    const ATE::ICharFeatures features = runs.item().getCharFeaturesAt88();
    if (sideIsWhite(suites, features, true) || sideIsWhite(suites, features, false)) return true;
  }
  return false;
}

// The scan's host calls made directly; the number of art objects examined. Not inlined, as scan().
__attribute__((noinline)) int32_t directScan(const Suites& suites) {
  const HostMatchingArtSpec spec{-1, 0, 0, 10};
  HostArtMatches matches = nullptr;
  int32_t count = 0;
  if (suites.matching->GetMatchingArt(&spec, 1, &matches, &count) != kHostNoErr || !matches) return 0;
  suites.user->SetProgressText(nullptr);
  // The scan reads the attributes only when locked and hidden art is left out.
  const bool skipLockedHidden = pm::globals().skipLockedHidden;
  int32_t examined = 0;
  for (int32_t i = 0; i < count; ++i) {
    HostArtHandle art = (*matches)[i];
    int32_t attributes = 0;
    if (skipLockedHidden) {
      suites.arts->GetArtUserAttr(art, kHostArtLocked | kHostArtHidden, &attributes);
      if (attributes) continue;
    }
    suites.user->UpdateProgress(i, count);
    int16_t type = 0;
    suites.arts->GetArtType(art, &type);
    ++examined;
    const bool white = type == kPathType        ? pathIsWhite(suites, art)
                       : type == kTextFrameType ? textIsWhite(suites, art)
                                                : false;
    if (white) {
      suites.arts->SetArtUserAttr(art, kHostArtSelected, kHostArtSelected);
      break;
    }
  }
  suites.user->CloseProgress();
  suites.memory->MdMemoryDisposeHandle(matches);
  return examined;
}

void Scan_Document(benchmark::State& state) {
  ScanDocument document(state);
  for (auto _ : state) document.timedScan();
}

void Direct_Document(benchmark::State& state) {
  ScanDocument document(state);
  const Suites suites;
  if (!suites.complete()) {
    state.SkipWithError("a suite the scan uses is missing");
    return;
  }
  int32_t examined = 0;
  for (auto _ : state) benchmark::DoNotOptimize(examined = directScan(suites));
  state.counters["art"] = examined;
}

// Paths in the document (a hundredth as many text frames); 1000 for a quick look.
void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(Scan_Document)->Apply(sizes);
BENCHMARK(Direct_Document)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({{"Scan_Document", "Direct_Document", 1.6, bench::Goal::kRatio, 1.5}});
  return bench::runWithRatios(argc, argv, reporter);
}
