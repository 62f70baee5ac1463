// The cost of one host call that reaches a client callback through the entry point, the dispatcher
// and the host-level message handling, beside a direct call of the same callback.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/host/PluginData.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "hostsim/Host.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

struct Counter {
  int64_t runs = 0;
  void run() { ++runs; }
};

using CounterCallback = qen::utils::__Callback<Counter>;

// A started plug-in in the in-memory host with a callback bound to ("AI Filter", "AI Go").
class PluginSession {
 public:
  PluginSession() {
    host.attach(&PluginMain, "MELQ", "/plugins/MELQ Bench.aip");
    host.startup();
    qen::core::Plugin* plugin = qen::core::Plugin::instance();
    if (plugin && plugin->data && plugin->data->intermediate)
      plugin->data->intermediate->pluginData()->addMessageCallback("AI Filter", "AI Go",
                                                                   new CounterCallback(&counter, &Counter::run));
  }
  ~PluginSession() {
    host.shutdown();
    qen::aip::sSPBasicSuite.table = nullptr;
  }

  hostsim::Host host;
  Counter counter;
};

void HostCallThroughPluginMain(benchmark::State& state) {
  PluginSession session;
  HostFilterMessage record{};
  record.d = session.host.header();
  for (auto _ : state) benchmark::DoNotOptimize(PluginMain("AI Filter", "AI Go", &record));
  if (session.counter.runs != static_cast<int64_t>(state.iterations())) state.SkipWithError("the callback did not run");
}
BENCHMARK(HostCallThroughPluginMain);

void DirectCallbackCall(benchmark::State& state) {
  Counter counter;
  CounterCallback bound(&counter, &Counter::run);
  qen::utils::Callback* callback = &bound;
  benchmark::DoNotOptimize(callback);
  for (auto _ : state) {
    callback->execute();
    benchmark::DoNotOptimize(counter.runs);
  }
}
BENCHMARK(DirectCallbackCall);

}  // namespace

BENCHMARK_MAIN();
