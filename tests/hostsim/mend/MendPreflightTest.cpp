// hostsim --preflight --fix: each file with hits mended into the folder, the preflight of the mended
// file finding only what was not mended; the originals untouched.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

// A page where poppler reads "1-2" as two numbers, after a white set to overprint and a paint of a
// path with no segment: the mend changes the white's own operator, and the mended file has no hit.
TEST(MendPreflight, TheMendChangesTheHitsOwnOperator) {
  const std::string folder = testsupport::scratchFolder("mend-own");
  ASSERT_FALSE(folder.empty());
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  pdf.addPage("0.5 0 0 0 k 0 0 200 200 re f /GS0 gs 0 0 0 0 k 10 10 m f 20 20 50 50 re f 1-2 0 m 5 5 l S",
              "/ExtGState << /GS0 " + ref(state) + " >>");
  const std::string file = pdf.writeFile("mend-own.pdf");
  preflighttest::Outcome run = preflight({"--fix", folder, file});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find("  mended hit 1 (fill) into " + folder + "/mend-own.pdf\n"), std::string::npos) << run.out;
  run = preflight({folder + "/mend-own.pdf"});
  EXPECT_EQ(run.status, 0) << run.out;
  fs::remove_all(folder);
}

// A pixel of a PNG picture, 0xRRGGBB.
unsigned pixelOf(const std::string& png, int x, int y) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(png.c_str());
  unsigned rgb = 0xFFFFFFFF;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(surface) &&
      y < cairo_image_surface_get_height(surface)) {
    const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
    rgb = reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
  }
  cairo_surface_destroy(surface);
  return rgb;
}

bool near(unsigned rgb, unsigned expected) {
  for (int shift : {0, 8, 16})
    if (std::abs(int((rgb >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 20) return false;
  return true;
}

// With --pictures, each page the mend changed is drawn from the mended file, its mended objects
// outlined in green and numbered as their hits: on a light, a dark and a spot-coloured page the
// white that vanished on press now prints. A page whose only hit knocks out is not mended, nor drawn.
TEST(MendPreflight, PicturesShowEachMendedPageOfTheMendedFile) {
  const std::string folder = testsupport::scratchFolder("mend-pictures");
  ASSERT_FALSE(folder.empty());
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  const std::string resources = "/ExtGState << /Op " + ref(state) +
                                " >> /ColorSpace << /Gold [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain "
                                "[0 1] /C0 [0 0 0 0] /C1 [0 0.3 0.9 0.1] /N 1 >>] >>";
  // A light, a dark and a spot-coloured page with a white CMYK box that vanishes on press, and a
  // page whose white (gray) knocks out.
  const char* white = "/Op gs 0 0 0 0 k 20 20 60 40 re f";
  const std::pair<const char*, const char*> pages[] = {{"0 0 0.15 0 k", white},
                                                       {"0 0 0 1 k", white},
                                                       {"/Gold cs 1 scn", white},
                                                       {"0.5 0 0 0 k", "/Op gs 1 g 20 20 60 40 re f"}};
  for (const auto& [background, object] : pages)
    pdf.addPage(std::string(background) + " 0 0 200 200 re f " + object, resources);
  const std::string file = pdf.writeFile("mend-pictures.pdf");
  const std::string json = folder + "/report.json";
  const preflighttest::Outcome run = preflight(
      {"--fix", folder + "/fixed", "--pictures", folder + "/pictures", "--resolution", "72", "--json", json, file});
  EXPECT_EQ(run.status, 1) << run.err;
  std::vector<std::string> mended;
  for (int page = 1; page <= 3; ++page)
    mended.push_back(folder + "/pictures/mend-pictures-mended-p" + std::to_string(page) + ".png");
  const size_t listed = run.out.find("  mended pictures:");
  EXPECT_NE(listed, std::string::npos) << run.out;
  for (const std::string& picture : mended) EXPECT_NE(run.out.find(picture, listed), std::string::npos) << run.out;
  std::ifstream in(json);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  EXPECT_EQ(report["files"][0]["mend"]["pictures"], nlohmann::json(mended));
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  const nlohmann::json schema = nlohmann::json::parse(schemaFile);
  testsupport::SchemaValidator validator(schema);
  EXPECT_EQ(validator.validate(report), std::vector<std::string>{});
  EXPECT_FALSE(fs::exists(folder + "/pictures/mend-pictures-mended-p4.png"));

  // At 72 dpi the halves are 200 pixels wide, 12 apart, under a caption of 19; the white's box is
  // 20,140 to 80,180 in each.
  const int printed = 212, top = 19;
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const std::string before = folder + "/pictures/mend-pictures-p" + std::to_string(page) + ".png";
    EXPECT_FALSE(near(pixelOf(before, printed + 50, top + 160), 0xFFFFFF)) << "the white vanished on press";
    EXPECT_TRUE(near(pixelOf(mended[page - 1], printed + 50, top + 160), 0xFFFFFF)) << "the mended white prints";
    EXPECT_TRUE(near(pixelOf(mended[page - 1], 50, top + 160), 0xFFFFFF));
    for (const int half : {0, printed}) {
      bool green = false;
      for (int y = top + 130; y < top + 140; ++y)
        green = green || near(pixelOf(mended[page - 1], half + 50, y), 0x00E000);
      EXPECT_TRUE(green) << "the mended object's outline above it, half at " << half;
    }
  }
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
