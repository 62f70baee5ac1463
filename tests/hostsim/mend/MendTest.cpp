// Mending: the selected art's overprint turned off and the document saved back into its PDF, which
// then paints those objects knocking out and everything else as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/hostsim/mend/MendFixture.h"
#include "tests/support/Ghostscript.h"

namespace mendtest {
namespace {

class MendTest : public MendFixture {};

// A cyan background, and white on top of it set to overprint.
const std::string kBackground = "0.5 0 0 0 k 0 0 200 200 re f\n";

struct HardCase {
  const char* name;
  std::function<PdfWriter()> file;
  std::vector<std::string> arts;
  bool fill;
  bool stroke;
};

PdfWriter onePage(const std::string& content, const std::string& resources = std::string()) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  pdf.addPage(kBackground + content, "/ExtGState << /Op " + ref(state) + " >> " + resources);
  return pdf;
}

PdfWriter withText(const std::string& text) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  const int font = pdf.addStandardFont("Helvetica");
  pdf.addPage(kBackground + text, "/ExtGState << /Op " + ref(state) + " >> /Font << /F1 " + ref(font) + " >>");
  return pdf;
}

// A form painting white set to overprint, drawn by pages of these contents.
PdfWriter withForm(const std::vector<std::string>& pages, const std::string& formEntries = std::string()) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  const int form = pdf.addForm("[0 0 200 200]", "/Op gs 0 0 0 0 k 20 20 40 40 re f",
                               "/ExtGState << /Op " + ref(state) + " >>", formEntries);
  for (const std::string& page : pages) pdf.addPage(kBackground + page, "/XObject << /Fm0 " + ref(form) + " >>");
  return pdf;
}

const std::vector<HardCase>& hardCases() {
  static const std::vector<HardCase> cases = {
      {"path",
       [] { return onePage("/Op gs 0 0 0 0 k 20 20 40 40 re f 0 0 0 0 k 100 100 40 40 re f"); },
       {"p1 path 2"},
       true,
       false},
      {"form on two pages, one use mended",
       [] {
         return withForm({"/Fm0 Do", "/Fm0 Do"});
       },
       {"p1 path 2"},
       true,
       false},
      {"form drawn twice on a page, one use mended",
       [] { return withForm({"/Fm0 Do q 1 0 0 1 100 100 cm /Fm0 Do Q"}); },
       {"p1 path 3"},
       true,
       false},
      {"TJ array and the second of two runs",
       [] { return withText("/Op gs 0 0 0 0 k BT /F1 24 Tf 20 20 Td (X) Tj [(A) -20 (B)] TJ (C) Tj ET"); },
       {"p1 text 2 \"AB\"", "p1 text 3 \"C\""},
       true,
       false},
      {"text render mode 2, fill only",
       [] { return withText("/Op gs 0 0 0 0 k 0 1 0 0 K 2 Tr BT /F1 24 Tf 20 20 Td (W) Tj ET"); },
       {"p1 text 1 \"W\""},
       true,
       false},
      {"B with white fill and coloured stroke, fill only",
       [] { return onePage("/Op gs 0 0 0 0 k 0 1 0 0 K 4 w 20 20 40 40 re B"); },
       {"p1 path 2"},
       true,
       false},
      {"stroke only, the fill overprint kept",
       [] { return onePage("/Op gs 0 0 0 0 k 0 0 0 0 K 4 w 20 20 40 40 re B"); },
       {"p1 path 2"},
       false,
       true},
      {"transparency group",
       [] { return withForm({"/Fm0 Do"}, "/Group << /S /Transparency /I true >>"); },
       {"p1 path 2"},
       true,
       false},
      {"optional content",
       [] {
         PdfWriter pdf;
         const int state = pdf.add(kOverprintState);
         const int layer = pdf.add("<< /Type /OCG /Name (Notes) >>");
         pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(layer) + "] /D << /Order [" + ref(layer) + "] >> >>");
         pdf.addPage(kBackground + "/OC /L1 BDC /Op gs 0 0 0 0 k 20 20 40 40 re f EMC",
                     "/ExtGState << /Op " + ref(state) + " >> /Properties << /L1 " + ref(layer) + " >>");
         return pdf;
       },
       {"p1 path 2"},
       true,
       false},
      {"a clip set with the path, and a path across q and Q",
       [] { return onePage("q /Op gs 0 0 0 0 k 20 20 40 40 re W f Q 0 0 0 0 k 0 0 m 50 0 l 50 50 l h f"); },
       {"p1 path 2"},
       true,
       false},
  };
  return cases;
}

