// The plug-in's whole life in the in-memory host, as a process: hostsim loads the library, starts it
// up, shuts it down and exits. Beside it a bare process (fork, exec, exit) and hostsim with the
// sample document open; the table gives each life's time over the bare process. Then the plug-in's
// own share inside a host that is already running: loading the library, its whole life and
// unloading it, with the three parts as counters (ms).
// With --one-life the program instead lives that share once, each phase in a function of its own
// (lifePhaseLoad, lifePhaseStartup, lifePhasePostStartup, lifePhaseShutdown, lifePhaseUnload, then
// the empty lifePhaseEnd), so that an instruction counter can cut its count where each begins; it
// exits 0 when every phase succeeded.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "hostsim/Host.h"

namespace {

// Runs the program to its end with its output discarded; false when it could not run or failed.
bool runProcess(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void measure(benchmark::State& state, const std::vector<std::string>& arguments) {
  for (auto _ : state) {
    if (!runProcess(arguments)) {
      state.SkipWithError(("could not run " + arguments.front()).c_str());
      return;
    }
  }
}

void Bare_Process(benchmark::State& state) { measure(state, {"/bin/true"}); }
BENCHMARK(Bare_Process)->Unit(benchmark::kMillisecond)->UseRealTime();

void Life_WholeLife(benchmark::State& state) { measure(state, {QEN_HOSTSIM, "--plugin", QEN_PLUGIN}); }
BENCHMARK(Life_WholeLife)->Unit(benchmark::kMillisecond)->UseRealTime();

void Life_WholeLifeWithDocument(benchmark::State& state) {
  measure(state, {QEN_HOSTSIM, "--plugin", QEN_PLUGIN, "--document", QEN_SAMPLE_DOCUMENT});
}
BENCHMARK(Life_WholeLifeWithDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point& start) {
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - start).count();
  start = now;
  return seconds;
}

// A host made before the timed part loads the plug-in library, starts it up, shuts it down and
// unloads it; "loaded after" counts the lives after which the library stayed mapped.
void InProcess_Life(benchmark::State& state) {
  double load = 0, life = 0, unload = 0;
  int stayed = 0;
  for (auto _ : state) {
    auto host = std::make_unique<hostsim::Host>();
    Clock::time_point at = Clock::now();
    std::string error;
    if (!host->load(QEN_PLUGIN, &error)) {
      state.SkipWithError(("load: " + error).c_str());
      return;
    }
    const double loaded = secondsSince(at);
    host->startup();
    host->postStartup();
    host->preShutdown();
    host->shutdown();
    const double lived = secondsSince(at);
    host->unload();
    const double unloaded = secondsSince(at);
    state.SetIterationTime(loaded + lived + unloaded);
    load += loaded, life += lived, unload += unloaded;
    if (void* still = dlopen(QEN_PLUGIN, RTLD_LAZY | RTLD_NOLOAD)) {
      ++stayed;
      dlclose(still);
    }
  }
  const double lives = static_cast<double>(state.iterations());
  state.counters["load ms"] = load * 1e3 / lives;
  state.counters["life ms"] = life * 1e3 / lives;
  state.counters["unload ms"] = unload * 1e3 / lives;
  state.counters["loaded after"] = stayed;
}
BENCHMARK(InProcess_Life)->Unit(benchmark::kMillisecond)->UseManualTime();

// The phases of one life, kept out of line so that a profiler finds each by its name.
#define QEN_PHASE __attribute__((noinline))
QEN_PHASE bool lifePhaseLoad(hostsim::Host& host, std::string& error) {
  return host.load(QEN_PLUGIN, &error) && host.hasPlugin();
}
QEN_PHASE bool lifePhaseStartup(hostsim::Host& host) { return host.startup() == kHostNoErr; }
QEN_PHASE bool lifePhasePostStartup(hostsim::Host& host) { return host.postStartup() == kHostNoErr; }
QEN_PHASE bool lifePhaseShutdown(hostsim::Host& host) {
  const bool pre = host.preShutdown() == kHostNoErr;
  return host.shutdown() == kHostNoErr && pre;
}
QEN_PHASE bool lifePhaseUnload(hostsim::Host& host) {
  host.unload();
  return !host.hasPlugin();
}
QEN_PHASE void lifePhaseEnd() { asm volatile(""); }
#undef QEN_PHASE

int oneLife() {
  hostsim::Host host;
  std::string error;
  if (!lifePhaseLoad(host, error)) {
    std::fprintf(stderr, "load: %s\n", error.c_str());
    return 1;
  }
  const bool started = lifePhaseStartup(host);
  const bool postStarted = lifePhasePostStartup(host);
  const bool shut = lifePhaseShutdown(host);
  const bool unloaded = lifePhaseUnload(host);
  lifePhaseEnd();
  if (started && postStarted && shut && unloaded) return 0;
  std::fprintf(stderr, "a phase failed: start-up %d, post-start-up %d, shut-down %d, unload %d\n", started, postStarted,
               shut, unloaded);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--one-life") == 0) return oneLife();
  bench::RatioReporter reporter({{"Life_WholeLife", "Bare_Process", 20, bench::Goal::kExcessMs},
                                 {"Life_WholeLifeWithDocument", "Bare_Process", 20, bench::Goal::kExcessMs},
                                 {"InProcess_Life", "", 10, bench::Goal::kTimeMs}});
  return bench::runWithRatios(argc, argv, reporter);
}
