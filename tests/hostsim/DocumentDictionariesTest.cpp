// The per-art dictionaries and unique ids of document files.
#include "hostsim/DocumentDictionaries.h"

#include <gtest/gtest.h>

#include <string>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/DictionarySuites.h"
#include "hostsim/suites/DocumentSuites.h"

namespace {

using Model = hostsim::DictionaryModel;

class DocumentDictionariesTest : public ::testing::Test {
 protected:
  hostsim::HostDocument* open(const std::string& layerArt) {
    return hostsim::openDocumentText(host, R"({"layers": [{"art": [)" + layerArt + "]}]}", "Untitled", &error);
  }
  Model& values() { return host.state<Model>(); }

  hostsim::Host host;
  std::string error;
};

TEST_F(DocumentDictionariesTest, DictionariesAndUniqueIdsReachTheModelAtTheCommit) {
  hostsim::HostDocument* document = open(R"(
      {"type": "path", "name": "first", "uid": "Star #1",
       "dictionary": {"flag": true, "count": -3, "ratio": 0.25, "label": "Grüße", "-hidden": 1,
                      "list": [1, "two", [3]], "nested": {"deep": false}, "next": {"uid": "2nd"}}},
      {"type": "path", "name": "second", "uid": "2nd"})");
  ASSERT_NE(document, nullptr) << error;
  hostsim::HostArt& first = *document->artwork.findArt("first");
  hostsim::HostArt& second = *document->artwork.findArt("second");
  const Model::Dictionary& dictionary = values().dictionaryOf(first);
  ASSERT_EQ(dictionary.items.size(), 8u);
  EXPECT_TRUE(dictionary.items.at("flag")->boolean);
  EXPECT_EQ(dictionary.items.at("count")->integer, -3);
  EXPECT_EQ(dictionary.items.at("ratio")->real, 0.25);
  EXPECT_EQ(dictionary.items.at("label")->text, "Grüße");
  EXPECT_EQ(dictionary.items.at("-hidden")->type, kHostIntegerEntry);
  const Model::Array& list = *dictionary.items.at("list")->array;
  ASSERT_EQ(list.items.size(), 3u);
  EXPECT_EQ(list.items[1]->text, "two");
  EXPECT_EQ(list.items[2]->array->items[0]->integer, 3);
  EXPECT_FALSE(dictionary.items.at("nested")->dictionary->items.at("deep")->boolean);
  // The reference names the art declared after it.
  EXPECT_EQ(dictionary.items.at("next")->reference->uid, values().uidOf(second, false));
  EXPECT_EQ(values().uidOf(first, false)->name, "Star #1");
  EXPECT_EQ(hostsim::escapedUIDName("Star #1"), "Star _x23_1");
  // Nothing is held by the plug-in.
  EXPECT_EQ(values().outstandingReferences(), 0);
}

TEST_F(DocumentDictionariesTest, AFaultyDictionaryOrUniqueIdIsRefusedWithItsPathAndLeavesNothing) {
  struct Case {
    const char* art;
    const char* error;  // the start of the message
  };
  const Case cases[] = {
      {R"({"uid": ""})", "layers[0].art[0].uid:"},
      {R"({"uid": 7})", "layers[0].art[0].uid:"},
      {R"({"uid": "a"}, {"uid": "a"})", "layers[0].art[1].uid:"},
      {R"({"dictionary": []})", "layers[0].art[0].dictionary:"},
      {R"({"dictionary": {"": 1}})", "layers[0].art[0].dictionary.:"},
      {R"({"dictionary": {"n": 4294967301}})", "layers[0].art[0].dictionary.n:"},
      {R"({"dictionary": {"r": 1e39}})", "layers[0].art[0].dictionary.r:"},
      {R"({"dictionary": {"x": null}})", "layers[0].art[0].dictionary.x:"},
      {R"({"dictionary": {"l": [1, null]}})", "layers[0].art[0].dictionary.l[1]:"},
      {R"({"dictionary": {"ref": {"uid": "missing"}}})", "layers[0].art[0].dictionary.ref.uid:"},
  };
  for (const Case& c : cases) {
    error.clear();
    EXPECT_EQ(open(c.art), nullptr) << c.art;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.art << " gave " << error;
  }
  EXPECT_TRUE(values().artUIDs.empty());
  EXPECT_TRUE(values().artDictionaries.empty());
}

}  // namespace
