/*
 * Tests core::UID handles over the host's unique ids in the DictionaryFixture's simulated
 * document. Handles to one art share one holder with a count, and uidOf gives back the host's
 * extra reference at once. After each operation the framework globals' UID pool scope is at depth
 * 0 with no pool. Dictionaries and arrays store art through unique ids, and a closed document, a
 * disposed art or a failing host entry gives an empty answer rather than a failure.
 */
#include "core/art/UID.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/art/Art.h"
#include "core/art/Dictionary.h"
#include "core/host/FrameworkGlobals.h"
#include "hostsim/DocumentFile.h"
#include "tests/core/art/DictionaryFixture.h"

namespace {

using qen::core::Art;
using qen::core::UID;
using qen::core::ai::Array;
using qen::core::ai::Dictionary;

class UIDTest : public testsupport::DictionaryFixture {
 protected:
  // Counts the document log entries of kind 20; the nested-operations test expects exactly one
  // more of them per art() call.
  int documentQuestions() { return host->state<hostsim::DocumentLog>().count(20); }
};

TEST_F(UIDTest, AnArtHasOneUniqueIdSharedByItsHandles) {
  {
    UID first = uidOf("inner");
    UID second = uidOf("inner");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == second);
    // Two handles to the same art share one holder, whose count is 2.
    EXPECT_EQ(first.holder->count, 2);
    // The host's second reference went back at once.
    EXPECT_EQ(values().uidOf(model("inner"), false)->refs, 1);
    EXPECT_TRUE(first != uidOf("path"));
    // art() returns a new Art that the caller owns.
    std::unique_ptr<Art> art(first.art());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->hostHandle(), handle("inner"));
  }
  EXPECT_TRUE(balanced());
  EXPECT_EQ(qen::aip::frameworkGlobals().uidPoolDepth, 0);
  EXPECT_EQ(qen::aip::frameworkGlobals().uidPool, nullptr);
}

TEST_F(UIDTest, NamesReadBackThroughTheHostsEscapes) {
  const char* const names[] = {"Star!", "1st place", "a_b", "Grüße", "x:y z", "€ price © (c)", "_!", "#9"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    hostsim::HostArt& art = artwork().addArt(kHostPathArt, *artwork().layers[0]->group, name);
    values().uidOf(art, true, name);
    // uidForArt hands over a holder reference; it is released right after makeUID, and the name is
    // still read afterwards, so the UID keeps its own hold on the holder.
    qen::aip::UID* holder = qen::aip::uidForArt(hostsim::HostArtwork::handleOf(&art));
    const UID uid = qen::core::makeUID(holder);
    holder->release();
    EXPECT_EQ(uid.name(), name);
  }
  // A leading digit and the exclamation mark are both escaped: "1st!" becomes "_x31_st_x21_".
  EXPECT_EQ(hostsim::escapedUIDName("1st!"), "_x31_st_x21_");
}

TEST_F(UIDTest, WithoutADocumentEveryLookupIsEmpty) {
  UID kept = uidOf("inner");
  const HostArtHandle inner = handle("inner");
  // After the document closes, every lookup below returns null or an empty UID, including one made
  // from a holder that still exists.
  closeDocument();
  EXPECT_EQ(qen::aip::uidForArt(inner), nullptr);
  EXPECT_EQ(qen::aip::UID::getOrCreate(kept.hostUID()), nullptr);
  EXPECT_EQ(qen::aip::artForUID(kept.holder), nullptr);
  const UID made = qen::core::makeUID(kept.holder);
  EXPECT_TRUE(made.isEmpty());
  EXPECT_EQ(made.name(), "");
  EXPECT_EQ(made.art(), nullptr);
  // A host that answers "no document" without an error leaves the scope's depth alone.
  EXPECT_EQ(qen::aip::frameworkGlobals().uidPoolDepth, 0);
  // The last handle goes without giving the reference back to a host without a document.
  const int releases = host->state<hostsim::UIDLog>().count(1);
  kept = UID();
  EXPECT_EQ(host->state<hostsim::UIDLog>().count(1), releases);
  EXPECT_TRUE(qen::aip::frameworkGlobals().uidsByRef.isEmpty());
}

TEST_F(UIDTest, NestedOperationsAskForTheDocumentOnce) {
  // Asking for the art opens one pool scope, and the document is asked for once however many host
  // calls happen inside it.
  UID uid = uidOf("inner");
  const int before = documentQuestions();
  std::unique_ptr<Art> art(uid.art());
  EXPECT_NE(art, nullptr);
  EXPECT_EQ(documentQuestions(), before + 1);
  EXPECT_EQ(qen::aip::frameworkGlobals().uidPoolDepth, 0);
  EXPECT_EQ(qen::aip::frameworkGlobals().uidPool, nullptr);
}

