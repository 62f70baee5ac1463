// The product in an in-memory host with the wall clock pinned to 2026-12-10 09:00 UTC, and the
// maker's preferences file read back as JSON.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "hostsim/suites/ApplicationSuites.h"
#include "platform/win/WinTime.h"
#include "platform/win/WinTimer.h"
#include "product/pm/pmPrefs.h"
#include "tests/product/melq/ProductHost.h"
#include "tests/support/MakerPreferences.h"

namespace pmtest {

using testsupport::productValues;

class MakerHost : public melqtest::ProductHost {
 protected:
  MakerHost() { winstub::pinWallClock(2026, 12, 10, 9, 0); }
  ~MakerHost() override { winstub::unpinWallClock(); }

  std::filesystem::path folder() const { return std::filesystem::path(host->appData().path()) / "Pelmora/Sorvella 23"; }
  std::filesystem::path file() const { return folder() / "Preferences"; }

  nlohmann::json stored() const { return testsupport::makerPreferences(host->appData().path()); }
  void store(const nlohmann::json& values) const {
    std::filesystem::create_directories(folder());
    std::ofstream(file()) << nlohmann::json{{"Prefs", values}}.dump();
  }

  pm::pmPrefs& prefs() const { return *melq::productPlugin()->prefs(); }

  // Moves the host's clock, delivering due timers (alerts shown are answered with Enter).
  void wait(double seconds) { host->advanceClock(static_cast<uint64_t>(seconds * 1000 + 0.5)); }

  bool saw(const std::string& text) const { return userLog.find(text) != std::string::npos; }
  size_t count(const std::string& text) const {
    size_t n = 0;
    for (size_t at = userLog.find(text); at != std::string::npos; at = userLog.find(text, at + 1)) ++n;
    return n;
  }
};

}  // namespace pmtest
