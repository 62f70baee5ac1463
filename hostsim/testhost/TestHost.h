// A plug-in's tests with the in-memory host in the test's own process: the host loads the plug-in
// library, opens documents and takes the host command's steps (menu choices, notifiers and the
// user's steps), and the test reads back the selection, the windows shown and the debugger output.
//
//   qen::testhost::TestHost host;
//   ASSERT_TRUE(host.load(MY_PLUGIN_FILE)) << host.error();
//   ASSERT_TRUE(host.open("two-paths.json")) << host.error();
//   ASSERT_TRUE(host.start()) << host.error();
//   EXPECT_TRUE(host.run({"--menu", "Count Paths", "--expect", "2 paths", "--press", "Enter"})) << host.log();
//
// One host lives at a time in a process.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace qen {
namespace testhost {

// An art of the current document, as the host's model has it.
struct Art {
  std::string name;
  // The host's art type (kHostPathArt, kHostGroupArt, ... of platform/host/HostArt.h).
  int type = 0;
};

// A window the plug-in showed: its title and the texts of its visible controls in reading order, as
// they were when the window was first shown.
struct ShownWindow {
  std::string title;
  std::vector<std::string> texts;
};

class TestHost {
 public:
  // A host with a fresh temporary application-data folder (under TMPDIR), the debugger output cleared.
  TestHost();
  // Shuts a started plug-in down, then unloads it.
  ~TestHost();
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  // Keeps the application data (the plug-in's preferences file) in `folder` instead, so that a later
  // host given the same folder finds what this one's plug-in saved. Before start().
  void useAppData(const std::string& folder);
  std::string appDataFolder() const;

  // Loads the plug-in library through its property list; false with error() the loader's message.
  // The plug-in's own set-up (pluginSetup) runs when it starts: start() reports its failure.
  bool load(const std::string& pluginPath);
  // Opens a document file (JSON or PDF) and makes it current, before or after start(); after start()
  // the plug-in is notified as for --open. False with error() saying why.
  bool open(const std::string& documentPath);
  // Starts the plug-in: start-up and post-start-up. False, with error() saying so, when nothing was
  // loaded or the plug-in reported a failure as it started (its pluginSetup returned false); the
  // plug-in still starts, as the framework goes on, but every later step fails with that error.
  bool start();
  // Takes the host command's steps in order ("--menu", "Group>Item", "--notify", "…", "--press",
  // "Enter", "--click", "OK", "--expect", "text", ...): false when the line is wrong or a step failed
  // (error() says why). A window left shown when no step is left is answered with Enter, which
  // defaultAnswers() counts.
  bool run(const std::vector<std::string>& steps);
  // The same for one menu choice and one notifier.
  bool chooseMenu(const std::string& item);
  bool notify(const std::string& notifierType);
  // Shuts the plug-in down: pre-shut-down and shut-down. Once.
  void stop();

  // The selected art of the current document, in document order; none without a document.
  std::vector<Art> selection() const;
  // Every window shown since the host was made, in the order shown.
  const std::vector<ShownWindow>& windowsShown() const;
  // What the plug-in wrote to the debugger output since the host was made.
  std::string debugOutput() const;
  // The user's and the screen reader's lines ("user presses Enter", "window \"T\" shown, ...").
  std::string log() const;
  // Why the last load, open, start or run failed.
  const std::string& error() const;
  size_t defaultAnswers() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace testhost
}  // namespace qen
