/*
 * Checks the core Art handle and its registry on the fixture artwork. There, "group" holds "inner"
 * and "compound", followed by the siblings "path" and "text". Every Art for one host art handle
 * shares a reference-counted record in artRegistry, whether it was made from an implementation
 * object, a host handle, navigation or a copy. The record and its lazily made parts go when the
 * last handle is released. Disposal, host errors and empty handles give neutral answers, and
 * counted host calls show which operations skip the host. The implementation iterator's stepping
 * and the art type code mapping are covered too.
 */
#include "core/art/Art.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/aipArt.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;
using qen::core::ArtIterator;

class ArtTest : public testsupport::ArtworkFixture {
 protected:
  // The names of the art a new handle answered, "" for none; the handle is deleted.
  std::string nameOf(Art* art) {
    // Takes ownership first, so the handle is deleted on every return path.
    std::unique_ptr<Art> owned(art);
    if (!owned) return "";
    const hostsim::HostArt* found = reinterpret_cast<const hostsim::HostArt*>(owned->hostHandle());
    // A handle without a host art reads as "?", which tells it apart from no handle at all.
    return found ? found->name : "?";
  }
  // Collects names from start through each following sibling, never into children. Each current()
  // answers a new handle, which nameOf deletes.
  std::vector<std::string> walk(const Art& start) {
    std::vector<std::string> names;
    for (ArtIterator it(start); !it.atEnd(); it.next()) {
      Art* current = nullptr;
      it.current(current);
      names.push_back(nameOf(current));
    }
    return names;
  }
};

TEST_F(ArtTest, HandlesOfOneHostArtShareOneRecordUntilTheLastGoes) {
  // This handle is made by the fixture; the next one is reached through compound, its parent and
  // that parent's first child. Both point at "inner", so they share one record with count 2.
  auto matched = std::make_unique<Art>(art("inner"));
  Art* parentOfCompound = nullptr;
  art("compound").parent(parentOfCompound);
  std::unique_ptr<Art> viaParent(parentOfCompound);
  Art* firstOfGroup = nullptr;
  viaParent->firstChild(firstOfGroup);
  std::unique_ptr<Art> viaNavigation(firstOfGroup);

  ASSERT_NE(viaNavigation, nullptr);
  EXPECT_EQ(viaNavigation->data, matched->data);
  EXPECT_TRUE(*viaNavigation == *matched);
  EXPECT_EQ(matched->data->count, 2);
  const HostArtHandle key = handle("inner");
  EXPECT_TRUE(artRegistry().contains(key));

  // Dropping one handle keeps the record, and the art stays readable through the other.
  matched.reset();
  EXPECT_EQ(viaNavigation->artType(), qen::core::PathArtType);
  EXPECT_TRUE(artRegistry().contains(key));
  viaNavigation.reset();
  EXPECT_FALSE(artRegistry().contains(key));
}

TEST_F(ArtTest, ManyHandlesComingAndGoingLeaveOneRecordPerLiveArtAndNoStaleEntries) {
  hostsim::HostArt& parent = model("group");
  std::vector<HostArtHandle> handles;
  for (int i = 0; i < 600; ++i)
    handles.push_back(hostsim::HostArtwork::handleOf(&artwork().addArt(kHostPathArt, parent)));
  // before counts the records the fixture already holds, so whatever lies above it belongs to the
  // new arts.
  const size_t before = artRegistry().size();
  // Handles made and dropped in an interleaved order, so that records are freed and their memory
  // reused for the records of other art while some stay alive.
  std::vector<std::unique_ptr<Art>> kept(handles.size());
  for (int round = 0; round < 3; ++round) {
    for (size_t i = 0; i < handles.size(); ++i) {
      // Worked: in round 0, (7i) % 3 is 0 for i = 0, 3, 6 and so on, and those handles are
      // dropped. Round 1 drops i % 3 == 2, and round 2 drops i % 3 == 1.
      if ((i * 7 + static_cast<size_t>(round)) % 3 == 0)
        kept[i].reset();
      else if (!kept[i])
        kept[i] = std::make_unique<Art>(handles[i]);
    }
    size_t live = 0;
    for (size_t i = 0; i < handles.size(); ++i) {
      // again adds one share: a dropped art gets a fresh record with count 1, while a kept art
      // shares kept[i]'s record with count 2.
      const Art again(handles[i]);
      ASSERT_EQ(again.hostHandle(), handles[i]);
      if (!kept[i]) {
        EXPECT_EQ(again.data->count, 1) << "a record of a dropped art was kept";
        continue;
      }
      ++live;
      EXPECT_EQ(again.data, kept[i]->data);
      EXPECT_EQ(again.data->count, 2);
    }
    // again is destroyed in each iteration, so only the kept handles add records.
    EXPECT_EQ(artRegistry().size(), before + live);
  }
  kept.clear();
  EXPECT_EQ(artRegistry().size(), before);
  for (HostArtHandle each : handles) EXPECT_FALSE(artRegistry().contains(each));
}

