/*
 * Tests how MatchArtSpec criteria turn into host matching-art records, and the matchingArt queries
 * of the current document and of a single art, against a simulated host that logs each request.
 * The free tests check the pure translations: kind bits to host types, attribute bits to host
 * bits, and specs to one record per host type, with the wanted value set only for mode 10. The
 * fixture tests check result order, the number of host calls, shared records, host errors and the
 * neutral answers once no document is open.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/art/Art.h"
#include "core/art/ArtMatching.h"
#include "core/art/CurrentDocument.h"
#include "core/art/aipDocumentState.h"
#include "core/host/Illustrator.h"
#include "core/host/IllustratorApp.h"
#include "platform/host/SuiteList.h"
#include "tests/core/art/ArtworkFixture.h"

namespace {

using qen::core::Art;
using qen::core::MatchArtSpec;

// Lays out each record as a type, mask and wanted triple, so a whole request compares as one
// vector.
std::vector<int32_t> flatten(const std::vector<HostMatchingArtSpec>& records) {
  std::vector<int32_t> out;
  for (const HostMatchingArtSpec& record : records) out.insert(out.end(), {record.type, record.whichAttr, record.attr});
  return out;
}

TEST(MatchArtSpecTest, CriteriaBecomeOneHostRecordPerKind) {
  const struct {
    std::vector<MatchArtSpec> specs;
    std::vector<int32_t> records;  // type, mask, wanted
  } cases[] = {
      {{{-1, 0, 10}}, {-1, 0, 0}},
      {{{0x2, 0x1, 10}, {0x2, 0x1, 20}}, {2, 0x1, 0x1, 2, 0x1, 0}},
      {{{0x2, 0x4, 0}, {0x2, 0x4, 30}}, {2, 0x2, 0, 2, 0x2, 0}},
      {{{0x80 | 0x1, 0x8, 10}, {0x2, 0, 10}}, {1, 0x4, 0x4, 12, 0x4, 0x4, 2, 0, 0}},
      {{{0, 0x1, 10}}, {}},
      {{{0x800 | 0x1000, 0x1, 10}}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(flatten(qen::core::hostMatchSpecs(c.specs)), c.records);
}

TEST(MatchArtSpecTest, KindMasksListHostTypesInBitOrder) {
  // Each set bit gives one host type, lowest bit first; 0x7FF sets bits 0 to 10, so eleven types.
  EXPECT_EQ(qen::core::matchTypesToHost(0x7FF), (std::vector<int16_t>{1, 2, 3, 7, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_EQ(qen::core::matchTypesToHost(-1), (std::vector<int16_t>{-1}));
  // -1 alone stands for every type; -2 lacks bit 0, so it lists the ten types after host type 1
  // instead.
  EXPECT_EQ(qen::core::matchTypesToHost(-2), (std::vector<int16_t>{2, 3, 7, 9, 10, 11, 12, 13, 14, 15}));
  EXPECT_TRUE(qen::core::matchTypesToHost(0).empty());
}

TEST(MatchArtSpecTest, MatchAttributesTranslateTwentyBits) {
  const int32_t pairs[][2] = {{0x1, 0x1},         {0x2, 0x8},         {0x4, 0x2},        {0x8, 0x4},
                              {0x40, 0x1000},     {0x400, 0x40000},   {0x1000, 0x40},    {0x2000, 0x80},
                              {0x4000, 0x100},    {0x8000, 0x2000},   {0x10000, 0x4000}, {0x20000, 0x8000},
                              {0x40000, 0x20000}, {0x80000, 0x80000}, {0x100000, 0},     {0x5, 0x3}};
  // Each input bit maps to one host bit; 0x100000 has no host bit and gives 0, and combined bits
  // OR their mappings: 0x5 gives 0x1 | 0x2.
  for (const auto& pair : pairs) EXPECT_EQ(qen::core::matchAttributesToHost(pair[0]), pair[1]) << pair[0];
}

class MatchingArtTest : public testsupport::ArtworkFixture {
 protected:
  qen::core::CurrentDocument* current() { return qen::core::Illustrator::instance()->currentDocumentState(); }
  hostsim::MatchingArtState& matching() { return host->state<hostsim::MatchingArtState>(); }
  std::vector<std::string> names(const std::vector<std::shared_ptr<Art>>& arts) {
    std::vector<std::string> out;
    // Each result's host handle is read as a simulated HostArt to get its name.
    for (const auto& art : arts) out.push_back(reinterpret_cast<const hostsim::HostArt*>(art->hostHandle())->name);
    return out;
  }
};

TEST_F(MatchingArtTest, EveryArtComesBackInTheHostsOrderFromOneCall) {
  ASSERT_NE(current(), nullptr);
  const Art held = art("path");
  const std::vector<std::shared_ptr<Art>> all = current()->matchingArt({MatchArtSpec(-1, 0, 10)});
  EXPECT_EQ(names(all), (std::vector<std::string>{"group", "inner", "compound", "c1", "c2", "path", "text", "deep"}));
  ASSERT_EQ(matching().requests.size(), 1u);
  EXPECT_EQ(flatten(matching().requests[0]), (std::vector<int32_t>{-1, 0, 0}));
  // The host hands out a match array with each call; outstanding being empty shows that it was
  // returned.
  EXPECT_TRUE(matching().outstanding.empty());  // the match array went back
  EXPECT_EQ(all[5]->data, held.data);
  // "path" is all[5] and shares the held art's record, so two handles count it.
  EXPECT_EQ(held.data->count, 2);
}

TEST_F(MatchingArtTest, SelectedAndUnselectedPathsAreTwoRecordsOfOneCall) {
  art("compound").select();
  const auto selected = current()->matchingArt({MatchArtSpec(0x2, 0x1, 10)});
  // Selecting the compound path makes its two paths the selected ones.
  EXPECT_EQ(names(selected), (std::vector<std::string>{"c1", "c2"}));
  const auto unselected = current()->matchingArt({MatchArtSpec(0x2, 0x1, 20)});
  EXPECT_EQ(names(unselected), (std::vector<std::string>{"inner", "path", "deep"}));
  // Both specs go into one host request, so three queries make three requests.
  const auto both = current()->matchingArt({MatchArtSpec(0x2, 0x1, 10), MatchArtSpec(0x80, 0, 10)});
  EXPECT_EQ(names(both), (std::vector<std::string>{"c1", "c2", "text"}));
  EXPECT_EQ(matching().requests.size(), 3u);
}

TEST_F(MatchingArtTest, NoRecordMeansNoHostCall) {
  // Neither an empty spec list nor specs whose kinds map to no host type reach the host.
  EXPECT_TRUE(current()->matchingArt({}).empty());
  EXPECT_TRUE(current()->matchingArt({MatchArtSpec(0, 0, 10), MatchArtSpec(0x1000, 0, 10)}).empty());
  EXPECT_TRUE(matching().calls.empty());
}

TEST_F(MatchingArtTest, AHostErrorGivesNothing) {
  // Each query asks a different host entry: the document's fails with entry 1, the art's with
  // entry 6.
  host->failEntry(kHostSuiteName<AIMatchingArtSuite>, 1, 7);
  EXPECT_TRUE(current()->matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
  host->failEntry(kHostSuiteName<AIMatchingArtSuite>, 6, 7);
  EXPECT_TRUE(art("group").matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
}

TEST_F(MatchingArtTest, AnArtMatchesTheArtInsideIt) {
  // An art's query covers the art inside it, not the group itself.
  EXPECT_EQ(names(art("group").matchingArt({MatchArtSpec(0x2, 0, 10)})),
            (std::vector<std::string>{"inner", "c1", "c2"}));
  EXPECT_TRUE(art("path").matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
  EXPECT_TRUE(art("group").matchingArt({}).empty());
  Art gone = art("group");
  gone.dispose();
  EXPECT_TRUE(gone.matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
  // Only the group and path queries made requests; the empty spec list and the disposed art made
  // none.
  EXPECT_EQ(matching().requests.size(), 2u);
}

TEST_F(MatchingArtTest, TheColorModelIsACodeOrZero) {
  // Host models 0, 1 and 2 give codes 10, 20 and 30; any other value gives 0.
  const int16_t models[][2] = {{0, 10}, {1, 20}, {2, 30}, {3, 0}, {-1, 0}};
  for (const auto& model : models) {
    artwork().colorModel = model[0];
    EXPECT_EQ(current()->colorModel(), model[1]) << model[0];
  }
  artwork().colorModel = 2;
  host->failEntry(kHostSuiteName<AIDocumentSuite>, 30, 7);
  EXPECT_EQ(current()->colorModel(), 0);
}

TEST_F(MatchingArtTest, WithoutADocumentEverythingIsNeutral) {
  // The held state object outlives the document: after it closes, every query answers neutrally
  // without calling the host.
  qen::core::CurrentDocument* held = current();
  host->state<hostsim::DocumentListState>().close(*document);
  EXPECT_EQ(current(), nullptr);
  EXPECT_TRUE(held->matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
  EXPECT_EQ(held->colorModel(), 0);
  EXPECT_EQ(held->layerCount(), 0);
  qen::core::Layer* layer = nullptr;
  held->layer(0, layer);
  EXPECT_EQ(layer, nullptr);
  held->deselectAll();
  EXPECT_TRUE(matching().calls.empty());
}

TEST_F(MatchingArtTest, AnotherCurrentDocumentGetsItsOwnStateObject) {
  qen::aip::IllustratorApp* app = qen::aip::IllustratorApp::instance();
  qen::aip::DocumentState* first = app->currentDocument();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(first->currentLayer(), nullptr);
  hostsim::HostDocument& other = host->state<hostsim::DocumentListState>().open("other");
  // Each document gets its own state object, bound to that document's handle.
  qen::aip::DocumentState* second = app->currentDocument();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->documentHandle(), hostsim::DocumentListState::handleOf(&other));
  EXPECT_EQ(second->currentLayer(), nullptr);  // the new document has no layers
  EXPECT_TRUE(current()->matchingArt({MatchArtSpec(-1, 0, 10)}).empty());
}

}  // namespace