TEST_F(UIDTest, DictionariesAndArraysNameArtThroughUniqueIds) {
  {
    Dictionary dictionary = dictionaryOf("path");
    Art inner = art("inner");
    ASSERT_TRUE(dictionary.setArt("target", inner));
    Art read;
    ASSERT_TRUE(dictionary.getArt("target", read));
    EXPECT_EQ(read.hostHandle(), handle("inner"));
    UID uid;
    ASSERT_TRUE(dictionary.getUID("target", uid));
    EXPECT_TRUE(uid == uidOf("inner"));
    ASSERT_TRUE(dictionary.setUID("other", uidOf("path")));
    UID other;
    EXPECT_TRUE(dictionary.getUID("other", other));
    EXPECT_TRUE(other == uidOf("path"));
    // An empty UID or an empty Art cannot be stored, so both setters return false.
    EXPECT_FALSE(dictionary.setUID("none", UID()));
    EXPECT_FALSE(dictionary.setArt("none", Art()));

    Array array = Array().duplicate();
    ASSERT_TRUE(array.setArt(0, inner));
    ASSERT_TRUE(array.setUID(1, uidOf("path")));
    Art element;
    ASSERT_TRUE(array.getArt(0, element));
    EXPECT_EQ(element.hostHandle(), handle("inner"));
    UID elementUID;
    ASSERT_TRUE(array.getUID(1, elementUID));
    EXPECT_TRUE(elementUID == uidOf("path"));
    bool flag = true;
    // The entry under "target" holds art, so reading it as a bool fails.
    EXPECT_FALSE(dictionary.getBool("target", flag));
  }
  EXPECT_TRUE(balanced());
}

TEST_F(UIDTest, AnArtDisposedOfIsNoLongerFound) {
  UID uid = uidOf("inner");
  const HostArtHandle inner = handle("inner");
  // Disposing of the art in the model leaves the UID handle alive but no longer resolving to any
  // art.
  artwork().disposeArt(model("inner"));
  EXPECT_EQ(uid.art(), nullptr);
  EXPECT_EQ(qen::aip::uidForArt(inner), nullptr);
}

TEST_F(UIDTest, ADocumentFilesDictionaryReadsThroughThePublicHandles) {
  std::string error;
  // The document text gives art "a" a unique-id name with non-ASCII characters, which
  // uidOf("a").name() below reads back unchanged.
  document = hostsim::openDocumentText(*host, R"({"layers": [{"art": [
      {"type": "path", "name": "a", "uid": "Gruß: 1€!", "dictionary": {"size": 12, "next": {"uid": "b"},
                                                                     "tags": ["x", {"-k": true}]}},
      {"type": "path", "name": "b", "uid": "b"}]}]})",
                                       "dictionaries", &error);
  ASSERT_NE(document, nullptr) << error;
  {
    Dictionary dictionary = dictionaryOf("a");
    int64_t size = 0;
    EXPECT_TRUE(dictionary.getInteger("size", size));
    EXPECT_EQ(size, 12);
    Art next;
    ASSERT_TRUE(dictionary.getArt("next", next));
    EXPECT_EQ(next.hostHandle(), handle("b"));
    Array tags;
    ASSERT_TRUE(dictionary.getArray("tags", tags));
    std::string tag;
    EXPECT_TRUE(tags.getString(0, tag));
    EXPECT_EQ(tag, "x");
    Dictionary inner;
    ASSERT_TRUE(tags.getDictionary(1, inner));
    bool hidden = false;
    EXPECT_FALSE(inner.getBool("-k", hidden));
    EXPECT_EQ(uidOf("a").name(), "Gruß: 1€!");
  }
  EXPECT_TRUE(balanced());
}

TEST_F(UIDTest, EachFailingHostEntryGivesAnEmptyAnswer) {
  struct Case {
    const char* suite;
    int entry;
    bool uidMade, named, artFound, stored, read;
  };
  // Each row makes one host entry fail with error 5 and states which later step still succeeds:
  // making the UID, naming it, finding its art, storing art under "after" and reading the "before"
  // entry stored while no entry failed.
  const Case cases[] = {
      {kHostSuiteName<AIUIDUtilsSuite>, 0, false, false, false, false, true},
      {kHostSuiteName<AIUIDUtilsSuite>, 4, true, true, false, true, false},
      {kHostSuiteName<AIUIDSuite>, 4, true, false, true, true, true},
      {kHostSuiteName<AIUIDSuite>, 6, true, true, false, false, false},
      {kHostSuiteName<AIUIDREFSuite>, 6, true, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.suite) + " " + std::to_string(c.entry));
    {
      Dictionary dictionary = dictionaryOf("path");
      ASSERT_TRUE(dictionary.setUID("before", uidOf("inner")));
      host->failEntry(c.suite, c.entry, 5);
      const UID uid = uidOf("inner");
      EXPECT_EQ(!uid.isEmpty(), c.uidMade);
      EXPECT_EQ(!uid.name().empty(), c.named);
      std::unique_ptr<Art> found(uid.art());
      EXPECT_EQ(found != nullptr, c.artFound);
      EXPECT_EQ(dictionary.setArt("after", art("inner")), c.stored);
      Art read;
      EXPECT_EQ(dictionary.getArt("before", read), c.read);
      // Failures are cleared inside the block so that the handles are destroyed against a working
      // host before the pool depth is checked.
      host->clearFailures();
    }
    EXPECT_EQ(qen::aip::frameworkGlobals().uidPoolDepth, 0);
  }
}

}  // namespace