TEST_F(ArtTest, AnImplementationObjectForARegisteredArtIsDeletedUnlessItIsTheRecordsOwn) {
  const Art first = art("path");
  // makeArt finds "path" already registered, deletes the new implementation object, clears the
  // caller's pointer and hands back the existing record.
  auto* duplicate = new qen::aip::Art(handle("path"));
  const Art second = qen::core::makeArt(duplicate);
  EXPECT_EQ(duplicate, nullptr);
  EXPECT_EQ(second.data, first.data);

  // Passing the record's own object keeps that object, and the count rises to 3.
  qen::aip::Art* own = first.data->art;
  const Art third = qen::core::makeArt(own);
  EXPECT_EQ(own, first.data->art);
  EXPECT_EQ(first.data->count, 3);
}

TEST_F(ArtTest, AHandleFromAHostArtHandleSharesOrMakesTheRecord) {
  const Art fromImpl = art("text");
  const Art fromHandle(handle("text"));
  EXPECT_EQ(fromHandle.data, fromImpl.data);
  // A host handle with no record yet gets a new record keyed by that handle.
  const Art fresh(handle("inner"));
  ASSERT_FALSE(fresh.isEmpty());
  EXPECT_EQ(fresh.data->key, handle("inner"));
  EXPECT_NE(fresh.maskPart(), nullptr);
  // A null host handle gives an empty Art rather than a record.
  EXPECT_TRUE(Art(static_cast<HostArtHandle>(nullptr)).isEmpty());
}

TEST_F(ArtTest, ARecordMadeByNavigationIsSharedAndGoesOnceWithItsPartsWhenItsArtIsDisposedMidWalk) {
  Art* first = nullptr;
  art("group").firstChild(first);
  std::unique_ptr<Art> child(first);
  ASSERT_NE(child, nullptr);
  const HostArtHandle key = handle("inner");
  {
    const Art again(key);
    EXPECT_EQ(again.data, child->data);
    EXPECT_EQ(child->data->count, 2);
    EXPECT_NE(again.textArt(), nullptr);
    EXPECT_NE(again.pathPart(), nullptr);
  }
  // Leaving the scope drops the second share, and the record stays with count 1.
  EXPECT_EQ(child->data->count, 1);
  EXPECT_TRUE(artRegistry().contains(key));

  // The sibling is taken before disposal, because a disposed art answers no neighbours.
  Art* next = nullptr;
  child->nextSibling(next);
  std::unique_ptr<Art> sibling(next);
  // dispose removes the host art, but the handle keeps its key until it is released.
  ASSERT_TRUE(child->dispose());
  EXPECT_EQ(child->hostHandle(), key);
  child.reset();
  // Releasing the last handle takes the record out of the registry.
  EXPECT_FALSE(artRegistry().contains(key));
  EXPECT_EQ(nameOf(sibling.release()), "compound");
  // With "inner" gone, "compound" is the group's first child.
  art("group").firstChild(first);
  EXPECT_EQ(nameOf(first), "compound");
}

TEST_F(ArtTest, CopiesAndAssignmentShareTheRecord) {
  const Art path = art("path");
  Art copy(path);
  Art assigned;
  assigned = copy;
  assigned = *&assigned;  // self-assignment
  // path, copy and assigned make three shares, and the self-assignment left the count unchanged.
  EXPECT_EQ(path.data->count, 3);
  EXPECT_TRUE(assigned == path);
  assigned = art("text");
  // Reassigning to "text" gives one share of "path" back.
  EXPECT_EQ(path.data->count, 2);
  EXPECT_TRUE(assigned != path);
}

