// The hostsim program, run as its own process on documents whose heap layout once crashed the leak
// check at exit (the plug-in's thread-local block landed where the sanitizer's __tls_get_addr
// interceptor misreads it; tests/sanitizers/tls-get-addr), scans in each of the preferences'
// settings and ends cleanly with the leak check on; the plug-in it loads without --plugin; and the
// preflight's report written to a standard output that takes nothing. The process gets the
// environment the tests run in, the sanitizers' options of scripts/test among them.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/Spawn.h"
#include "tests/support/TestOutput.h"

namespace {

struct ExitCase {
  const char* document;
  const char* method;  // the reporting method's radio button
  bool skipLockedHidden;
};

const ExitCase kCases[] = {
    {"misread-tls-a.json", "One at a time", false}, {"misread-tls-a.json", "One at a time", true},
    {"misread-tls-a.json", "All at once", false},   {"misread-tls-a.json", "All at once", true},
    {"misread-tls-b.json", "One at a time", false}, {"misread-tls-b.json", "One at a time", true},
    {"misread-tls-b.json", "All at once", false},   {"misread-tls-b.json", "All at once", true},
};

struct Ended {
  int status = -1;  // the exit status; -1 when the process did not exit (a signal ended it)
  std::string output;
};

// Runs the hostsim program `host` with `args` and `extraEnvironment`, its output and error output into one
// file (or its output where `standardOutput` says); the leak check stays on whatever the inherited options
// say.
Ended runHostsim(const std::string& host, const std::vector<std::string>& args, const std::string& outputPath,
                 testsupport::StandardOutput standardOutput = testsupport::StandardOutput::IntoFile,
                 const std::vector<std::string>& extraEnvironment = {}) {
  std::vector<std::string> environment = extraEnvironment;
  for (char** entry = environ; *entry; ++entry)
    if (std::string(*entry).rfind("ASAN_OPTIONS=", 0) != 0) environment.push_back(*entry);
  const char* inherited = std::getenv("ASAN_OPTIONS");
  environment.push_back(std::string("ASAN_OPTIONS=") + (inherited ? inherited : "") + ":detect_leaks=1");
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);

  std::vector<std::string> command{host};
  command.insert(command.end(), args.begin(), args.end());
  const pid_t pid = testsupport::spawnWithOutput(command, outputPath, envp.data(), standardOutput);
  Ended ended;
  if (pid < 0) return ended;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  std::ifstream file(outputPath);
  std::ostringstream text;
  text << file.rdbuf();
  ended.output = text.str();
  return ended;
}

class HostsimExit : public ::testing::TestWithParam<ExitCase> {};

