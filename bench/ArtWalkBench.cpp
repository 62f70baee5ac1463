// Walking every art object of a document through the public art handles (first child, next
// sibling, each handle deleted after use) beside the same host suite calls made directly. Documents
// are built through the in-memory host's model: "flat" is one layer of paths, "nested" a tree of
// groups of ten. The table gives the public walk's time over the direct one. Select sizes with
// --benchmark_filter (for example 'flat/1000$|nested').
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/RatioReporter.h"
#include "core/art/Art.h"
#include "core/host/SuitePointers.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/AIArtSuite.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

enum Shape { kFlat, kNested };

// A started plug-in in the in-memory host with one document of `count` art objects below its layer.
class ArtDocument {
 public:
  ArtDocument(Shape shape, int64_t count) {
    host.attach(&PluginMain, "MELQ", "/plugins/MELQ Bench.aip");
    hostsim::HostDocument& document = host.state<hostsim::DocumentListState>().open("walk");
    hostsim::HostArtwork& artwork = document.artwork;
    hostsim::HostLayer& layer = artwork.addLayer("Layer 1");
    root = hostsim::HostArtwork::handleOf(layer.group);
    if (shape == kFlat) {
      for (int64_t i = 0; i < count; ++i) artwork.addArt(kHostPathArt, *layer.group);
    } else {
      fill(artwork, *layer.group, count);
    }
    host.startup();
  }
  ~ArtDocument() {
    host.shutdown();
    qen::aip::sSPBasicSuite.table = nullptr;
  }

  hostsim::Host host;
  HostArtHandle root = nullptr;

 private:
  // Puts `count` art below `parent`: up to ten children, each a group holding an equal share of the
  // rest, or a path when its share is one.
  static void fill(hostsim::HostArtwork& artwork, hostsim::HostArt& parent, int64_t count) {
    const int64_t children = count < 10 ? count : 10;
    for (int64_t i = 0; i < children; ++i) {
      const int64_t share = count / children + (i < count % children ? 1 : 0);
      if (share == 1)
        artwork.addArt(kHostPathArt, parent);
      else
        fill(artwork, artwork.addArt(kHostGroupArt, parent), share - 1);
    }
  }
};

int64_t walkPublic(const qen::core::Art& art) {
  int64_t count = 1;
  qen::core::Art* child = nullptr;
  art.firstChild(child);
  while (child) {
    count += walkPublic(*child);
    qen::core::Art* next = nullptr;
    child->nextSibling(next);
    delete child;
    child = next;
  }
  return count;
}

int64_t walkDirect(const AIArtSuite& arts, HostArtHandle art) {
  int64_t count = 1;
  HostArtHandle child = nullptr;
  if (arts.GetArtFirstChild(art, &child) != kHostNoErr) return count;
  while (child) {
    count += walkDirect(arts, child);
    HostArtHandle next = nullptr;
    if (arts.GetArtSibling(child, &next) != kHostNoErr) next = nullptr;
    child = next;
  }
  return count;
}

// The timed walks, not inlined, so that a profile can single them out.
__attribute__((noinline)) int64_t timedPublicWalk(const qen::core::Art& root) { return walkPublic(root); }
__attribute__((noinline)) int64_t timedDirectWalk(const AIArtSuite& arts, HostArtHandle root) {
  return walkDirect(arts, root);
}

void reportCount(benchmark::State& state, int64_t walked) {
  state.counters["art"] = static_cast<double>(walked - 1);
  state.SetItemsProcessed(state.iterations() * (walked - 1));
}

void Public_Walk(benchmark::State& state, Shape shape) {
  ArtDocument document(shape, state.range(0));
  const qen::core::Art root(document.root);
  int64_t walked = 0;
  for (auto _ : state) benchmark::DoNotOptimize(walked = timedPublicWalk(root));
  reportCount(state, walked);
}

void Direct_Walk(benchmark::State& state, Shape shape) {
  ArtDocument document(shape, state.range(0));
  const AIArtSuite* arts = qen::aip::hostSuite<AIArtSuite>();
  if (!arts) {
    state.SkipWithError("no art suite");
    return;
  }
  int64_t walked = 0;
  for (auto _ : state) benchmark::DoNotOptimize(walked = timedDirectWalk(*arts, document.root));
  reportCount(state, walked);
}

void sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
}

BENCHMARK_CAPTURE(Public_Walk, flat, kFlat)->Apply(sizes);
BENCHMARK_CAPTURE(Direct_Walk, flat, kFlat)->Apply(sizes);
BENCHMARK_CAPTURE(Public_Walk, nested, kNested)->Apply(sizes);
BENCHMARK_CAPTURE(Direct_Walk, nested, kNested)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({{"Public_Walk", "Direct_Walk", 1.45, bench::Goal::kRatio, 1.5}});
  return bench::runWithRatios(argc, argv, reporter);
}