TEST_F(ArtTest, ADefaultHandleIsEmptyWithItsParts) {
  Art empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isValid());
  EXPECT_EQ(empty.artType(), 0);
  EXPECT_EQ(empty.hostHandle(), nullptr);
  // Even an empty handle answers part objects, and they are tied to its own record.
  EXPECT_NE(empty.pathPart(), nullptr);
  EXPECT_EQ(empty.pathPart()->data, empty.data);
  EXPECT_NE(empty.rasterPart(), nullptr);
  EXPECT_TRUE(empty == Art());
  EXPECT_FALSE(empty == art("path"));
  EXPECT_FALSE(empty.dispose());
  EXPECT_FALSE(empty.removeChildren());
  EXPECT_EQ(empty.childCount(), 0);
  Art* parent = &empty;
  empty.parent(parent);
  EXPECT_EQ(parent, nullptr);
  // matchingArt on an empty handle answers no art.
  EXPECT_TRUE(empty.matchingArt({qen::core::MatchArtSpec(-1, 0, 10)}).empty());
  // None of these calls reached the host's art suite.
  EXPECT_TRUE(artLog().calls.empty());
}

TEST_F(ArtTest, AfterDisposalEveryHandleAnswersNeutrallyWithoutAskingTheHost) {
  const Art first = art("path");
  const Art second = art("path");
  EXPECT_TRUE(art("path").isValid());
  const HostArtHandle key = handle("path");
  // Disposing through a temporary copy still marks the shared record, so second sees the art as
  // gone.
  ASSERT_TRUE(Art(first).dispose());
  EXPECT_EQ(artwork().art(key), nullptr);
  EXPECT_FALSE(Art(second).dispose());

  // From here on, no accessor of second may call the host. The call count is compared again at the
  // end.
  const size_t calls = artLog().calls.size();
  EXPECT_FALSE(second.isEmpty());
  EXPECT_EQ(second.artType(), 0);
  EXPECT_FALSE(second.isSelected());
  EXPECT_FALSE(second.isUnlocked());
  EXPECT_FALSE(second.isLocked());
  Art* next = nullptr;
  second.nextSibling(next);
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(Art(second).isValid());
  EXPECT_EQ(artLog().calls.size(), calls);
  EXPECT_EQ(second.hostHandle(), key);
  EXPECT_FALSE(first == second);  // an invalid object equals nothing
}

TEST_F(ArtTest, AnArtDisposedBehindTheFrameworksBackIsFoundInvalidOnce) {
  Art path = art("path");
  // The model removes the art directly, so the record learns of it only by asking the host.
  artwork().disposeArt(model("path"));
  EXPECT_FALSE(path.isValid());
  // The second isValid answers from the record, so the count of art suite entry 19 calls stays the
  // same.
  const int validCalls = artLog().count(19);
  EXPECT_FALSE(path.isValid());
  EXPECT_EQ(artLog().count(19), validCalls);
}

TEST_F(ArtTest, NavigationFollowsTheTreeAndAnswersNullAtItsEdges) {
  const Art group = art("group");
  Art* out = nullptr;
  group.firstChild(out);
  EXPECT_EQ(nameOf(out), "inner");
  group.lastChild(out);
  EXPECT_EQ(nameOf(out), "compound");
  art("compound").priorSibling(out);
  EXPECT_EQ(nameOf(out), "inner");
  art("compound").nextSibling(out);
  // Past the last child, and before the first, the out handle is null, which nameOf reads as "".
  EXPECT_EQ(nameOf(out), "");
  art("inner").priorSibling(out);
  EXPECT_EQ(nameOf(out), "");
  art("path").firstChild(out);
  EXPECT_EQ(out, nullptr);

  // The group's parent is the layer's group, and that group has no parent.
  group.parent(out);
  std::unique_ptr<Art> layerGroup(out);
  ASSERT_NE(layerGroup, nullptr);
  EXPECT_EQ(layerGroup->artType(), qen::core::GroupArtType);
  layerGroup->parent(out);
  EXPECT_EQ(out, nullptr);
}

TEST_F(ArtTest, AHostErrorInNavigationGivesNoArt) {
  // Failing art suite entry 9 makes parent answer null.
  host->failEntry(kHostSuiteName<AIArtSuite>, 9, 7);
  Art* parent = nullptr;
  art("inner").parent(parent);
  EXPECT_EQ(parent, nullptr);
}

TEST_F(ArtTest, ChildrenAreCountedAndWalkedInOrder) {
  EXPECT_EQ(art("path").childCount(), 0);
  EXPECT_EQ(art("group").childCount(), 2);
  EXPECT_EQ(art("compound").childCount(), 2);
  Art* first = nullptr;
  art("group").parent(first);
  std::unique_ptr<Art> layerGroup(first);
  layerGroup->firstChild(first);
  std::unique_ptr<Art> start(first);
  // walk follows siblings only, so the group's own children do not appear.
  EXPECT_EQ(walk(*start), (std::vector<std::string>{"group", "path", "text"}));
  EXPECT_EQ(walk(art("path")), (std::vector<std::string>{"path", "text"}));
}

