// A running plug-in, and typed views of JSON values.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/prefs/PrefData.h"
#include "tests/support/HostFixture.h"

namespace testsupport {

class PrefViewFixture : public HostFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(startPlugin()); }

  // A view of the JSON text's value, as its own kind.
  template <class View>
  static std::unique_ptr<View> viewOf(const std::string& text) {
    std::unique_ptr<qen::core::PrefData> view = qen::core::prefFromJSON(text);
    View* typed = dynamic_cast<View*>(view.get());
    EXPECT_NE(typed, nullptr) << text;
    if (typed) view.release();
    return std::unique_ptr<View>(typed);
  }
};

}  // namespace testsupport
