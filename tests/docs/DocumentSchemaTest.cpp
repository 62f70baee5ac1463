// The document format's JSON Schema: every sample validates against it, and the validator of the
// subset of JSON Schema the schema uses refuses what it should.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/JsonSchemaValidator.h"

namespace {

using testsupport::SchemaValidator;

using nlohmann::json;

// Joins a path onto QEN_SOURCE_DIR, so the schema and the samples are read from the source tree
// wherever the test binary runs.
std::string repositoryFile(const std::string& relative) { return std::string(QEN_SOURCE_DIR) + "/" + relative; }

// Reads the whole file as text before parsing it; a file that cannot be opened gives empty text,
// which json::parse rejects by throwing, and that fails the test.
json readJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str());
}

json schema() { return readJson(repositoryFile("docs/document.schema.json")); }

TEST(DocumentSchema, EverySampleValidates) {
  const json rules = schema();
  SchemaValidator validator(rules);
  size_t samples = 0;
  for (const auto& entry : std::filesystem::directory_iterator(repositoryFile("samples"))) {
    // Files other than .json in the samples folder are skipped and are not counted.
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().filename().string());
    ++samples;
    // Comparing with an empty vector, rather than testing for emptiness, prints every fault of the
    // sample when it fails.
    EXPECT_EQ(validator.validate(readJson(entry.path().string())), std::vector<std::string>{});
  }
  // Requiring at least 8 samples makes a near-empty folder fail instead of passing with nothing
  // checked.
  EXPECT_GE(samples, 8u);
}

TEST(DocumentSchema, AValidatorKeepsASchemaItWasGivenAsATemporary) {
  // The schema is a temporary that dies at the end of this statement, so the validator must hold
  // its own copy for the later validate calls to work.
  SchemaValidator validator(schema());
  EXPECT_EQ(validator.validate(json::parse(R"({"scale": 1})")), std::vector<std::string>{});
  const std::vector<std::string> faults = validator.validate(json::parse(R"({"scale": 100})"));
  ASSERT_EQ(faults.size(), 1u);
  // rfind(prefix, 0) == 0 is a starts-with test, so the fault text may go on past the prefix.
  EXPECT_EQ(faults[0].rfind("$.scale: must be at most 64", 0), 0u) << faults[0];
}

TEST(DocumentSchema, FaultsOfTheFormatAreFound) {
  const json rules = schema();
  SchemaValidator validator(rules);
  // Each case pairs a document with the start of its first fault, whose location is a path such as
  // $.layers[0].art[0].fill.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"({"colorModel": "LAB"})", "$.colorModel: must be one of"},
      {R"({"scale": 100})", "$.scale: must be at most 64"},
      {R"({"layer": []})", "$.layer: is no member of this object"},
      {R"({"layers": [{"art": [{"fill": {"cmyk": [0, 0, 2, 0]}}]}]})",
       "$.layers[0].art[0].fill: matches none of the allowed forms"},
      {R"({"layers": [{"art": [{"fill": {"spot": "S", "cmyk": [0, 0, 0, 0], "tint": -0.5}}]}]})",
       "$.layers[0].art[0].fill: matches none"},
      {R"({"layers": [{"art": [{"children": [{"type": "circle"}]}]}]})",
       "$.layers[0].art[0].children[0].type: must be"},
      {R"({"layers": [{"art": [{"segments": [[0, 0, 0]]}]}]})", "$.layers[0].art[0].segments[0]: matches none"},
      {R"({"layers": [{"color": [1, 2]}]})", "$.layers[0].color: too few elements"},
      {R"({"gradients": [{"name": "G"}]})", "$.gradients[0]: lacks stops"},
      {R"({"artStyles": [{"name": ""}]})", "$.artStyles[0].name: too short"},
      {R"({"layers": [{"art": [{"uid": "u", "dictionary": {"n": 1e39}}]}]})",
       "$.layers[0].art[0].dictionary.n: matches none"},
      {R"({"views": [{"zoom": 1, "screenMode": 1.5}]})", "$.views[0].screenMode: must be of type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    const std::vector<std::string> faults = validator.validate(json::parse(c.first));
    // ASSERT rather than EXPECT, so faults[0] is never read from an empty vector.
    ASSERT_FALSE(faults.empty());
    EXPECT_EQ(faults[0].rfind(c.second, 0), 0u) << faults[0];
  }
  // Art keeps members the format does not name.
  EXPECT_TRUE(validator.validate(json::parse(R"({"layers": [{"art": [{"anchor": [72, 700]}]}]})")).empty());
}

TEST(DocumentSchema, TheValidatorRefusesKeywordsItDoesNotKnow) {
  // patternProperties is not in the validator's subset, so it must be reported as a fault at $,
  // even though the empty object given to it would otherwise pass.
  const json rules = json::parse(R"({"type": "object", "patternProperties": {}})");
  SchemaValidator validator(rules);
  EXPECT_EQ(validator.validate(json::object()),
            std::vector<std::string>{"$: the schema uses the unsupported keyword patternProperties"});
}

}  // namespace