TEST_F(ArtTest, AnIteratorOfAnEmptyHandleIsAtItsEnd) {
  ArtIterator it{Art()};
  EXPECT_TRUE(it.atEnd());
  // current starts as a sentinel, which shows that it is overwritten with null.
  Art sentinel;
  Art* current = &sentinel;
  it.current(current);
  EXPECT_EQ(current, nullptr);
  it.next();
  EXPECT_TRUE(it.atEnd());
}

TEST_F(ArtTest, TheImplementationWalkerStepsBothWays) {
  qen::aip::Art start(handle("path"));
  // next moves to "text", and two previous steps go back past "path" to "group". One more previous
  // step ends the walk, and it stays ended.
  qen::aip::ArtIterator walker = start.siblings();
  walker.next();
  ASSERT_FALSE(walker.atEnd());
  EXPECT_EQ(walker.current()->hostHandle(), handle("text"));
  walker.previous();
  walker.previous();
  EXPECT_EQ(walker.current()->hostHandle(), handle("group"));
  walker.previous();
  EXPECT_TRUE(walker.atEnd());
  walker.previous();
  EXPECT_TRUE(walker.atEnd());
}

// A walk makes no part objects: each is made when first asked for, then shared by every handle of
// the record.
TEST_F(ArtTest, PartsAreMadeOnFirstRequestAndSharedByEveryHandle) {
  const Art first = art("path");
  // Before any request, the record holds no part objects.
  EXPECT_EQ(first.data->maskPart, nullptr);
  EXPECT_EQ(first.data->textArt, nullptr);
  qen::core::ArtMaskPart* mask = first.maskPart();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->data, first.data);
  const Art second(handle("path"));
  EXPECT_EQ(second.maskPart(), mask);
  EXPECT_EQ(second.textArt(), first.textArt());
  // Asking for the mask and text parts does not make the path part.
  EXPECT_EQ(first.data->pathPart, nullptr);
}

// Neighbours are asked for when a step needs them, once each.
TEST_F(ArtTest, TheWalkerAsksForANeighbourOnlyWhenItSteps) {
  qen::aip::Art start(handle("group"));
  const size_t before = artLog().calls.size();
  // Creating the walker makes no host call and next makes one. Stepping back uses the neighbour
  // already known.
  qen::aip::ArtIterator walker = start.siblings();
  EXPECT_EQ(artLog().calls.size(), before);
  walker.next();
  EXPECT_EQ(artLog().calls.size(), before + 1);
  walker.previous();
  EXPECT_EQ(walker.current()->hostHandle(), handle("group"));
  EXPECT_EQ(artLog().calls.size(), before + 1);
}

TEST_F(ArtTest, RemoveChildrenEmptiesGroupsAndCompoundPathsOnly) {
  EXPECT_FALSE(art("path").removeChildren());
  EXPECT_FALSE(art("text").removeChildren());
  EXPECT_EQ(model("path").firstChild, nullptr);

  EXPECT_TRUE(art("compound").removeChildren());
  EXPECT_EQ(model("compound").firstChild, nullptr);
  EXPECT_EQ(artwork().findArt("c1"), nullptr);
  // Clearing an already empty compound still succeeds.
  EXPECT_TRUE(art("compound").removeChildren());  // now empty

  EXPECT_TRUE(art("group").removeChildren());
  EXPECT_EQ(model("group").firstChild, nullptr);
}

TEST_F(ArtTest, HostArtTypesMapToCodesOrZero) {
  const struct {
    int16_t host;
    int32_t code;
  } cases[] = {{1, 100},  {2, 110},  {3, 120},  {4, 0},    {5, 0},    {6, 0},    {7, 200}, {8, 0}, {9, 300},
               {10, 310}, {11, 320}, {12, 330}, {13, 340}, {14, 350}, {15, 360}, {16, 0},  {0, 0}};
  const Art path = art("path");
  for (const auto& c : cases) {
    // Worked from the table: host type 1 reads as 100 and 9 as 300, while 4, 5, 6, 8, 16 and 0
    // read as 0.
    model("path").type = c.host;
    EXPECT_EQ(path.artType(), c.code) << c.host;
  }
  // Failing art suite entry 6 also gives 0.
  host->failEntry(kHostSuiteName<AIArtSuite>, 6, 7);
  EXPECT_EQ(path.artType(), 0);
}

}  // namespace