TEST_F(MendTest, HardCasesKnockOutTheMendedArtAndLeaveTheRestOverprinting) {
  for (const HardCase& c : hardCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = c.file().writeFile(std::string("mend-") + c.name + ".pdf");
    const std::string saved = mend(path, c.arts, c.fill, c.stroke, c.name);
    ASSERT_FALSE(saved.empty()) << error;
    EXPECT_EQ(result.changedArt, static_cast<int>(c.arts.size()));
    // The file's own gs operators (and those of the forms copied), and two for each mended art.
    EXPECT_GE(statesSetInPlace(saved), statesSetInPlace(path) + 2 * result.changedArt);
    expectOnlyMendedChanged(saved, c.arts, c.fill, c.stroke);
    EXPECT_NE(commandOutput("qpdf --check '" + saved + "' 2>&1").find("No syntax or stream encoding errors"),
              std::string::npos);
  }
}

TEST_F(MendTest, TheUserStepPrintsALinePerArtAndTheSaveCopiesOnlyTheMendedUseOfAForm) {
  const HardCase& form = hardCases()[1];
  const std::string path = form.file().writeFile("mend-lines.pdf");
  ASSERT_FALSE(mend(path, form.arts, true, true, "lines").empty()) << error;
  EXPECT_EQ(lines, (std::vector<std::string>{"\"p1 path 2\": fill overprint off",
                                             "overprint stroke off: no selected art changed"}));
  EXPECT_EQ(result.copiedForms, 1);
  EXPECT_EQ(result.changedStreams, 2);  // the form's copy and the page that draws it
}

TEST_F(MendTest, IncrementalUpdatesObjectStreamsAndEncryptionAreKept) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  const int page =
      pdf.addPage(kBackground + "/Op gs 0 0 0 0 k 20 20 40 40 re f", "/ExtGState << /Op " + ref(state) + " >>");
  (void)page;
  const std::string plain = pdf.writeFile("mend-plain.pdf");
  // The update replaces the page's content: the import reads the newest.
  const std::string updated = testsupport::testOutputFolder("pdf") + "/mend-updated.pdf";
  {
    const std::string bytes = fileText(plain);
    const std::string content = kBackground + "/Op gs 0 0 0 0 k 60 60 40 40 re f";
    std::smatch found;
    ASSERT_TRUE(std::regex_search(bytes, found, std::regex("/Contents (\\d+) 0 R")));
    std::ofstream(updated, std::ios::binary)
        << withUpdate(bytes, std::stoi(found[1].str()),
                      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  }
  const std::string folder = testsupport::testOutputFolder("pdf");
  const std::string streams = folder + "/mend-object-streams.pdf";
  const std::string encrypted = folder + "/mend-encrypted.pdf";
  const std::string locked = folder + "/mend-locked.pdf";
  ASSERT_EQ(std::system(("qpdf --object-streams=generate '" + plain + "' '" + streams + "'").c_str()), 0);
  ASSERT_EQ(std::system(("qpdf --encrypt '' owner 256 -- '" + plain + "' '" + encrypted + "'").c_str()), 0);
  ASSERT_EQ(std::system(("qpdf --encrypt '' owner 256 --modify=none -- '" + plain + "' '" + locked + "'").c_str()), 0);

  std::string saved = mend(updated, {"p1 path 2"}, true, false, "updated");
  ASSERT_FALSE(saved.empty()) << error;
  EXPECT_DOUBLE_EQ(art("p1 path 2")->pageBounds.left, 60);
  expectOnlyMendedChanged(saved, {"p1 path 2"}, true, false);

  saved = mend(streams, {"p1 path 2"}, true, false, "object-streams");
  ASSERT_FALSE(saved.empty()) << error;
  expectOnlyMendedChanged(saved, {"p1 path 2"}, true, false);
  EXPECT_NE(fileText(saved).find("/ObjStm"), std::string::npos);

  saved = mend(encrypted, {"p1 path 2"}, true, false, "encrypted");
  ASSERT_FALSE(saved.empty()) << error;
  expectOnlyMendedChanged(saved, {"p1 path 2"}, true, false);
  EXPECT_NE(commandOutput("qpdf --show-encryption '" + saved + "'").find("R = 6"), std::string::npos);

  EXPECT_TRUE(mend(locked, {"p1 path 2"}, true, false, "locked").empty());
  EXPECT_EQ(error, "the file is encrypted and its permissions do not allow changes");
  EXPECT_FALSE(std::ifstream(testsupport::testOutputFolder("mend") + "/locked.pdf").good());
}

