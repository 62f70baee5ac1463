/*
 * Tests the shared Font objects that the framework globals keep in fontsByKey, one per host font
 * key. getShared and retainShared add a reference and release drops one; the key stays registered
 * until the last release. A font released after the globals were deleted must neither make new
 * globals nor remove the newer font registered for its key. Names are read through the host's
 * Unicode strings, cut to 4095 characters and empty when the host fails, with no string left
 * alive.
 */
#include "core/art/aipFont.h"

#include <gtest/gtest.h>

#include <string>

#include "core/host/FrameworkGlobals.h"
#include "core/host/Suite.h"
#include "hostsim/suites/FontSuites.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/ApplicationFixture.h"

using qen::aip::Font;

namespace {

class FontTest : public testsupport::ApplicationFixture {
 protected:
  // Simulated host font list; keyOf(i) is the key of the i-th font added.
  hostsim::FontState& fonts() { return host.state<hostsim::FontState>(); }
  qen::utils::Map<__AIFontKey*, Font*>& registry() { return qen::aip::frameworkGlobals().fontsByKey; }
};

TEST_F(FontTest, OneKeyHasOneSharedFontUntilItsLastRelease) {
  fonts().add("Arial");
  const HostFontKey key = fonts().keyOf(0);
  Font* first = Font::getShared(key);
  Font* second = Font::getShared(key);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->refCount(), 2);
  // retainShared hands back the same pointer with one more reference.
  EXPECT_EQ(Font::retainShared(first), first);
  EXPECT_EQ(first->refCount(), 3);
  first->release();
  first->release();
  // Two of the three references are gone; the entry stays until the count reaches zero.
  EXPECT_TRUE(registry().contains(key));
  second->release();
  EXPECT_FALSE(registry().contains(key));
}

TEST_F(FontTest, AFontThatOutlivesTheGlobalsGoesWithoutTouchingTheGlobalsOfToday) {
  fonts().add("Arial");
  fonts().add("Courier");
  Font* gone = Font::getShared(fonts().keyOf(0));
  Font* outliving = Font::getShared(fonts().keyOf(1));
  ASSERT_NE(gone, nullptr);
  ASSERT_NE(outliving, nullptr);
  // As the plug-in goes: the suites are given back, then the globals go.
  qen::aip::releaseAllSuites();
  qen::aip::deleteFrameworkGlobals();
  gone->release();
  // Releasing a font whose globals are gone must not make new globals as a side effect.
  EXPECT_EQ(qen::aip::existingFrameworkGlobals(), nullptr) << "made again by a release";
  // The globals made anew hold a font of their own for the key; the old font's last release leaves it.
  qen::aip::frameworkGlobals();
  Font* renewed = Font::getShared(fonts().keyOf(1));
  ASSERT_NE(renewed, nullptr);
  // The old font for key 1 is released after the new globals registered renewed for that key; the
  // entry must still point to renewed afterwards.
  outliving->release();
  Font* registered = nullptr;
  EXPECT_TRUE(registry().get(fonts().keyOf(1), registered));
  EXPECT_EQ(registered, renewed);
  renewed->release();
  EXPECT_TRUE(registry().isEmpty());
}

TEST_F(FontTest, NothingIsSharedForANullKey) {
  // A null key gives nullptr from both calls and adds no entry.
  EXPECT_EQ(Font::getShared(nullptr), nullptr);
  EXPECT_EQ(Font::retainShared(nullptr), nullptr);
  EXPECT_TRUE(registry().isEmpty());
}

TEST_F(FontTest, TheNameIsTheHostsUnicodeName) {
  fonts().add("Myriad Pro Condensed \xC3\xA9");
  fonts().add(std::string(5000, 'x'));
  Font* font = Font::getShared(fonts().keyOf(0));
  EXPECT_EQ(font->name(), "Myriad Pro Condensed \xC3\xA9");
  Font* longName = Font::getShared(fonts().keyOf(1));
  // The 5000-character host name comes back cut to 4095 characters.
  EXPECT_EQ(longName->name(), std::string(4095, 'x'));
  // Entry 48 failing makes a name already read once come back empty, so name() asks the host on
  // each call.
  host.failEntry(kHostSuiteName<AIFontSuite>, 48, hostFourCC("FAIL"));
  EXPECT_EQ(font->name(), "");
  font->release();
  longName->release();
  // No host Unicode string stays alive, so every string made for a name was released, on failure
  // too.
  EXPECT_EQ(host.state<hostsim::UnicodeStringState>().liveCount(), 0u);
}

}  // namespace
