// The plug-in's whole life in the in-memory host, as a process: hostsim loads the library, starts it
// up, shuts it down and unloads it. Beside it a bare process (fork, exec, exit) and hostsim with the
// sample document open. The table gives each life's time over the bare process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/RatioReporter.h"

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

}  // namespace

int main(int argc, char** argv) {
  bench::RatioReporter reporter({{"Life_WholeLife", "Bare_Process"}, {"Life_WholeLifeWithDocument", "Bare_Process"}},
                                true);
  return bench::runWithRatios(argc, argv, reporter);
}