TEST_F(MendTest, ADocumentNotFromAPdfOrTheOriginalItselfIsRefusedAndNothingIsWritten) {
  document = hostsim::openDocumentText(host, "{\"name\": \"plain\", \"layers\": []}", "plain", &error);
  ASSERT_NE(document, nullptr) << error;
  const std::string target = testsupport::testOutputFolder("mend") + "/not-pdf.pdf";
  std::remove(target.c_str());
  EXPECT_FALSE(hostsim::savePdfDocument(host, *document, target, &error));
  EXPECT_EQ(error, "the document \"plain\" was not opened from a PDF, and only such a document is saved as PDF");
  EXPECT_FALSE(std::ifstream(target).good());

  const std::string path = hardCases()[0].file().writeFile("mend-original.pdf");
  const std::string before = fileText(path);
  document = hostsim::openDocumentFile(host, path, &error);
  ASSERT_NE(document, nullptr) << error;
  EXPECT_FALSE(hostsim::savePdfDocument(host, *document, path, &error));
  EXPECT_EQ(error, path + " is the file the document was opened from");
  EXPECT_EQ(fileText(path), before);
}

// Ghostscript's separations: the mended white knocks out inside its box, and everything else prints
// as before, with overprint simulated and with it disabled.
TEST_F(MendTest, SeparationsShowTheMendedObjectKnockingOutAndNothingElseChanged) {
  if (testgs::program().empty()) GTEST_SKIP() << "Ghostscript is not installed";
  const HardCase& c = hardCases()[0];
  const std::string path = c.file().writeFile("mend-separations.pdf");
  const std::string saved = mend(path, c.arts, true, false, "separations");
  ASSERT_FALSE(saved.empty()) << error;
  for (const testgs::Overprint mode : {testgs::Overprint::Simulate, testgs::Overprint::Disable}) {
    const auto rendered = [&](const std::string& file, const std::string& name) {
      testgs::RenderRequest request;
      request.path = file;
      request.pageCount = 1;
      request.widthPoints = 200;
      request.heightPoints = 200;
      request.overprint = mode;
      request.processes = 1;
      request.workFolder = testsupport::scratchFolder(name);
      testgs::Render render = testgs::render(request);
      EXPECT_EQ(render.error, "");
      return render.pages.empty() ? testgs::Raster() : render.pages[0];
    };
    const testgs::Raster before = rendered(path, "before");
    const testgs::Raster after = rendered(saved, "after");
    ASSERT_EQ(before.cmyk.size(), after.cmyk.size());
    ASSERT_EQ(before.width, 100);
    // The mended box, 20 to 60 points (10 to 30 pixels at 36 dpi) up from the bottom left.
    const int x0 = 10, x1 = 30, y0 = 100 - 30, y1 = 100 - 10;
    for (int y = 0; y < before.height; ++y) {
      for (int x = 0; x < before.width; ++x) {
        const size_t at = (static_cast<size_t>(y) * before.width + x) * 4;
        const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
        const bool edge = x >= x0 - 1 && x <= x1 && y >= y0 - 1 && y <= y1;
        if (inside && mode == testgs::Overprint::Simulate) {
          ASSERT_EQ(before.cmyk[at], before.cmyk[0]) << "the white vanished on press before (" << x << ", " << y << ")";
          for (int plate = 0; plate < 4; ++plate)
            ASSERT_EQ(after.cmyk[at + plate], 0) << "knocks out now (" << x << ", " << y << ")";
        } else if (!edge) {
          for (int plate = 0; plate < 4; ++plate)
            ASSERT_EQ(after.cmyk[at + plate], before.cmyk[at + plate]) << "(" << x << ", " << y << ")";
        }
      }
    }
  }
  // The text, pages, fonts and output intent of a mended file with text are the file's.
  const HardCase& text = hardCases()[3];
  const std::string withFonts = text.file().writeFile("mend-text.pdf");
  const std::string mended = mend(withFonts, text.arts, true, false, "text");
  ASSERT_FALSE(mended.empty()) << error;
  for (const char* tool : {"pdftotext -q '%s' -", "pdffonts '%s' | cut -c1-80", "pdfinfo '%s' | grep Pages:"}) {
    const auto shown = [&](const std::string& file) {
      char command[1024];
      std::snprintf(command, sizeof command, tool, file.c_str());
      return commandOutput(command);
    };
    EXPECT_NE(shown(withFonts), "") << tool;
    EXPECT_EQ(shown(mended), shown(withFonts)) << tool;
  }
}

}  // namespace
}  // namespace mendtest
