// The document windows the intermediate layer ties to the host's open documents.
#include "core/plugin/DocumentWindows.h"

#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/plugin/IntCoreGlobals.h"
#include "core/plugin/IntPluginSubclass.h"
#include "core/plugin/Plugin.h"
#include "hostsim/HostWindows.h"
#include "hostsim/suites/ApplicationSuites.h"
#include "hostsim/suites/DocumentSuites.h"
#include "platform/host/SuiteList.h"
#include "platform/win/WinMessages.h"
#include "tests/support/HostFixture.h"

namespace {

using Recorded = std::map<HostDocumentHandle, HWND__*>;

// The host notifier names that the fixture broadcasts to drive the opened and closing handlers.
const char kOpened[] = "AI Document Opened Notifier";
const char kClosing[] = "AI Document About To Close Notifier";

class DocumentWindows : public testsupport::HostFixture {
 protected:
  void SetUp() override {
    // The log is registered from the client's setup hook so that it is in place when the plugin
    // starts; SetUp then drops the startup lines with lines(), so each test starts with an empty
    // log.
    testsupport::TestClient::onSetup = [this](qen::core::Plugin* plugin) {
      plugin->registerLog("StartupLog", &log);
      return true;
    };
    ASSERT_TRUE(startPlugin());
    lines();
  }
  void TearDown() override {
    // Windows made by the test are destroyed only after the fixture's own teardown has run.
    HostFixture::TearDown();
    for (HWND window : made) DestroyWindow(window);
  }

  hostsim::DocumentListState& documents() { return host->state<hostsim::DocumentListState>(); }
  static HostDocumentHandle handleOf(const hostsim::HostDocument& document) {
    return hostsim::DocumentListState::handleOf(&document);
  }
  Recorded& recorded() { return qen::core::coreGlobals()->documentWindows; }
  qen::core::__IntPluginSubclass& layer() { return *qen::core::Plugin::instance()->data->intermediate; }
  hostsim::HostDocument& openAndNotify(const std::string& name) {
    hostsim::HostDocument& document = documents().open(name);
    host->broadcastNotifier(kOpened);
    return document;
  }
  // The handler's lines since the last call.
  std::vector<std::string> lines() {
    // Splits the log at newlines and then empties it, so each call returns only what was written
    // since the previous one; a final newline adds no empty line.
    std::vector<std::string> result;
    std::istringstream in(log.str());
    for (std::string line; std::getline(in, line);) result.push_back(line);
    log.str("");
    return result;
  }
  // Processor seconds to open `count` documents one after the other, each notified and its window
  // painted; the documents are closed again afterwards.
  double secondsToOpen(size_t count) {
    // std::clock counts processor time, so time the process spends waiting does not enter the
    // comparison.
    const std::clock_t start = std::clock();
    for (size_t i = 0; i < count; ++i) {
      openAndNotify("many");
      MSG message{};
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
    while (!documents().documents.empty()) documents().close(*documents().documents.back());
    recorded().clear();
    return seconds;
  }
  HWND makeDocumentWindow(HWND parent, DWORD style) {
    // Each zero-sized window of the document class is kept in made so that TearDown destroys it.
    HWND window = CreateWindowExW(0, u"OWL.Document", u"", style, 0, 0, 0, 0, parent, nullptr, nullptr, nullptr);
    made.push_back(window);
    return window;
  }

  std::ostringstream log;
  std::vector<HWND> made;
};

TEST_F(DocumentWindows, EachOpenedDocumentGetsItsWindowAndLosesItBeforeClosing) {
  // The opened handler's log traces every step; the second opening then records its own window
  // beside the first one's.
  hostsim::HostDocument& first = openAndNotify("first");
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Starting intermediate plugin doc opened handler",
                         "Getting current document",
                         "Checking for current document HWND",
                         "Getting main Illustrator HWND",
                         "Enumerating all open windows",
                         "Finished enumerating",
                         "Looking for descendants of main AI window",
                         "New document window found",
                         "Ending intermediate plugin doc opened handler",
                     }));
  hostsim::HostDocument& second = openAndNotify("second");
  ASSERT_NE(first.window, nullptr);
  EXPECT_EQ(recorded(), (Recorded{{handleOf(first), first.window}, {handleOf(second), second.window}}));

  lines();
  // After the closing notification and the close of second, only first is still recorded.
  host->broadcastNotifier(kClosing);
  EXPECT_EQ(lines(), (std::vector<std::string>{
                         "Starting intermediate plugin doc closed handler",
                         "Getting current document",
                         "Forgetting document HWND, if applicable",
                         "Ending intermediate plugin doc closed handler",
                     }));
  documents().close(second);
  EXPECT_EQ(recorded(), (Recorded{{handleOf(first), first.window}}));
}

TEST_F(DocumentWindows, ADocumentAlreadyRecordedIsLeftAlone) {
  hostsim::HostDocument& document = openAndNotify("only");
  lines();
  // A second opened notification for the same current document finds it in the map already and
  // changes nothing.
  host->broadcastNotifier(kOpened);
  EXPECT_EQ(lines().back(), "HWND already acquired for current document");
  EXPECT_EQ(recorded(), (Recorded{{handleOf(document), document.window}}));
}

