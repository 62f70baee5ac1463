// An in-memory host running the product linked into the test program, with documents given as
// document-file text and the alerts read back from the screen reader's lines.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/host/FrameworkGlobals.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Plugin.h"
#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"
#include "hostsim/suites/MenuSuite.h"
#include "hostsim/suites/UserSuite.h"
#include "hostsim/user/UserScript.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/HostMessages.h"
#include "platform/win/WinDebug.h"
#include "platform/win/WinMessages.h"
#include "product/melq/Plugin.h"
#include "product/pm/pmGlobals.h"
#include "tests/support/ScreenLines.h"

extern "C" HostErr PluginMain(const char* caller, const char* selector, void* message);

namespace melqtest {

class ProductHost : public ::testing::Test {
 protected:
  ProductHost() : host(std::make_unique<hostsim::Host>()) {
    winstub::clearDebugOutput();
    winstub::resetStallCount();
    host->attach(&PluginMain, "MELQ", "/plugins/MELQ.aip");
    // The user dismisses each alert with Enter; the alerts are read back from the screen reader.
    user.setHost(host.get());
    user.install();
  }

  ~ProductHost() override {
    stop();
    user.uninstall();
    EXPECT_EQ(winstub::stallCount(), 0u) << userLog;
    winstub::resetStallCount();
    host.reset();
#define MELQ_FORGET_SUITE(Type, Name, Version) qen::aip::suitePointer<Type>().table = nullptr;
    QEN_HOST_SUITES(MELQ_FORGET_SUITE)
#undef MELQ_FORGET_SUITE
    qen::aip::sSPBasicSuite.table = nullptr;
    qen::aip::deleteFrameworkGlobals();
  }

  void start() {
    ASSERT_EQ(host->startup(), kHostNoErr);
    host->postStartup();
    ASSERT_NE(melq::productPlugin(), nullptr);
  }

  void stop() {
    if (!qen::core::Plugin::instance()) return;
    host->preShutdown();
    host->shutdown();
  }

  // Opens a document given as document-file text and makes it current.
  void open(const std::string& text) {
    std::string error;
    ASSERT_NE(hostsim::openDocumentText(*host, text, "test", &error), nullptr) << error;
  }

  // Opens the document and tells the plug-in, as the host does.
  void openAndNotify(const std::string& text) {
    open(text);
    host->broadcastNotifier("AI Document Opened Notifier");
  }

  // The scan's item "Sorvella..." in Object Utilities (the maker's groups show the same text).
  HostMenuItemHandle scanItem() const {
    return host->state<hostsim::MenuState>().itemAt("Object Utilities>Sorvella...", nullptr);
  }

  // Asks for the menu's state, then chooses "Sorvella..."; false when it could not be chosen.
  bool chooseScan() {
    hostsim::requestMenuUpdate(*host);
    return hostsim::chooseMenuItem(*host, scanItem());
  }

  // The texts of the alerts shown since the last call.
  std::vector<std::string> alerts() {
    std::vector<std::string> shown = testsupport::firstShownTexts(userLog);
    userLog.clear();
    return shown;
  }

  hostsim::HostArt& art(const std::string& name) {
    hostsim::HostDocument* document = host->state<hostsim::DocumentListState>().current;
    hostsim::HostArt* found = document ? document->artwork.findArt(name) : nullptr;
    if (!found) throw std::runtime_error("no art " + name);
    return *found;
  }
  bool hasAttribute(const std::string& name, int32_t bit) { return (art(name).attributes & bit) != 0; }
  bool selected(const std::string& name) { return hasAttribute(name, kHostArtSelected); }

  // The host lines of the progress displays closed so far.
  std::vector<std::string> progressLines() const {
    std::vector<std::string> lines;
    for (const std::string& event : host->events())
      if (event.rfind("progress ", 0) == 0) lines.push_back(event);
    return lines;
  }

  std::unique_ptr<hostsim::Host> host;
  std::string userLog;
  hostsim::UserScript user{[this](const std::string& line) { userLog += line + "\n"; },
                           [](const std::string& line) { ADD_FAILURE() << line; }};
};

// A one-layer document of the colour model with the art given as document-file text; it declares
// the pattern "Dots" for pattern paints.
inline std::string document(const std::string& art, const std::string& colorModel = "CMYK") {
  return "{\"name\": \"doc\", \"colorModel\": \"" + colorModel +
         "\", \"patterns\": [{\"name\": \"Dots\", \"art\": []}], \"layers\": [{\"name\": \"Layer 1\", \"art\": [" +
         art + "]}]}";
}

// A closed path with that fill and stroke (document-file paint text, or null).
inline std::string path(const std::string& name, const std::string& fill, const std::string& stroke = "null",
                        const std::string& extra = "") {
  return "{\"type\": \"path\", \"name\": \"" + name +
         "\", \"closed\": true, \"segments\": [[0, 0], [10, 0], [10, 10]], \"fill\": " + fill +
         ", \"stroke\": " + stroke + extra + "}";
}

inline std::string text(const std::string& name, const std::string& runs) {
  return "{\"type\": \"text\", \"name\": \"" + name + "\", \"runs\": [" + runs + "]}";
}

}  // namespace melqtest