TEST_P(HostsimExit, ScansAndEndsCleanlyUnderTheLeakCheck) {
  const ExitCase& c = GetParam();
  std::vector<std::string> args{"--strict",
                                "--plugin",
                                QEN_PLUGIN_FILE,
                                "--document",
                                std::string(QEN_SOURCE_DIR) + "/tests/hostsim/exit/" + c.document,
                                "--menu",
                                "Pelmora Plugins>Sorvella...",
                                "--click",
                                c.method};
  if (c.skipLockedHidden) args.insert(args.end(), {"--click", "Skip locked or hidden items"});
  args.insert(args.end(), {"--press", "Enter", "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  const std::string outputPath = testsupport::scratchFolder("hostsim-exit") + "/output.txt";
  const Ended ended = runHostsim(QEN_HOSTSIM_FILE, args, outputPath);

  EXPECT_EQ(ended.status, 0) << ended.output;
  const std::string alert =
      c.skipLockedHidden ? "\"No white paths or text were found that are set to overprint. (Change preferences if you "
                           "want search to include locked and hidden objects.)\""
                         : "\"No white paths or text were found that are set to overprint.\"";
  EXPECT_NE(ended.output.find(alert), std::string::npos) << ended.output;
  EXPECT_NE(ended.output.find("host: suites still acquired after shut-down: 0\n"), std::string::npos) << ended.output;
  EXPECT_EQ(ended.output.find("Sanitizer"), std::string::npos) << ended.output;
  EXPECT_EQ(ended.output.find("Tracer caught"), std::string::npos) << ended.output;
}

std::string caseName(const ::testing::TestParamInfo<ExitCase>& info) {
  const std::string document = info.param.document;
  std::string name = document.substr(document.find(".json") - 1, 1) + "_";
  for (const char* c = info.param.method; *c; ++c)
    if (*c != ' ') name += *c;
  return name + (info.param.skipLockedHidden ? "_SkippingLockedHidden" : "");
}

INSTANTIATE_TEST_SUITE_P(Documents, HostsimExit, ::testing::ValuesIn(kCases), caseName);

// Without --plugin, the host loads the plug-in beside its library: the built host the built plug-in,
// and a host whose library lies in an installed layout's lib/ the plug-in there.
TEST(HostsimDefaultPlugin, IsTheOneBesideTheHostsLibrary) {
  namespace fs = std::filesystem;
  const fs::path prefix = testsupport::scratchFolder("hostsim-installed");
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "lib");
  fs::copy_file(QEN_HOSTSIM_FILE, prefix / "bin/hostsim");
  const fs::path library = fs::path(QEN_HOSTSIM_FILE).parent_path() / "libhostsim.so";
  fs::copy_file(library, prefix / "lib/libhostsim.so");
  fs::copy_file(QEN_PLUGIN_FILE, prefix / "lib/MELQ.so");
  const struct {
    std::string host;
    std::string plugin;
    std::vector<std::string> environment;
  } cases[] = {{QEN_HOSTSIM_FILE, QEN_PLUGIN_FILE, {}},
               {(prefix / "bin/hostsim").string(),
                (prefix / "lib/MELQ.so").string(),
                {"LD_LIBRARY_PATH=" + (prefix / "lib").string()}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host);
    const Ended ended =
        runHostsim(c.host, {"--document", std::string(QEN_SOURCE_DIR) + "/samples/prepress.json"},
                   (prefix / "output.txt").string(), testsupport::StandardOutput::IntoFile, c.environment);
    EXPECT_EQ(ended.status, 0) << ended.output;
    EXPECT_NE(ended.output.find("host: loaded plug-in \"MELQ\" from " + c.plugin + "\n"), std::string::npos)
        << ended.output;
  }
}

// A report that cannot be written (the standard output a full device, or closed) ends the run with 2
// and a line on the error output that says why, and fails no file: of 17 files with hits one worker
// checks 16, and a second, started after the output failed, the 17th.
TEST(HostsimPreflightReport, ThatCannotBeWrittenEndsWith2AndSaysWhy) {
  namespace fs = std::filesystem;
  const std::string folder = testsupport::scratchFolder("hostsim-preflight-report");
  ASSERT_FALSE(folder.empty());
  const struct {
    testsupport::StandardOutput standardOutput;
    int files;
    const char* cause;
  } cases[] = {{testsupport::StandardOutput::Full, 17, "No space left on device"},
               {testsupport::StandardOutput::Closed, 1, "Bad file descriptor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cause);
    std::vector<std::string> args{"--preflight", "--jobs", "1", "--json", folder + "/report.json"};
    for (int i = 1; i <= c.files; ++i) {
      const std::string file = folder + "/hits-" + std::to_string(i) + ".json";
      fs::copy_file(std::string(QEN_SOURCE_DIR) + "/samples/overprint.json", file,
                    fs::copy_options::overwrite_existing);
      args.push_back(file);
    }
    fs::remove(folder + "/report.json");
    const Ended ended = runHostsim(QEN_HOSTSIM_FILE, args, folder + "/errors.txt", c.standardOutput);
    EXPECT_EQ(ended.status, 2) << ended.output;
    EXPECT_EQ(ended.output.rfind(
                  std::string("hostsim: the report could not be written to the standard output: ") + c.cause + "\n", 0),
              0u)
        << ended.output;
    std::ifstream in(folder + "/report.json");
    nlohmann::json summary = nlohmann::json::parse(in, nullptr, false)["summary"];
    summary.erase("seconds");
    const std::string files = std::to_string(c.files);
    EXPECT_EQ(summary, nlohmann::json::parse(R"({"files": )" + files + R"(, "hits": )" + std::to_string(2 * c.files) +
                                             R"(, "filesWithHits": )" + files + R"(, "clean": 0, "notChecked": 0,
                                                 "notRead": 0, "skipped": 0, "exitStatus": 2})"));
  }
  fs::remove_all(folder);
}

// The preflight, its check waiting in a plug-in's set-up that never ends, stopped by Ctrl-C (SIGINT to
// its process group) or SIGTERM to the command: it ends by that signal, the line printed before it
// stays, and nothing of the run is left in the temporary folder.
TEST(HostsimPreflightStopped, ByASignalEndsByItAndLeavesNothingInTheTemporaryFolder) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    int signal;
    bool group;
  } cases[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM to the command", SIGTERM, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("hostsim-preflight-stopped");
    ASSERT_FALSE(folder.empty());
    const std::string tmp = folder + "/tmp";
    fs::create_directories(tmp);
    std::vector<std::string> environment = {"QEN_TEST_PLUGIN_FAULT=hang", "TMPDIR=" + tmp};
    for (char** entry = environ; *entry; ++entry)
      if (std::string(*entry).rfind("TMPDIR=", 0) != 0) environment.push_back(*entry);
    std::vector<char*> envp;
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {QEN_HOSTSIM_FILE,
                                     "--preflight",
                                     "--plugin",
                                     QEN_FAULT_TEST_PLUGIN,
                                     "--fix",
                                     folder + "/fixed",
                                     folder + "/no-such.pdf",
                                     std::string(QEN_SOURCE_DIR) + "/samples/white-overprint.pdf"};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_addclose(&actions, output[1]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t command = -1;
    const int spawned = posix_spawn(&command, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(output[1]);
    ASSERT_EQ(spawned, 0);
    // The line of the file that does not open is printed before any check starts.
    const std::string line = folder + "/no-such.pdf: ";
    std::string out;
    char buffer[4096];
    for (pollfd ready{output[0], POLLIN, 0}; out.find(line) == std::string::npos && ::poll(&ready, 1, 60000) > 0;) {
      const ssize_t count = ::read(output[0], buffer, sizeof buffer);
      if (count <= 0) break;
      out.append(buffer, static_cast<size_t>(count));
    }
    EXPECT_NE(out.find(line), std::string::npos) << out;
    ::kill(c.group ? -command : command, c.signal);
    int status = 0;
    while (::waitpid(command, &status, 0) < 0 && errno == EINTR) {
    }
    for (ssize_t count; (count = ::read(output[0], buffer, sizeof buffer)) > 0;) out.append(buffer, size_t(count));
    ::close(output[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status << "\n" << out;
    EXPECT_NE(out.find(line), std::string::npos) << out;
    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(tmp)) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    fs::remove_all(folder);
  }
}

}  // namespace
