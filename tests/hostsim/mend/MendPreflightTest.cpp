// hostsim --preflight --fix: each file with hits mended into the folder, the preflight of the mended
// file finding only what was not mended; the originals untouched.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/hostsim/mend/MendFixture.h"
#include "tests/hostsim/preflight/PreflightRun.h"
#include "tests/support/JsonSchemaValidator.h"

namespace mendtest {
namespace {

namespace fs = std::filesystem;
using preflighttest::preflight;

// A cyan page with a white CMYK rectangle that vanishes on press (OPM 1) and white gray text that
// knocks out all the same, both set to overprint.
std::string twoHits(const std::string& name) {
  PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica");
  const int state = pdf.add(kOverprintState);
  pdf.addPage("1 0 0 0 k 0 0 200 200 re f /Op gs 0 0 0 0 k 20 20 60 40 re f BT /F1 24 Tf 1 g 100 100 Td (Total) Tj ET",
              "/Font << /F1 " + ref(font) + " >> /ExtGState << /Op " + ref(state) + " >>");
  return pdf.writeFile(name);
}

std::string clean(const std::string& name) {
  PdfWriter pdf;
  pdf.addPage("1 0 0 0 k 0 0 200 200 re f");
  return pdf.writeFile(name);
}

TEST(MendPreflight, FixMendsWhatVanishesOnPressFixAllEverythingAndACleanFileIsNotWritten) {
  const std::string folder = testsupport::scratchFolder("mend-preflight");
  ASSERT_FALSE(folder.empty());
  const std::string white = twoHits("mend-white.pdf");
  const std::string plain = clean("mend-clean.pdf");
  const std::string before = fileText(white);
  const std::string json = folder + "/report.json";

  preflighttest::Outcome run = preflight({"--fix", folder + "/fixed", "--json", json, white, plain});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("  mended hit 1 (fill) into " + folder + "/fixed/mend-white.pdf\n"), std::string::npos)
      << run.out;
  EXPECT_TRUE(fs::exists(folder + "/fixed/mend-white.pdf"));
  EXPECT_FALSE(fs::exists(folder + "/fixed/mend-clean.pdf"));
  EXPECT_EQ(fileText(white), before);
  std::ifstream in(json);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  const nlohmann::json schema = nlohmann::json::parse(schemaFile);
  testsupport::SchemaValidator validator(schema);
  EXPECT_EQ(validator.validate(report), std::vector<std::string>{});
  EXPECT_EQ(report["files"][0]["mend"], nlohmann::json::parse(R"({"hits": [{"hit": 1, "sides": ["fill"]}], "file": ")" +
                                                              folder + R"(/fixed/mend-white.pdf"})"));
  EXPECT_FALSE(report["files"][1].contains("mend"));

  // The mended file: the text that knocks out is still found, the rectangle no longer.
  run = preflight({"--json", json, folder + "/fixed/mend-white.pdf"});
  EXPECT_EQ(run.status, 1) << run.err;
  std::ifstream again(json);
  const nlohmann::json mended = nlohmann::json::parse(again, nullptr, false);
  ASSERT_EQ(mended["files"][0]["hits"].size(), 1u) << run.out;
  EXPECT_EQ(mended["files"][0]["hits"][0]["name"], "p1 text 1 \"Total\"");

  run = preflight({"--fix", folder + "/all", "--fix-all", white});
  EXPECT_NE(run.out.find("  mended hits 1 (fill), 2 (fill) into " + folder + "/all/mend-white.pdf\n"),
            std::string::npos)
      << run.out;
  run = preflight({folder + "/all/mend-white.pdf"});
  EXPECT_EQ(run.status, 0) << run.out;
  fs::remove_all(folder);
}

// The user's steps in the host: the plug-in selects the hit, the user turns its overprint off and
// saves; a value other than off or on is refused before anything runs.
TEST(MendCommand, TheUserTurnsOffTheSelectionsOverprintAndSavesWithAHostLineEach) {
  const std::string saved = testsupport::testOutputFolder("mend") + "/command.pdf";
  std::remove(saved.c_str());
  hostsim::CommandDefaults defaults;
  defaults.pluginPath = QEN_PLUGIN_FILE;
  std::ostringstream out, err;
  const int status = hostsim::runCommand(
      {"--document", std::string(QEN_SOURCE_DIR) + "/samples/white-overprint.pdf", "--menu",
       "Pelmora Plugins>Sorvella...", "--click", "All at once", "--press", "Enter", "--menu",
       "Object Utilities>Sorvella...", "--press", "Enter", "--overprint-fill", "off", "--save", saved},
      defaults, out, err);
  EXPECT_EQ(status, 0) << err.str();
  EXPECT_NE(out.str().find("host: \"p1 path 2\": fill overprint off\nhost: saved \"white-overprint\" as " + saved +
                           ": the overprint of 1 art changed in 1 content streams\n"),
            std::string::npos)
      << out.str();
  EXPECT_TRUE(fs::exists(saved));

  std::ostringstream badOut, badErr;
  EXPECT_NE(hostsim::runCommand({"--overprint-stroke", "none"}, defaults, badOut, badErr), 0);
  EXPECT_NE(badErr.str().find("--overprint-stroke is off or on, not \"none\""), std::string::npos) << badErr.str();
}

}  // namespace
}  // namespace mendtest
