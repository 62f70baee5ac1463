// The cost of one host call that reaches a client callback through the entry point, the dispatcher
// and the host-level message handling, beside a direct call of the same callback; with no document
// open and with one. Each host call's heap allocations are counted through the program's own
// operator new. The table gives each host call's time over the direct call.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/RatioReporter.h"
#include "core/host/PluginData.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/HostMessageNames.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

std::atomic<int64_t> gAllocations{0};

}  // namespace

// Not inlined, so the compiler does not pair a block's malloc with an operator delete.
__attribute__((noinline)) void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

struct Counter {
  int64_t runs = 0;
  void run() { ++runs; }
};

using CounterCallback = qen::utils::__Callback<Counter>;

// A started plug-in in the in-memory host with a callback bound to ("AI Filter", "AI Go"), with or
// without a document open (with a layer and a path).
class PluginSession {
 public:
  explicit PluginSession(bool withDocument) {
    host.attach(&PluginMain, "MELQ", "/plugins/MELQ Bench.aip");
    if (withDocument) {
      hostsim::HostArtwork& artwork = host.state<hostsim::DocumentListState>().open("dispatch").artwork;
      artwork.addArt(kHostPathArt, *artwork.addLayer("Layer 1").group);
    }
    host.startup();
    qen::core::Plugin* plugin = qen::core::Plugin::instance();
    if (plugin && plugin->data && plugin->data->intermediate)
      plugin->data->intermediate->pluginData()->addMessageCallback(kHostCallerFilter, kHostSelectorGo,
                                                                   new CounterCallback(&counter, &Counter::run));
  }
  ~PluginSession() {
    host.shutdown();
    qen::aip::sSPBasicSuite.table = nullptr;
  }

  hostsim::Host host;
  Counter counter;
};

void hostCall(benchmark::State& state, bool withDocument) {
  PluginSession session(withDocument);
  HostFilterMessage record{};
  record.d = session.host.header();
  // The first calls fill the tables built once.
  for (int i = 0; i < 4; ++i) PluginMain(kHostCallerFilter, kHostSelectorGo, &record);
  const int64_t before = gAllocations.load();
  const int64_t runsBefore = session.counter.runs;
  for (auto _ : state) benchmark::DoNotOptimize(PluginMain(kHostCallerFilter, kHostSelectorGo, &record));
  const double calls = static_cast<double>(state.iterations());
  state.counters["allocs/call"] = static_cast<double>(gAllocations.load() - before) / calls;
  if (session.counter.runs - runsBefore != state.iterations()) state.SkipWithError("the callback did not run");
}

void Host_NoDocument(benchmark::State& state) { hostCall(state, false); }
BENCHMARK(Host_NoDocument);

void Host_WithDocument(benchmark::State& state) { hostCall(state, true); }
BENCHMARK(Host_WithDocument);

void Direct_Call(benchmark::State& state) {
  Counter counter;
  CounterCallback bound(&counter, &Counter::run);
  qen::utils::Callback* callback = &bound;
  benchmark::DoNotOptimize(callback);
  for (auto _ : state) {
    callback->execute();
    benchmark::DoNotOptimize(counter.runs);
  }
}
BENCHMARK(Direct_Call);

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({{"Host_NoDocument", "Direct_Call", 20}, {"Host_WithDocument", "Direct_Call", 40}});
  return bench::runWithRatios(argc, argv, reporter);
}