TEST_F(DocumentWindows, NothingIsRecordedUnlessExactlyOneNewWindowDescendsFromTheMainWindow) {
  // Two documents opened before one notification: two new windows at once.
  documents().open("first");
  openAndNotify("second");
  EXPECT_EQ(lines().back(), "Number of found new document windows doesn't fit assumptions");
  EXPECT_TRUE(recorded().empty());
  documents().close(*documents().current);
  documents().close(*documents().current);

  // A document window of another top-level window and a hidden one are never counted.
  HWND foreign =
      CreateWindowExW(0, u"HostsimMainWindow", u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  made.push_back(foreign);
  // A visible document window under a foreign top-level window and a hidden one under the main
  // window are both ignored, so third's window is the only new one.
  makeDocumentWindow(foreign, WS_CHILD | WS_VISIBLE);
  makeDocumentWindow(hostsim::hostMainWindow(*host), WS_CHILD);
  hostsim::HostDocument& third = openAndNotify("third");
  EXPECT_EQ(recorded(), (Recorded{{handleOf(third), third.window}}));

  // Under a main window without document windows, no window is new.
  recorded().clear();
  HWND lonely =
      CreateWindowExW(0, u"HostsimMainWindow", u"", WS_VISIBLE, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
  made.push_back(lonely);
  // Pointing the host at a main window with no descendants makes the search find zero new windows.
  host->state<hostsim::ContextState>().mainWindow = lonely;
  lines();
  host->broadcastNotifier(kOpened);
  EXPECT_EQ(lines().back(), "Number of found new document windows doesn't fit assumptions");
  EXPECT_TRUE(recorded().empty());
}

TEST_F(DocumentWindows, ADocumentWindowDeeperUnderTheMainWindowIsFound) {
  hostsim::HostDocument& document = documents().open("nested");
  hostsim::closeDocumentWindow(document.window);
  document.window = nullptr;
  // The document's own window is replaced by one two levels down, through pane. Since outer is
  // already recorded, nested is the only new descendant and is recorded for the document.
  HWND pane = CreateWindowExW(0, u"HostsimMainWindow", u"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                              hostsim::hostMainWindow(*host), nullptr, nullptr, nullptr);
  made.push_back(pane);
  HWND outer = makeDocumentWindow(pane, WS_CHILD | WS_VISIBLE);
  HWND nested = makeDocumentWindow(outer, WS_CHILD | WS_VISIBLE);
  ASSERT_TRUE(nested);
  // The null key only marks outer as a window that is already known.
  recorded().emplace(nullptr, outer);  // known already
  host->broadcastNotifier(kOpened);
  EXPECT_EQ(recorded(), (Recorded{{nullptr, outer}, {handleOf(document), nested}}));
}

TEST_F(DocumentWindows, AnOpeningCostsTimeInTheWindowsOpenNotInTheirSquare) {
  constexpr size_t kFew = 100;
  const double few = secondsToOpen(kFew);
  // 24 lies between the 16-fold bound and the 64-fold cost, which leaves room for timing noise.
  const double many = secondsToOpen(4 * kFew);
  // Each opening looks at each window open once, so four times the openings cost at most 16 times as
  // long (4 where the rest of an opening outweighs that walk); a walk of every window for each window
  // costs 64 times as long.
  EXPECT_LT(many, 24 * few) << kFew << " documents: " << few << " s, " << 4 * kFew << ": " << many << " s";
}

TEST_F(DocumentWindows, WindowsOfAnAnsiClassAreFoundByTheirNameAsWell) {
  // The class name is registered through the ANSI API, so the host's next document window of that
  // class is an ANSI window, which the handler must still match by its class name.
  WNDCLASSEXA ansi{};
  ansi.cbSize = sizeof ansi;
  ansi.lpfnWndProc = &DefWindowProcW;
  ansi.lpszClassName = "OWL.Document";
  ASSERT_NE(RegisterClassExA(&ansi), 0);
  hostsim::HostDocument& document = openAndNotify("ansi");
  EXPECT_FALSE(IsWindowUnicode(document.window));
  EXPECT_EQ(recorded(), (Recorded{{handleOf(document), document.window}}));

  // A class name the host cannot convert is passed over and the enumeration goes on.
  host->failEntry(kHostSuiteName<AIUnicodeStringSuite>, 0, 9);
  hostsim::HostDocument& unreadable = openAndNotify("unreadable");
  host->clearFailures();
  EXPECT_EQ(lines().back(), "No data returned from enumerator");
  documents().close(unreadable);
  documents().close(document);
  // The class is unregistered so that it does not carry over into later tests.
  EXPECT_TRUE(UnregisterClassW(u"OWL.Document", nullptr));
}

TEST_F(DocumentWindows, EachHandlerStopsAtTheFirstMissingPiece) {
  // Without a document the host sends no document notifications; the handlers run directly.
  layer().docOpenedHandler();
  EXPECT_EQ(lines().back(), "Current document acquisition failed");
  layer().docClosedHandler();
  EXPECT_EQ(lines().back(), "Current document acquisition failed");

  // While the context entry fails, the main window cannot be obtained and nothing is recorded.
  host->failEntry(kHostSuiteName<AIContextSuite>, 0, 9);
  documents().open("unseen");
  host->broadcastNotifier(kOpened);
  EXPECT_EQ(lines().back(), "Main Illustrator HWND acquisition failed");
  host->clearFailures();
  EXPECT_TRUE(recorded().empty());

  // A document never recorded is closed without change.
  host->broadcastNotifier(kClosing);
  EXPECT_EQ(lines().back(), "Ending intermediate plugin doc closed handler");
  EXPECT_TRUE(recorded().empty());

  // With no "OWL.Document" window about at all.
  DestroyWindow(documents().current->window);
  documents().current->window = nullptr;
  host->broadcastNotifier(kOpened);
  EXPECT_EQ(lines().back(), "No data returned from enumerator");
}

}  // namespace
