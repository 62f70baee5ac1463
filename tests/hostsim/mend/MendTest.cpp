// Mending: the selected art's overprint turned off and the document saved back into its PDF, which
// then paints those objects knocking out and everything else as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/pdf/PdfOrigin.h"
#include "hostsim/preflight/Mend.h"
#include "hostsim/preflight/PreflightReport.h"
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

// The plain page's file changed as a file comes to the mend: with an incremental update that moves
// the white (the import reads the newest content), with object streams, encrypted with changes
// allowed, and encrypted with none allowed. Each call writes them into a folder of its own, as
// encryption makes other bytes each time and tests of other shards read them at once.
struct Originals {
  std::string updated, streams, encrypted, locked;
};

Originals originals() {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  pdf.addPage(kBackground + "/Op gs 0 0 0 0 k 20 20 40 40 re f", "/ExtGState << /Op " + ref(state) + " >>");
  const std::string folder = testsupport::scratchFolder("mend-originals");
  EXPECT_FALSE(folder.empty());
  const std::string plain = folder + "/mend-plain.pdf";
  const std::string bytes = pdf.bytes();
  std::ofstream(plain, std::ios::binary) << bytes;
  Originals out{folder + "/mend-updated.pdf", folder + "/mend-object-streams.pdf", folder + "/mend-encrypted.pdf",
                folder + "/mend-locked.pdf"};
  const std::string content = kBackground + "/Op gs 0 0 0 0 k 60 60 40 40 re f";
  std::smatch found;
  EXPECT_TRUE(std::regex_search(bytes, found, std::regex("/Contents (\\d+) 0 R")));
  std::ofstream(out.updated, std::ios::binary)
      << withUpdate(bytes, std::stoi(found[1].str()),
                    "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream");
  EXPECT_EQ(std::system(("qpdf --object-streams=generate '" + plain + "' '" + out.streams + "'").c_str()), 0);
  EXPECT_EQ(std::system(("qpdf --encrypt '' owner 256 -- '" + plain + "' '" + out.encrypted + "'").c_str()), 0);
  EXPECT_EQ(std::system(("qpdf --encrypt '' owner 256 --modify=none -- '" + plain + "' '" + out.locked + "'").c_str()),
            0);
  return out;
}

