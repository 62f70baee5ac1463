// hostsim --preflight --fix: each file with hits mended into the folder, the preflight of the mended
// file finding only what was not mended; the originals untouched, no file written over one checked;
// a mend not written said and counted; nothing left behind by a check stopped or killed.
#include <cairo.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/PluginScan.h"
#include "tests/hostsim/CommandRun.h"
#include "tests/hostsim/mend/MendFixture.h"
#include "tests/hostsim/pdf/PdfFilters.h"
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

// Every regular file under `folder` with its bytes, by its path there.
std::map<std::string, std::string> filesUnder(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[fs::relative(entry.path(), folder).string()] = fileText(entry.path().string());
  return files;
}

// No mend is written over a file given or found (by device and inode): a fix folder whose files are
// checked, or one inside it, is refused before any file is checked; a mend takes a name no file
// checked has, and says so when it takes the place of a file there before. Every file but those
// written stays as it was.
TEST(MendPreflight, NoMendIsWrittenOverAFileGivenOrFound) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string says;                  // in the output or the error output
    std::vector<std::string> written;  // the files made or replaced
  };
  const Case cases[] = {
      {"the folder checked",
       {"--fix", "in", "in"},
       2,
       "hostsim: --fix: in is the folder in, whose files are checked: mend into a folder outside it\n",
       {}},
      {"a folder inside it",
       {"--fix", "in/sub/fixed", "in"},
       2,
       "hostsim: --fix: in/sub/fixed is inside the folder in, whose files are checked: mend into a folder outside "
       "it\n",
       {}},
      {"a file checked in the fix folder",
       {"--fix", "out", "other/x.pdf", "out/x.pdf"},
       1,
       "other/x.pdf: 2 hits",
       {"out/x-2.pdf", "out/x-3.pdf"}},
      {"a file of that name there before",
       {"--fix", "old", "in/x.pdf"},
       1,
       "  mended hit 1 (fill) into old/x.pdf, in place of the file of that name\n",
       {"old/x.pdf"}},
  };
  const std::string pdf = twoHits("mend-no-overwrite.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("mend-no-overwrite");
    ASSERT_FALSE(folder.empty());
    for (const char* each : {"in/sub", "other", "out", "old"}) fs::create_directories(folder + "/" + each);
    for (const char* each : {"in/x.pdf", "in/sub/x.pdf", "other/x.pdf", "out/x.pdf"})
      fs::copy_file(pdf, folder + "/" + each);
    std::ofstream(folder + "/old/x.pdf") << "a file of the user's";
    const std::map<std::string, std::string> before = filesUnder(folder);
    {
      const preflighttest::InFolder in(folder);
      const preflighttest::Outcome run = preflight(c.args);
      EXPECT_EQ(run.status, c.status) << run.out << run.err;
      EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
      for (const std::string& written : c.written)
        EXPECT_NE(run.out.find(" into " + written), std::string::npos) << run.out;
    }
    const std::map<std::string, std::string> after = filesUnder(folder);
    for (const auto& [path, bytes] : after) {
      const bool written = std::find(c.written.begin(), c.written.end(), path) != c.written.end();
      if (written)
        EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u) << path;
      else if (before.count(path))
        EXPECT_EQ(bytes, before.at(path)) << path << " changed";
      else
        ADD_FAILURE() << path << " was written";
    }
    for (const auto& [path, bytes] : before) EXPECT_TRUE(after.count(path)) << path << " is gone";
    EXPECT_FALSE(fs::exists(folder + "/in/sub/fixed"));
    fs::remove_all(folder);
  }
}

// Two pages with a white CMYK rectangle that vanishes on press each.
std::string twoPagesWithHits(const std::string& name) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  for (int page = 0; page < 2; ++page)
    pdf.addPage("1 0 0 0 k 0 0 200 200 re f /Op gs 0 0 0 0 k 20 20 60 40 re f",
                "/ExtGState << /Op " + ref(state) + " >>");
  return pdf.writeFile(name);
}

