// The hostsim command's answers to command lines that cannot work: each names the real cause and
// ends with a non-zero status.
#include "platform/win/WinDialog.h"
#include "platform/win/WinTimer.h"
#include "qen_pui/Sources/qenpuiEmptyDialog.h"
#include "tests/hostsim/CommandRun.h"
#include "tests/support/TestOutput.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using hostsimtest::Outcome;
using hostsimtest::run;

struct Refusal {
  std::vector<std::string> args;
  int status;
  const char* message;
};

TEST(HostsimCommand, RefusesWhatCannotWorkAndSaysWhy) {
  const Refusal cases[] = {
      {{"--notify", "Bogus Notifier"}, 2, "hostsim: unknown notifier \"Bogus Notifier\""},
      {{"--document", ""}, 1, "hostsim: no document file named (the name is empty)"},
      {{"--document", "/tmp"}, 1, "hostsim: cannot open document /tmp: it is a folder, not a file"},
      {{"--document", "/nonexistent/doc.json"},
       1,
       "hostsim: cannot open document /nonexistent/doc.json: No such file or directory"},
      {{"--plugin", "/nonexistent.so"}, 1, "hostsim: cannot open plug-in /nonexistent.so: No such file or directory"},
      {{"--plugin", "/tmp"}, 1, "hostsim: cannot open plug-in /tmp: it is a folder, not a file"},
      {{"--plugin", ""}, 1, "hostsim: no plug-in file named (the name is empty)"},
      {{"--stress", "0"}, 2, "hostsim: --stress needs a positive number of actions, not \"0\""},
      {{"--stress", "ten"}, 2, "hostsim: --stress needs a positive number of actions, not \"ten\""},
      {{"--seed", "4"}, 2, "hostsim: --seed goes with --stress"},
      {{"--stress", "5", "--menu", "x"}, 2, "hostsim: --stress chooses its own menus and notifications"},
      {{"--menu"}, 2, "hostsim: --menu needs a value"},
      {{"--bogus"}, 2, "hostsim: unknown argument --bogus"},
      {{"--log", "DebugLog"}, 2, "hostsim: --log knows only StartupLog, not \"DebugLog\""},
      {{"--today", "2026-02-29"}, 2, "hostsim: --today needs a day as YYYY-MM-DD, not \"2026-02-29\""},
      {{"--today", "10.12.2026"}, 2, "hostsim: --today needs a day as YYYY-MM-DD, not \"10.12.2026\""},
      {{"--host-version", "0"}, 2, "hostsim: --host-version needs a version from 1 to 999, not \"0\""},
      {{"--web", "/nonexistent/site"}, 1, "hostsim: --web: no folder \"/nonexistent/site\""},
      {{"--appdata"}, 2, "hostsim: --appdata needs a value"},
  };
  for (const Refusal& refusal : cases) {
    SCOPED_TRACE(refusal.message);
    const Outcome outcome = run(refusal.args);
    EXPECT_EQ(outcome.status, refusal.status);
    EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), refusal.message);
    EXPECT_EQ(outcome.out, "");
  }
}

// A dialog whose procedure and loop answer no command, shown from a thread timer; its loop is the
// one that waits for the user.
void CALLBACK showDialogThatAnswersNothing(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  static const auto bytes = qen::pui::makeEmptyDialogTemplate();
  const HWND dialog = CreateDialogIndirectParamW(
      nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
      [](HWND, UINT message, WPARAM, LPARAM) -> INT_PTR { return message == WM_COMMAND; }, 0);
  SetWindowTextW(dialog, u"Deaf");
  ShowWindow(dialog, SW_SHOW);
  MSG message{};
  while (IsWindow(dialog) && GetMessageW(&message, nullptr, 0, 0) > 0)
    if (!IsDialogMessageW(dialog, &message)) DispatchMessageW(&message);
}

// A window Enter does not answer ends the run at once with the command's status for it, naming the
// window, and what the run printed is written out first.
TEST(HostsimCommand, AWindowEnterDoesNotAnswerEndsTheRunWithWhatItPrinted) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string printed = testsupport::testOutputFolder("stalled-run") + "/out.txt";
  for (const bool strict : {true, false}) {
    SCOPED_TRACE(strict ? "strict" : "lenient");
    std::remove(printed.c_str());
    std::vector<std::string> args = {"--advance", "2"};
    if (strict) args.insert(args.begin(), "--strict");
    EXPECT_EXIT(
        {
          SetTimer(nullptr, 0, 1000, &showDialogThatAnswersNothing);
          std::ofstream out(printed);
          hostsimtest::runInto(args, out, std::cerr);
        },
        ::testing::ExitedWithCode(strict ? 3 : 1),
        "hostsim: the run cannot go on: the window \"Deaf\" still waits after Enter was pressed for it 100 times\n");
    std::ifstream in(printed);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("host: user waits 2 s\n"), std::string::npos) << text;
    EXPECT_NE(text.find("debugger output:\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nstall 1: nobody answered \"Deaf\"; pressing Enter\n"), std::string::npos) << text;
  }
}

TEST(HostsimCommand, AnUnreadableDocumentIsRefusedBeforeLoading) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the super-user";
  const std::string folder = testsupport::scratchFolder("hostsim-command");
  ASSERT_FALSE(folder.empty());
  const std::string path = folder + "/locked.json";
  std::ofstream(path) << "{}";
  ASSERT_EQ(chmod(path.c_str(), 0), 0);
  const Outcome outcome = run({"--document", path});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err, "hostsim: cannot read document " + path + ": Permission denied\n");
  unlink(path.c_str());
  rmdir(folder.c_str());
}

TEST(HostsimCommand, AMenuTextNoItemShowsFailsAfterAWholeLife) {
  const Outcome outcome = run({"--notify", "AI Document Changed Notifier", "--menu", "No Such Item"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("hostsim: no menu item \"No Such Item\""), std::string::npos) << outcome.err;
  // The plug-in still went through its whole life and gave every suite back.
  EXPECT_NE(outcome.out.find("host: notify \"AI Document Changed Notifier\""), std::string::npos);
  EXPECT_NE(outcome.out.find("host: suites still acquired after shut-down: 0"), std::string::npos) << outcome.out;
}

TEST(HostsimCommand, AKnownNotifierAndTheSampleDocumentRunClean) {
  const Outcome outcome = run({"--document", std::string(QEN_SOURCE_DIR) + "/samples/overprint.json", "--notify",
                               "AI Art Selection Changed Notifier"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  EXPECT_NE(outcome.out.find("host: opened document"), std::string::npos);
  // A life that makes no HTTP request does not load the HTTP library.
  EXPECT_EQ(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

TEST(HostsimCommand, AStressRunEndsWithItsPeakMemory) {
  const Outcome outcome = run({"--stress", "20", "--seed", "3"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  const size_t line = outcome.out.rfind("stress: peak memory ");
  ASSERT_NE(line, std::string::npos) << outcome.out;
  EXPECT_GT(std::atol(outcome.out.c_str() + line + 20), 0);
  EXPECT_EQ(outcome.out.substr(outcome.out.size() - 4), " MB\n");
}

}  // namespace
