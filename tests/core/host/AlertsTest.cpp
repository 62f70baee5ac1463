/*
 * Checks that without the UI plug-in data, or with alerts switched off, an alert shows nothing,
 * writes nothing to the debugger output, answers 1 and deletes the callbacks it was given without
 * running them. Each test starts with the framework globals deleted and the debug output cleared.
 */
#include "core/host/Alerts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/host/FrameworkGlobals.h"
#include "platform/win/WinDebug.h"
#include "qen_pui/Sources/qenpuiAlerts.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"

namespace {

namespace alerts = qen::pui::alerts;

// Counts its own deletions.
class CountedCallback : public qen::utils::Callback {
 public:
  // Every copy made by clone shares the same counter, so a deleted clone also counts.
  explicit CountedCallback(int& deleted) : deleted_(deleted) {}
  ~CountedCallback() override { ++deleted_; }
  void execute() override {}
  Callback* clone() const override { return new CountedCallback(deleted_); }

 private:
  int& deleted_;
};

class Alerts : public ::testing::Test {
 protected:
  Alerts() {
    qen::aip::deleteFrameworkGlobals();
    winstub::clearDebugOutput();
  }
  // A test may set uiPluginData with new. It is deleted here and the pointer cleared before the
  // globals themselves are deleted.
  ~Alerts() override {
    if (qen::aip::FrameworkGlobals* globals = qen::aip::existingFrameworkGlobals()) {
      delete globals->uiPluginData;
      globals->uiPluginData = nullptr;
    }
    qen::aip::deleteFrameworkGlobals();
  }
};

TEST_F(Alerts, WithoutTheUiLayerNothingRunsCallbacksAreDeletedAndTheAnswerIsOne) {
  int deleted = 0;
  // Both callbacks are destroyed without running, so the count reaches 2.
  EXPECT_EQ(alerts::show("Go on?", "Yes", std::make_unique<CountedCallback>(deleted), "No",
                         std::make_unique<CountedCallback>(deleted)),
            1);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(qen::core::alerts::question("Replace it?", "Replace", "Cancel"), 1);
  qen::core::alerts::showMessage("Done.");
  // Nothing is shown, and nothing is written for it.
  EXPECT_EQ(winstub::debugOutput(), "");
}

TEST_F(Alerts, AlertsSwitchedOffShowNothing) {
  qen::aip::frameworkGlobals().uiPluginData = new qen::pui::UIPluginData();
  qen::aip::frameworkGlobals().uiPluginData->alertsEnabled = 0;
  int deleted = 0;
  // alertsEnabled set to 0 switches alerts off. A null second callback is accepted, so only one
  // deletion is counted.
  EXPECT_EQ(alerts::show("Go on?", "Yes", std::make_unique<CountedCallback>(deleted), "No", nullptr), 1);
  EXPECT_EQ(deleted, 1);
  alerts::message("Done.");
  EXPECT_EQ(winstub::debugOutput(), "");
}

}  // namespace