// A file with hits whose mend is not written says why, and the run ends with status 2 (not every
// file mended), as its JSON report says too.
TEST(MendPreflight, AMendNotWrittenSaysWhyAndTheRunEndsWithStatus2) {
  struct Case {
    const char* name;
    std::string fix;
    int pagesPerPart;
    std::string says;  // in the output or the error output
  };
  const Case cases[] = {
      // A folder of the system's that nobody writes into, not even the superuser.
      {"a folder nobody may write into", "/proc/self", 1000, "hostsim: --fix: cannot write into /proc/self: "},
      {"a folder where the mended file goes", "fixed", 1000,
       "  not mended: cannot write fixed/x.pdf: Is a directory\n"},
      {"a file checked in parts", "fixed", 1,
       "  not mended: a file checked in parts (more pages than the host's artboards) is not mended: a part's save "
       "would lose the others\n"},
  };
  const std::string pdf = twoPagesWithHits("mend-not-written.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("mend-not-written");
    ASSERT_FALSE(folder.empty());
    fs::copy_file(pdf, folder + "/x.pdf");
    fs::create_directories(folder + "/fixed/x.pdf");
    const preflighttest::InFolder in(folder);
    const int pagesPerPart = c.pagesPerPart;
    const preflighttest::ScopedChildHook parts(
        [pagesPerPart](hostsim::preflight::PluginScanSettings& check) { check.pagesPerPart = pagesPerPart; });
    const preflighttest::Outcome run = preflight({"--fix", c.fix, "--json", "report.json", "x.pdf"});
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << run.out << run.err;
    EXPECT_EQ(run.out.find("mended: nothing"), std::string::npos) << run.out;
    std::ifstream json("report.json");
    const nlohmann::json report = nlohmann::json::parse(json, nullptr, false);
    // With the folder refused, no report is written.
    if (report.is_object()) {
      EXPECT_EQ(report["summary"]["exitStatus"], 2);
    }
    EXPECT_TRUE(fs::is_empty(folder + "/fixed/x.pdf"));
    fs::remove_all(folder);
  }
}

// The preflight's JSON report, checked against the schema.
nlohmann::json validReport(const std::string& path) {
  std::ifstream in(path);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  testsupport::SchemaValidator validator(nlohmann::json::parse(schemaFile));
  EXPECT_EQ(validator.validate(report), std::vector<std::string>{});
  return report;
}