TEST_F(MendTest, IncrementalUpdatesObjectStreamsAndEncryptionAreKept) {
  const auto [updated, streams, encrypted, locked] = originals();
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

// Between the open and the save the file changes, or the import could not tell the art's painting
// operator for certain: the save writes nothing and names what it refuses (PATH: the file's path).
// Two texts last in the content each have an operator of their own and save.
TEST_F(MendTest, TheSaveRefusesArtNotFoundForCertainAndAFileThatChangedAfterItWasOpened) {
  const std::string white = "/Op gs 0 0 0 0 k 20 20 40 40 re f";
  const auto writeOver = [](const PdfWriter& pdf) {
    return [pdf](const std::string& path) {
      std::ofstream(path, std::ios::binary) << fileText(pdf.writeFile("mend-changed-new.pdf"));
    };
  };
  PdfWriter knocksOut;
  knocksOut.addPage(kBackground + white, "/ExtGState << /Op " + ref(knocksOut.add("<< /op false >>")) + " >>");
  struct Case {
    const char* what;
    PdfWriter file;
    std::string art;
    std::function<void(const std::string&)> change;
    std::string error;
  };
  const Case cases[] = {
      {"the same bytes written again", onePage(white), "p1 path 2", writeOver(onePage(white)), ""},
      {"the white moved", onePage(white), "p1 path 2", writeOver(onePage("/Op gs 0 0 0 0 k 60 60 40 40 re f")),
       "PATH changed after it was opened; only the file as it was read is saved into"},
      {"the overprint turned off", onePage(white), "p1 path 2", writeOver(knocksOut),
       "PATH changed after it was opened; only the file as it was read is saved into"},
      {"a content stream that reads otherwise", onePage(white), "p1 path 2",
       [this](const std::string&) { document->pdfOrigin->uses.at(0).digest ^= 1; },
       "\"p1 path 2\": its content stream does not read as it did when the file was opened"},
      {"two texts last in the content, each its own operator",
       withText("/Op gs 0 0 0 0 k BT /F1 24 Tf 20 20 Td (A) Tj (B) Tj"), "p1 text 1 \"A\"", nullptr, ""},
      {"an art whose operator the import could not tell", onePage(white), "p1 path 2",
       [this](const std::string&) { art("p1 path 2")->sourceUse = 0; },
       "\"p1 path 2\": the save cannot tell which operator of the file paints it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = c.file.writeFile("mend-changed.pdf");
    document = hostsim::openDocumentFile(host, path, &error);
    ASSERT_NE(document, nullptr) << error;
    ASSERT_NE(art(c.art), nullptr);
    art(c.art)->attributes |= kHostArtSelected;
    hostsim::setSelectedOverprint(host, *document, false, false);
    if (c.change) c.change(path);
    const std::string saved = testsupport::testOutputFolder("mend") + "/changed.pdf";
    std::remove(saved.c_str());
    error.clear();
    EXPECT_EQ(hostsim::savePdfDocument(host, *document, saved, &error), c.error.empty());
    EXPECT_EQ(error, std::regex_replace(c.error, std::regex("PATH"), path));
    EXPECT_EQ(std::ifstream(saved).good(), c.error.empty());
  }
}

// A written file is read back before it takes its name: one that still paints a hit with its
// overprint is an error and is removed, and a file that had the name keeps its bytes. Here the
// import's record of the hit's operator is made to name the background's.
TEST_F(MendTest, AWrittenFileThatStillOverprintsAHitIsRemovedBeforeItTakesTheNameOfAFile) {
  const std::string path = onePage("/Op gs 0 0 0 0 k 20 20 40 40 re f").writeFile("mend-read-back.pdf");
  struct Case {
    const char* name;
    const char* before;  // the bytes of a file of the mend's name there before; nullptr for none
  };
  const Case cases[] = {
      {"no file of its name", nullptr},
      {"a file of its name", "the user's own file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document = hostsim::openDocumentFile(host, path, &error);
    ASSERT_NE(document, nullptr) << error;
    HostArt* white = art("p1 path 2");
    ASSERT_NE(white, nullptr);
    white->attributes |= kHostArtSelected;
    white->sourceOperator = art("p1 path 1")->sourceOperator;
    hostsim::preflight::Hit hit;
    hit.number = 1;
    hit.paints.emplace_back();
    hit.paints.back().side = "fill";
    const std::string folder = testsupport::scratchFolder("mend-read-back");
    ASSERT_FALSE(folder.empty());
    const std::string saved = folder + "/read-back.pdf";
    if (c.before) std::ofstream(saved, std::ios::binary) << c.before;
    const hostsim::preflight::MendReport report =
        hostsim::preflight::mendHits(host, *document, {hit}, saved, false, hostsim::DocumentOpenOptions());
    EXPECT_EQ(report.error, "the written file still overprints the fill of hit 1; it was removed");
    EXPECT_EQ(report.file, "");
    EXPECT_FALSE(report.replaced);
    EXPECT_EQ(hostsim::preflight::mendText(report), "  not mended: " + report.error + "\n");
    if (c.before) {
      std::ifstream kept(saved, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.before);
    } else {
      EXPECT_FALSE(std::ifstream(saved).good());
    }
    // Nor is the temporary file left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()),
              c.before ? 1 : 0);
  }
}

// The mended file gets the permissions any new file of its folder gets: those the process's file mode
// mask leaves, or, in a folder with a default access control list, those the list gives.
TEST_F(MendTest, TheMendedFileGetsThePermissionsOfANewFileInItsFolder) {
  // A default list of owner read and write, group read, others nothing, as the system stores it: a
  // version, then each entry's tag, permissions and (unused) id, little-endian.
  const auto entry = [](uint16_t tag, uint16_t permissions) {
    const unsigned char bytes[] = {static_cast<unsigned char>(tag),
                                   static_cast<unsigned char>(tag >> 8),
                                   static_cast<unsigned char>(permissions),
                                   0,
                                   0xFF,
                                   0xFF,
                                   0xFF,
                                   0xFF};
    return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
  };
  const std::string ownerGroupOnly = std::string("\x02\0\0\0", 4) + entry(0x01, 6) + entry(0x04, 4) + entry(0x20, 0);
  struct Case {
    const char* name;
    mode_t mask;
    std::string defaultList;
  };
  const Case cases[] = {
      {"mask 022", 022, ""},
      {"mask 077", 077, ""},
      {"a default access control list", 022, ownerGroupOnly},
  };
  const std::string path = hardCases()[0].file().writeFile("mend-permissions.pdf");
  ASSERT_FALSE(mend(path, {"p1 path 2"}, true, false, "permissions").empty()) << error;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("mend-permissions");
    ASSERT_FALSE(folder.empty());
    if (!c.defaultList.empty()) {
      ASSERT_EQ(::setxattr(folder.c_str(), "system.posix_acl_default", c.defaultList.data(), c.defaultList.size(), 0),
                0)
          << std::strerror(errno);
    }
    const mode_t mask = ::umask(c.mask);
    const int made = ::open((folder + "/new").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const bool saved = hostsim::savePdfDocument(host, *document, folder + "/mended.pdf", &error);
    ::umask(mask);
    ASSERT_GE(made, 0);
    ::close(made);
    ASSERT_TRUE(saved) << error;
    struct stat expected {
    }, got{};
    ASSERT_EQ(::stat((folder + "/new").c_str(), &expected), 0);
    ASSERT_EQ(::stat((folder + "/mended.pdf").c_str(), &got), 0);
    EXPECT_EQ(got.st_mode & 07777, expected.st_mode & 07777);
    // Nothing else is left in the folder.
    size_t files = 0;
    for (const auto& each : std::filesystem::directory_iterator(folder)) files += each.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 2u);
    std::filesystem::remove_all(folder);
  }
}

// A box on a page, in pixels from the page's top left.
struct PixelBox {
  int page, x0, y0, x1, y1;
  bool holds(int p, int x, int y) const { return p == page && x >= x0 && x < x1 && y >= y0 && y < y1; }
};

constexpr int kPagePoints = 200;
constexpr int kResolution = 36;

// The art's box in its page's picture at kResolution, widened by two pixels (half a 4 point stroke
// and the rounding of its edges).
PixelBox pixelBox(const HostArt& art) {
  const HostRealRect& r = art.pageBounds;
  const double scale = kResolution / 72.0;
  const auto pixel = [scale](double points) { return static_cast<int>(std::floor(points * scale)); };
  return PixelBox{art.page, pixel(std::min(r.left, r.right)) - 2, pixel(kPagePoints - std::max(r.top, r.bottom)) - 2,
                  pixel(std::max(r.left, r.right)) + 3, pixel(kPagePoints - std::min(r.top, r.bottom)) + 3};
}

// A mended file with what the test compares: its original, the mended art's boxes and its pages.
struct Mended {
  std::string name, original, saved;
  std::vector<PixelBox> boxes;
  int pages = 0;
};

// Ghostscript's separations (tiffsep) of the files, one after another in one process.
testgs::Render separations(const std::vector<std::string>& files, int pages, testgs::Overprint mode) {
  testgs::RenderRequest request;
  request.path = files.front();
  request.morePaths.assign(files.begin() + 1, files.end());
  request.pageCount = pages;
  request.widthPoints = kPagePoints;
  request.heightPoints = kPagePoints;
  request.resolution = kResolution;
  request.overprint = mode;
  request.separations = true;
  request.processes = 1;
  request.workFolder = testsupport::scratchFolder("separations");
  return testgs::render(request);
}

// The separations of each original and its mended file, with overprint simulated and with it
// disabled: outside the mended boxes every plate of the mended file is the original's; inside them,
// with overprint simulated, each plate keeps the original's ink or has none (the white knocks out),
// and some ink below the white is gone; with overprint disabled, where the original's white painted
// already, nothing changed at all.
void expectSeparationsShowTheMends(const std::vector<Mended>& files) {
  std::vector<std::string> originals, saved;
  int pages = 0;
  for (const Mended& file : files) {
    originals.push_back(file.original);
    saved.push_back(file.saved);
    pages += file.pages;
  }
  const testgs::Overprint modes[] = {testgs::Overprint::Simulate, testgs::Overprint::Disable};
  std::vector<std::future<testgs::Render>> renders;
  for (const testgs::Overprint mode : modes)
    for (const std::vector<std::string>* list : {&originals, &saved})
      renders.push_back(
          std::async(std::launch::async, [list, pages, mode] { return separations(*list, pages, mode); }));
  for (size_t m = 0; m < 2; ++m) {
    SCOPED_TRACE(modes[m] == testgs::Overprint::Simulate ? "overprint simulated" : "overprint disabled");
    const testgs::Render before = renders[2 * m].get(), after = renders[2 * m + 1].get();
    ASSERT_EQ(before.error, "");
    ASSERT_EQ(after.error, "");
    ASSERT_EQ(before.pages.size(), static_cast<size_t>(pages));
    ASSERT_EQ(after.pages.size(), static_cast<size_t>(pages));
    size_t first = 0;  // the file's first page among all
    for (const Mended& file : files) {
      SCOPED_TRACE(file.name);
      // The pixels of each mended box whose ink below the white is gone.
      std::vector<int> knockedOut(file.boxes.size(), 0);
      for (int page = 1; page <= file.pages; ++page) {
        const testgs::Raster &was = before.pages[first + page - 1], &now = after.pages[first + page - 1];
        // Each plate of either render, none where a render has no such plate.
        const std::vector<uint8_t> none(static_cast<size_t>(was.width) * was.height, 0);
        std::map<std::string, std::pair<const std::vector<uint8_t>*, const std::vector<uint8_t>*>> plates;
        for (const testgs::Raster* raster : {&was, &now})
          for (const auto& plate : raster->plates) {
            const auto in = [&none, &plate](const testgs::Raster& r) {
              const auto found = r.plates.find(plate.first);
              return found == r.plates.end() ? &none : &found->second;
            };
            plates[plate.first] = {in(was), in(now)};
          }
        for (int y = 0; y < was.height; ++y) {
          for (int x = 0; x < was.width; ++x) {
            std::vector<size_t> in;
            for (size_t box = 0; box < file.boxes.size(); ++box)
              if (file.boxes[box].holds(page, x, y)) in.push_back(box);
            const bool inside = !in.empty();
            const size_t at = static_cast<size_t>(y) * was.width + x;
            bool inkBelow = false, noInk = true;
            for (const auto& [plate, inks] : plates) {
              const uint8_t a = (*inks.first)[at], b = (*inks.second)[at];
              inkBelow = inkBelow || a > 0;
              noInk = noInk && b == 0;
              // Inside a mended box with overprint simulated the white may have knocked out.
              if (b == a || (inside && m == 0 && b == 0)) continue;
              FAIL() << plate << " plate, page " << page << " (" << x << ", " << y << "): " << int(a) << " before, "
                     << int(b) << " now" << (inside ? ", inside a mended box" : "");
            }
            if (inkBelow && noInk)
              for (const size_t box : in) ++knockedOut[box];
          }
        }
      }
      for (size_t box = 0; m == 0 && box < knockedOut.size(); ++box)
        EXPECT_GT(knockedOut[box], 0) << "mended art " << box + 1 << " does not knock out";
      first += static_cast<size_t>(file.pages);
    }
  }
}

// Each hard case and each kind of original file: the separations show the mended objects knocking
// out and nothing else changed. Ghostscript 10.0's departures from ISO 32000 miss these files: it
// paints both parts of their B and text render mode 2 (one part white, the other coloured or white),
// their transparency group has no /CS, and their optional content is marked in the content.
TEST_F(MendTest, SeparationsShowTheMendedObjectKnockingOutAndNothingElseChanged) {
  ASSERT_FALSE(testgs::program().empty()) << "Ghostscript (gs) is not installed; scripts/setup installs it";
  struct Proof {
    std::string name, file;
    std::vector<std::string> arts;
    bool fill, stroke;
  };
  std::vector<Proof> proofs;
  for (const HardCase& c : hardCases())
    proofs.push_back(
        {c.name, c.file().writeFile(std::string("mend-proof-") + c.name + ".pdf"), c.arts, c.fill, c.stroke});
  const auto [updated, streams, encrypted, locked] = originals();
  for (const auto& [name, file] :
       {std::pair<std::string, std::string>{"updated", updated}, {"object streams", streams}, {"encrypted", encrypted}})
    proofs.push_back({name, file, {"p1 path 2"}, true, false});
  std::vector<Mended> files;
  for (const Proof& proof : proofs) {
    SCOPED_TRACE(proof.name);
    Mended file{
        proof.name, proof.file, mend(proof.file, proof.arts, proof.fill, proof.stroke, proof.name + " proof"), {}, 0};
    ASSERT_FALSE(file.saved.empty()) << error;
    for (const std::string& each : proof.arts) file.boxes.push_back(pixelBox(*art(each)));
    file.pages = static_cast<int>(document->artboards.size());
    files.push_back(file);
  }
  expectSeparationsShowTheMends(files);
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