// A page whose content is two streams: the first paints a white set to overprint, the second is
// encoded and cut short, so that the import reads the page only in part. Whatever the filter, the
// file is not mended, as the save writes no content that was not read whole: the report says why, a
// file of the mend's name stays as it was, and the run ends with status 2.
TEST(MendPreflight, ContentReadOnlyInPartIsNotMended) {
  std::string rest;
  for (int i = 0; i < 14; ++i) rest += "0 g " + std::to_string(i * 12) + " 0 10 10 re f\n";
  struct Case {
    const char* filter;
    std::string data;
  };
  const Case cases[] = {
      {"FlateDecode", pdftest::cut(pdftest::flate(rest))},
      {"LZWDecode", pdftest::cut(pdftest::lzw(rest))},
      {"RunLengthDecode", pdftest::cut(pdftest::runLength(rest))},
      {"ASCIIHexDecode", pdftest::cut(pdftest::asciiHex(rest))},
      {"ASCII85Decode", pdftest::cut(pdftest::ascii85(rest))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    PdfWriter pdf;
    const int state = pdf.add(kOverprintState);
    const int white = pdf.addStream("", "1 0 0 0 k 0 0 200 200 re f /GS1 gs 0 0 0 0 k 50 50 100 100 re f");
    const int cut = pdf.addStream("/Filter /" + std::string(c.filter), c.data);
    pdf.set(pdf.addPage("", "/ExtGState << /GS1 " + ref(state) + " >>") - 1, "[" + ref(white) + " " + ref(cut) + "]");
    const std::string folder = testsupport::scratchFolder("mend-read-in-part");
    ASSERT_FALSE(folder.empty());
    std::ofstream(folder + "/x.pdf", std::ios::binary) << pdf.bytes();
    fs::create_directories(folder + "/fixed");
    std::ofstream(folder + "/fixed/x.pdf") << "a file of the user's";
    const preflighttest::InFolder in(folder);
    const preflighttest::Outcome run = preflight({"--fix", "fixed", "--json", "report.json", "x.pdf"});
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    const std::string why =
        "its content was read only in part (page 1: its content stream was not decoded whole: its " +
        std::string(c.filter) + " data ends early)";
    EXPECT_NE(run.out.find("x.pdf: 1 hit"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n  not mended: " + why + "\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("mended hit"), std::string::npos) << run.out;
    const nlohmann::json report = validReport("report.json");
    nlohmann::json mend = nlohmann::json::parse(R"({"hits": [{"hit": 1, "sides": ["fill"]}]})");
    mend["error"] = why;
    EXPECT_EQ(report["files"][0]["mend"], mend);
    EXPECT_EQ(filesUnder("fixed"), (std::map<std::string, std::string>{{"x.pdf", "a file of the user's"}}));
    fs::remove_all(folder);
  }
}

// The page of twoHits() with a signature field, signed with a signature whose byte range covers the
// whole file but for its contents, or not signed; a certified file's signature also certifies it with
// the permission `certified` (DocMDP /P; 0 not certified).
std::string withSignature(const std::string& name, bool signs, int certified) {
  PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica");
  const int state = pdf.add(kOverprintState);
  const std::string reference =
      certified
          ? " /Reference [<< /Type /SigRef /TransformMethod /DocMDP /TransformParams << /Type /TransformParams /P " +
                std::to_string(certified) + " /V /1.2 >> >>]"
          : "";
  const int signature = pdf.add(
      "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 "
      "0000000000 0000000000 0000000000] /Contents <" +
      std::string(64, '0') + ">" + reference + " >>");
  const int field = pdf.add("<< /FT /Sig /T (Approval) /Type /Annot /Subtype /Widget /Rect [0 0 0 0] /F 132" +
                            std::string(signs ? " /V " + ref(signature) : "") + " >>");
  pdf.addPage("1 0 0 0 k 0 0 200 200 re f /Op gs 0 0 0 0 k 20 20 60 40 re f BT /F1 24 Tf 1 g 100 100 Td (Total) Tj ET",
              "/Font << /F1 " + ref(font) + " >> /ExtGState << /Op " + ref(state) + " >>",
              "/MediaBox [0 0 200 200] /Annots [" + ref(field) + "]");
  pdf.addCatalogEntries("/AcroForm << /Fields [" + ref(field) + "] /SigFlags 3 >>" +
                        (certified ? " /Perms << /DocMDP " + ref(signature) + " >>" : ""));
  std::string bytes = pdf.bytes();
  // The byte range: all but the contents' hexadecimal string.
  const size_t hole = bytes.find("/Contents <") + 10;
  const size_t after = bytes.find('>', hole) + 1;
  char range[34];
  std::snprintf(range, sizeof range, "%010zu %010zu %010zu", hole, after, bytes.size() - after);
  bytes.replace(bytes.find("0000000000 0000000000 0000000000"), 32, range);
  const std::string path = testsupport::testOutputFolder("mend") + "/" + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

// The save writes the file whole, so a signature does not cover the mended copy: the mend says so,
// in the preflight's text and JSON, and so does the host's save. A certification that allows no
// changes is refused as encryption's permissions are; one that allows forms filled in is mended with
// the line. The mended file keeps the signature's dictionary.
TEST(MendPreflight, AMendSaysItsSignaturesDoNotCoverItAndACertificationThatAllowsNoChangesIsRefused) {
  const std::string line = "the signature of \"Approval\" does not cover the mended copy";
  const std::string refused = "the file is certified and its certification does not allow changes";
  struct Case {
    const char* name;
    bool signs;
    int certified;
    std::string says;  // the line under the mend; "" for none
    std::string error;
  };
  const Case cases[] = {
      {"a signature field not signed", false, 0, "", ""},
      {"signed", true, 0, line, ""},
      {"certified, no changes allowed", true, 1, "", refused},
      {"certified, forms filled in allowed", true, 2, line, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = withSignature("mend-signed.pdf", c.signs, c.certified);
    const std::string folder = testsupport::scratchFolder("mend-signed");
    ASSERT_FALSE(folder.empty());
    const std::string mended = folder + "/fixed/mend-signed.pdf";
    const preflighttest::Outcome run = preflight({"--fix", folder + "/fixed", "--json", folder + "/report.json", file});
    EXPECT_EQ(run.status, c.error.empty() ? 1 : 2) << run.out << run.err;
    const std::string mendLine =
        c.error.empty() ? "  mended hit 1 (fill) into " + mended + "\n" : "  not mended: " + c.error + "\n";
    EXPECT_NE(run.out.find(mendLine + (c.says.empty() ? "" : "  " + c.says + "\n")), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("signature") != std::string::npos, !c.says.empty()) << run.out;
    const nlohmann::json mend = validReport(folder + "/report.json")["files"][0]["mend"];
    EXPECT_EQ(mend.value("error", ""), c.error);
    EXPECT_EQ(mend.value("signaturesNotCovering", nlohmann::json::array()),
              c.says.empty() ? nlohmann::json::array() : nlohmann::json::array({"Approval"}));
    EXPECT_EQ(fs::exists(mended), c.error.empty());
    if (c.signs && c.error.empty()) {
      EXPECT_NE(fileText(mended).find("/ByteRange"), std::string::npos);
      EXPECT_NE(fileText(mended).find("/SubFilter /adbe.pkcs7.detached"), std::string::npos);
    }

    // The host's save of the document, with nothing changed.
    const std::string saved = folder + "/saved.pdf";
    const hostsimtest::Outcome save = hostsimtest::run({"--document", file, "--save", saved});
    EXPECT_EQ(save.status, c.error.empty() ? 0 : 1) << save.out << save.err;
    EXPECT_EQ(save.out.find("host: warning: " + line + "\n") != std::string::npos, !c.says.empty()) << save.out;
    if (!c.error.empty()) {
      EXPECT_NE(save.err.find("cannot save \"mend-signed\" as " + saved + ": " + c.error), std::string::npos)
          << save.err;
    }
    EXPECT_EQ(fs::exists(saved), c.error.empty());
    fs::remove_all(folder);
  }
}

// A page with a white CMYK rectangle that vanishes on press, and an image of 64 KiB that does not
// compress.
std::string largeWithHit(const std::string& name) {
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  std::string samples(128 * 128 * 4, '\0');
  uint32_t seed = 1;
  for (char& sample : samples) {
    seed = seed * 1664525u + 1013904223u;
    sample = static_cast<char>(seed >> 24);
  }
  const int image = pdf.addImage(128, 128, "/DeviceCMYK", 8, samples);
  pdf.addPage("q 100 0 0 100 0 0 cm /Im1 Do Q /Op gs 0 0 0 0 k 20 20 60 40 re f",
              "/ExtGState << /Op " + ref(state) + " >> /XObject << /Im1 " + ref(image) + " >>");
  return pdf.writeFile(name);
}

// A check stopped at its time-out, or one killed while it writes the mended file, leaves nothing
// behind: neither the host's application data (in the temporary folder) nor a part of the mended
// file. Each check's process may write files of at most `fileSize` bytes; past that it stops (a
// handler that never returns) or is killed.
TEST(MendPreflight, ACheckStoppedOrKilledLeavesNothingBehind) {
  struct Case {
    const char* name;
    rlim_t fileSize;
    bool stops;
    const char* timeout;
    std::string says;
  };
  const Case cases[] = {
      // The first file a check writes is the plug-in's preferences, in the host's application data.
      {"stopped at its time-out", 0, true, "1", "it ran past the time-out of 1 s and was stopped"},
      // The preferences are smaller than 16 KiB, the mended file larger.
      {"killed while it writes the mended file", 16 << 10, false, "100",
       "it was killed by signal " + std::to_string(SIGXFSZ)},
  };
  const std::string pdf = largeWithHit("mend-left-behind.pdf");
  const char* const tmpdir = std::getenv("TMPDIR");
  const std::string previous = tmpdir ? tmpdir : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("mend-left-behind");
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder + "/tmp");
    ::setenv("TMPDIR", (folder + "/tmp").c_str(), 1);
    const rlim_t fileSize = c.fileSize;
    const bool stops = c.stops;
    const preflighttest::ScopedChildHook limit([fileSize, stops](hostsim::preflight::PluginScanSettings&) {
      const rlimit none{0, 0}, size{fileSize, fileSize};
      ::setrlimit(RLIMIT_CORE, &none);
      ::setrlimit(RLIMIT_FSIZE, &size);
      if (stops)
        ::signal(SIGXFSZ, [](int) {
          for (;;) ::pause();
        });
    });
    const preflighttest::Outcome run = preflight({"--timeout", c.timeout, "--fix", folder + "/fixed", pdf});
    ::setenv("TMPDIR", previous.c_str(), 1);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    EXPECT_NE(preflighttest::unwrapped(run.out).find(c.says), std::string::npos) << run.out;
    std::vector<std::string> left;
    for (const std::string& each : {folder + "/tmp", folder + "/fixed"})
      for (const fs::directory_entry& entry : fs::directory_iterator(each)) left.push_back(entry.path().string());
    EXPECT_EQ(left, std::vector<std::string>{});
    fs::remove_all(folder);
  }
}

// The files in a folder, by name.
std::vector<std::string> filesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A check killed, or stopped at its time-out, as it passes a step (a page's picture written, the
// mended file and its pictures written and about to take its name, the name taken), with and without
// a file of that name in the fix folder: that file is either as it was and no mend is reported, or
// replaced and the report says so; no picture is left that the report does not list, no temporary
// file at all. The files killed are checked in one run, each stopped at its own step; the one
// stopped at its time-out in a run of its own, where it may not reach its step before the time-out.
TEST(MendPreflight, ACheckStoppedAtAnyStepChangesNothingItDoesNotReport) {
  using hostsim::preflight::CheckStep;
  enum Mended { No, Yes, Either };
  struct Case {
    const char* name;
    CheckStep step;
    bool hangs;  // else it is killed there
    bool existing;
    Mended mended;
    bool signs = false;  // the file is signed: a mend reported says the signature does not cover it
  };
  const Case cases[] = {
      {"killed after a picture", CheckStep::PicturesDrawn, false, false, No},
      {"killed after a picture, a file of that name there", CheckStep::PicturesDrawn, false, true, No},
      {"killed just before the rename", CheckStep::Renaming, false, false, No},
      {"killed just before the rename, a file of that name there", CheckStep::Renaming, false, true, No},
      {"killed just after the rename", CheckStep::Renamed, false, false, Yes},
      {"killed just after the rename, a file of that name there", CheckStep::Renamed, false, true, Yes},
      {"killed just after the rename of a signed file", CheckStep::Renamed, false, false, Yes, true},
      {"stopped at its time-out after the rename, a file of that name there", CheckStep::Renamed, true, true, Either},
  };
  const std::string folder = testsupport::scratchFolder("mend-stopped");
  ASSERT_FALSE(folder.empty());
  const std::string fixed = folder + "/fixed", pictures = folder + "/pictures";
  fs::create_directories(fixed);
  const std::string earlier = "%PDF-1.4 an earlier file of that name\n";
  std::vector<std::string> files, targets;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string name = "mend-stopped-" + std::to_string(i);
    files.push_back(cases[i].signs ? withSignature(name + ".pdf", true, 0) : twoHits(name + ".pdf"));
    targets.push_back(fixed + "/" + name + ".pdf");
    if (cases[i].existing) std::ofstream(targets.back(), std::ios::binary) << earlier;
  }
  const preflighttest::ScopedChildHook stop([&cases, &files](hostsim::preflight::PluginScanSettings& check) {
    const size_t i = static_cast<size_t>(std::find(files.begin(), files.end(), check.file) - files.begin());
    check.reached = [c = cases[i]](CheckStep at) {
      if (at != c.step) return;
      if (!c.hangs) ::raise(SIGKILL);
      for (;;) ::pause();
    };
  });
  for (const bool hangs : {false, true}) {
    std::vector<std::string> args = {"--timeout", hangs ? "2" : "100",    "--fix", fixed, "--pictures", pictures,
                                     "--json",    folder + "/report.json"};
    for (size_t i = 0; i < std::size(cases); ++i)
      if (cases[i].hangs == hangs) args.push_back(files[i]);
    const preflighttest::Outcome run = preflight(args);
    EXPECT_EQ(run.status, 2) << run.out << run.err;
    const std::string out = preflighttest::unwrapped(run.out);
    std::ifstream in(folder + "/report.json");
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
    testsupport::SchemaValidator validator(nlohmann::json::parse(schemaFile));
    EXPECT_EQ(validator.validate(report), std::vector<std::string>{});
    size_t at = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
      const Case& c = cases[i];
      if (c.hangs != hangs) continue;
      SCOPED_TRACE(c.name);
      const nlohmann::json& file = report["files"][at++];
      EXPECT_EQ(file["file"], files[i]);
      EXPECT_EQ(file["message"], hangs ? "the check failed: it ran past the time-out of 2 s and was stopped"
                                       : "the check failed: it was killed by signal 9 (Killed)");
      const std::string target = targets[i];
      const bool replaced = fileText(target) != (c.existing ? earlier : std::string());
      EXPECT_EQ(replaced, c.mended == Yes || (c.mended == Either && replaced));
      const std::string says = "mended hit 1 (fill) into " + target;
      if (replaced) {
        // The report's lines joined: the mend's line, then the signature's under it.
        const std::string uncovered = "the signature of \"Approval\" does not cover the mended copy";
        EXPECT_NE(out.find(says + (c.existing ? ", in place of the file of that name" : "") +
                           (c.signs ? " " + uncovered : "") + "\n"),
                  std::string::npos)
            << out;
        const nlohmann::json mend = file.value("mend", nlohmann::json::object());
        EXPECT_EQ(mend.value("file", ""), target);
        EXPECT_EQ(mend.contains("replaced"), c.existing);
        EXPECT_EQ(mend.value("signaturesNotCovering", nlohmann::json::array()),
                  c.signs ? nlohmann::json::array({"Approval"}) : nlohmann::json::array());
      } else {
        EXPECT_EQ(fs::exists(target) ? fileText(target) : "no file", c.existing ? earlier : "no file");
        EXPECT_EQ(out.find(says), std::string::npos) << out;
        EXPECT_FALSE(file.contains("mend"));
      }
    }
  }
  std::vector<std::string> expected;
  for (size_t i = 0; i < std::size(cases); ++i)
    if (cases[i].existing || fs::exists(targets[i])) expected.push_back(fs::path(targets[i]).filename());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(filesIn(fixed), expected) << "no temporary file";
  EXPECT_EQ(filesIn(pictures), std::vector<std::string>{}) << "no picture of a check stopped";
  fs::remove_all(folder);
}

// Reads what `fd` brings until `text` shows in it ("": until its end), or its end, or `seconds` pass
// with nothing read.
std::string readUntil(int fd, const std::string& text, int seconds) {
  std::string got;
  char buffer[4096];
  for (pollfd ready{fd, POLLIN, 0};
       (text.empty() || got.find(text) == std::string::npos) && ::poll(&ready, 1, seconds * 1000) > 0;) {
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    if (count <= 0) break;
    got.append(buffer, static_cast<size_t>(count));
  }
  return got;
}

// Ctrl-C (SIGINT to the process group), or SIGTERM to the command alone, while a check waits with its
// mended file written under its temporary name: the workers are stopped, what the run made for itself
// (its folder in the temporary folder, the save's temporary file) is removed, the lines printed
// before stay, and the command ends by that signal.
TEST(MendPreflight, ASignalStopsTheRunAndLeavesNothingOfItBehind) {
  struct Case {
    const char* name;
    int signal;
    bool group;
  };
  const Case cases[] = {{"Ctrl-C", SIGINT, true}, {"SIGTERM to the command", SIGTERM, false}};
  const std::string pdf = twoHits("mend-signal.pdf");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string folder = testsupport::scratchFolder("mend-signal");
    ASSERT_FALSE(folder.empty());
    const std::string tmp = folder + "/tmp", fixed = folder + "/fixed";
    fs::create_directories(tmp);
    int output[2], waiting[2];
    ASSERT_EQ(::pipe(output), 0);
    ASSERT_EQ(::pipe(waiting), 0);
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t command = ::fork();
    ASSERT_GE(command, 0);
    if (command == 0) {
      ::setpgid(0, 0);
      ::setenv("TMPDIR", tmp.c_str(), 1);
      ::dup2(output[1], STDOUT_FILENO);
      for (const int fd : {output[0], output[1], waiting[0]}) ::close(fd);
      const int told = waiting[1];
      const preflighttest::ScopedChildHook wait([told](hostsim::preflight::PluginScanSettings& check) {
        check.reached = [told](hostsim::preflight::CheckStep at) {
          if (at != hostsim::preflight::CheckStep::Renaming) return;
          if (::write(told, "w", 1) != 1) ::_exit(1);
          for (;;) ::pause();
        };
      });
      hostsim::CommandDefaults defaults;
      defaults.pluginPath = QEN_PLUGIN_FILE;
      const int status = hostsim::runCommand({"--preflight", "--fix", fixed, folder + "/no-such.pdf", pdf}, defaults,
                                             std::cout, std::cerr);
      std::cout.flush();
      ::_exit(status);
    }
    ::setpgid(command, command);
    ::close(output[1]);
    ::close(waiting[1]);
    // The check waits with its temporary file written, the line of the file before it printed.
    EXPECT_EQ(readUntil(waiting[0], "w", 60), "w");
    std::string out = readUntil(output[0], "no-such.pdf: ", 60);
    const std::vector<std::string> written = filesIn(fixed);
    EXPECT_TRUE(written.size() == 1 && written[0].rfind("mend-signal.pdf.", 0) == 0 && written[0].size() > 4 &&
                written[0].compare(written[0].size() - 4, 4, ".tmp") == 0)
        << "the save's temporary file is there";
    ::kill(c.group ? -command : command, c.signal);
    int status = 0;
    while (::waitpid(command, &status, 0) < 0 && errno == EINTR) {
    }
    out += readUntil(output[0], "", 10);
    ::close(output[0]);
    ::close(waiting[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "status " << status << "\n" << out;
    EXPECT_NE(out.find(folder + "/no-such.pdf: "), std::string::npos) << out;
    EXPECT_EQ(filesIn(tmp), std::vector<std::string>{});
    EXPECT_EQ(filesIn(fixed), std::vector<std::string>{});
    fs::remove_all(folder);
  }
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
// white that vanished on press now prints. A page whose only hit knocks out is not mended, nor drawn:
// its picture shows the white printing, as a CMYK white does in a page group that blends in RGB.
TEST(MendPreflight, PicturesShowEachMendedPageOfTheMendedFile) {
  const std::string folder = testsupport::scratchFolder("mend-pictures");
  ASSERT_FALSE(folder.empty());
  PdfWriter pdf;
  const int state = pdf.add(kOverprintState);
  const std::string resources = "/ExtGState << /Op " + ref(state) +
                                " >> /ColorSpace << /Gold [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain "
                                "[0 1] /C0 [0 0 0 0] /C1 [0 0.3 0.9 0.1] /N 1 >>] >>";
  // A light, a dark and a spot-coloured page with a white CMYK box that vanishes on press, and
  // pages whose white knocks out: gray, and CMYK in an RGB page group.
  const char* white = "/Op gs 0 0 0 0 k 20 20 60 40 re f";
  const std::string page = "/MediaBox [0 0 200 200]";
  const std::tuple<const char*, const char*, std::string> pages[] = {
      {"0 0 0.15 0 k", white, page},
      {"0 0 0 1 k", white, page},
      {"/Gold cs 1 scn", white, page},
      {"0.5 0 0 0 k", "/Op gs 1 g 20 20 60 40 re f", page},
      {"0.5 0 0 0 k", white, page + " /Group << /S /Transparency /CS /DeviceRGB >>"}};
  for (const auto& [background, object, boxes] : pages)
    pdf.addPage(std::string(background) + " 0 0 200 200 re f " + object, resources, boxes);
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
  EXPECT_FALSE(fs::exists(folder + "/pictures/mend-pictures-mended-p5.png"));
  EXPECT_EQ(report["files"][0]["hits"][4]["paints"][0]["knocksOut"], "group blends in RGB");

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
  for (const int page : {4, 5})
    EXPECT_TRUE(
        near(pixelOf(folder + "/pictures/mend-pictures-p" + std::to_string(page) + ".png", printed + 50, top + 160),
             0xFFFFFF))
        << "the white that knocks out prints, page " << page;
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
