// hostsim --preflight: hits first, clean files in the closing count alone (every file with --verbose,
// a table with --table); the report of each file in the order given, whatever order the processes end
// in; the JSON report against its schema; exit statuses; a crash or a hang of one file's process;
// folders; PDF files opened in CMYK; outputs checked before any file; names that are not UTF-8; a
// file of more pages than the host's artboards; the progress line on a terminal.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "hostsim/preflight/PluginScan.h"
#include "hostsim/preflight/Preflight.h"
#include "tests/hostsim/preflight/PreflightRun.h"
#include "tests/support/JsonSchemaValidator.h"
#include "tests/support/PdfWriter.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using preflighttest::InFolder;
using preflighttest::preflight;
using preflighttest::sample;
using preflighttest::ScopedChildHook;
using preflighttest::unwrapped;
using preflighttest::withoutTimes;

// A cyan page with a white CMYK rectangle and a white gray text set to overprint (OPM 0), and a white
// rectangle that knocks out: two hits.
std::string whiteOverprintPdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica");
  const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 0 >>");
  const int knockout = pdf.add("<< /Type /ExtGState /OP false /op false >>");
  pdf.addPage(
      "1 0 0 0 k 0 0 200 200 re f\n"
      "/GS1 gs\n"
      "0 0 0 0 k 20 20 60 40 re f\n"
      "BT /F1 24 Tf 1 g 100 100 Td (Total) Tj ET\n"
      "/GS0 gs 0 0 0 0 k 120 20 40 40 re f\n",
      "/Font << /F1 " + testpdf::ref(font) + " >> /ExtGState << /GS1 " + testpdf::ref(overprint) + " /GS0 " +
          testpdf::ref(knockout) + " >>");
  return pdf.writeFile(name);
}

// A page whose trim box is 180 pt square, with a Gold spot rectangle and, in the optional content
// group "Notes" that is off, a white CMYK rectangle set to overprint (OPM 1): one hit, hidden.
std::string hiddenNotePdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
  const int notes = pdf.add("<< /Type /OCG /Name (Notes) >>");
  const int gold = pdf.add(
      "[/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
      "/C1 [0 0.2 1 0] /N 1 >>]");
  pdf.addCatalogEntries("/OCProperties << /OCGs [" + testpdf::ref(notes) + "] /D << /OFF [" + testpdf::ref(notes) +
                        "] >> >>");
  pdf.addPage(
      "/CS0 cs 1 scn 20 20 40 40 re f\n"
      "/OC /MC0 BDC /GS1 gs 0 0 0 0 k 100 100 50 50 re f EMC\n",
      "/ColorSpace << /CS0 " + testpdf::ref(gold) + " >> /ExtGState << /GS1 " + testpdf::ref(overprint) +
          " >> /Properties << /MC0 " + testpdf::ref(notes) + " >>",
      "/MediaBox [0 0 200 200] /TrimBox [10 10 190 190]");
  return pdf.writeFile(name);
}

// A white RGB rectangle set to overprint: a file of RGB colours alone.
std::string rgbWhitePdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
  pdf.addPage("/GS1 gs 1 1 1 rg 10 10 50 50 re f\n", "/ExtGState << /GS1 " + testpdf::ref(overprint) + " >>");
  return pdf.writeFile(name);
}

// A page whose only art is an image: the plug-in finds no path or text to examine.
std::string imageOnlyPdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  const int image = pdf.addImage(1, 1, "/DeviceCMYK", 8, std::string("\x00\xff\x00\x00", 4));
  pdf.addPage("q 100 0 0 100 10 10 cm /Im1 Do Q\n", "/XObject << /Im1 " + testpdf::ref(image) + " >>");
  return pdf.writeFile(name);
}

// A page whose content poppler stops reading at an operator with too few operands.
std::string cutShortPdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  pdf.addPage("0 0 0 0 k 20 20 60 40 re f 5 m 0 0 0 1 k 0 0 10 10 re f");
  return pdf.writeFile(name);
}

// A page whose only content stream is Flate data (one stored block) cut in half: the boxes of its
// first half are read, the rest is lost. With `hit`, a white CMYK box set to overprint (OPM 1) first.
std::string flateCutPdf(const std::string& name, bool hit) {
  std::string content = hit ? "/GS1 gs 0 0 0 0 k 20 20 60 40 re f\n" : "";
  content += "0 0 0 1 k\n";
  for (int i = 0; i < 12; ++i) content += std::to_string(i * 15) + " 100 10 10 re f\n";
  const size_t n = content.size();
  std::string data = "\x78\x01\x01";
  data += {static_cast<char>(n & 0xff), static_cast<char>(n >> 8), static_cast<char>(~n & 0xff),
           static_cast<char>(~n >> 8 & 0xff)};
  data += content;
  data.resize(data.size() / 2);
  testpdf::PdfWriter pdf;
  const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
  // The page's content stream, written before the page, encoded.
  pdf.set(pdf.addPage("", "/ExtGState << /GS1 " + testpdf::ref(overprint) + " >>") - 1,
          "<< /Filter /FlateDecode /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
  return pdf.writeFile(name);
}

// A page of many black boxes: a file whose check takes longer than a sample's.
std::string busyPdf(const std::string& name) {
  std::string content = "0 0 0 1 k\n";
  for (int i = 0; i < 1500; ++i) content += std::to_string(i % 190) + " " + std::to_string(i / 190 * 9) + " 5 5 re f\n";
  testpdf::PdfWriter pdf;
  pdf.addPage(content);
  return pdf.writeFile(name);
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The files of the file lines (those that do not start with a space), in the order printed.
std::vector<std::string> summaryFiles(const std::string& out) {
  std::vector<std::string> files;
  for (const std::string& line : linesOf(out)) {
    if (line.empty()) break;
    const size_t colon = line.find(": ");
    if (colon != std::string::npos && line[0] != ' ') files.push_back(line.substr(0, colon));
  }
  return files;
}

// A child that crashes (aborts) or hangs when its file's path holds `text`.
hostsim::preflight::ChildHook faultOn(const std::string& text, bool crash) {
  return [text, crash](hostsim::preflight::PluginScanSettings& check) {
    if (check.file.find(text) == std::string::npos) return;
    if (crash) std::abort();
    for (;;) ::pause();
  };
}

// The first three hits of the sample prepress.json, as the report gives them.
const std::string kPrepressFirstHits =
    "  #1  -  Outlined headline O  compound path  fill CMYK 0/0/0/0                              OPM -\n"
    "        72,620 to 132,700 pt  25.4,218.7 to 46.6,246.9 mm\n"
    "  #2  -  Spot red at 0 %      path           fill spot \"Brand Red\" 0 %                      OPM -\n"
    "        160,640 to 220,700 pt  56.4,225.8 to 77.6,246.9 mm\n"
    "  #3  -  Caption              text           fill CMYK 0/0/0/0 in run 1 \"White overprint \"  OPM -\n"
    "        no box\n";

// By default a file with hits gets its line (pages' size, inks) and a line per hit (wrapped to fit a
// terminal); a clean file shows only in the closing count.
TEST(Preflight, HitsComeFirstAndACleanFileOnlyInTheClosingCount) {
  const std::string folder = testsupport::scratchFolder("preflight-hits");
  ASSERT_FALSE(folder.empty());
  fs::copy_file(whiteOverprintPdf("preflight-white.pdf"), folder + "/white.pdf");
  fs::copy_file(hiddenNotePdf("preflight-notes.pdf"), folder + "/notes.pdf");
  for (const char* name : {"prepress.json", "clean.json"}) fs::copy_file(sample(name), folder + "/" + name);
  const InFolder in(folder);

  const preflighttest::Outcome run = preflight({"white.pdf", "notes.pdf", "prepress.json", "clean.json"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(withoutTimes(run.out),
            "white.pdf: 2 hits; 1 page of 70.6 x 70.6 mm (200 x 200 pt), 4 objects; inks CMYK\n"
            "  #1  p1  p1 path 2          path  fill CMYK 0/0/0/0             OPM 0  knocks out: OPM 0\n"
            "        20,20 to 80,60 pt  7.1,7.1 to 28.2,21.2 mm\n"
            "  #2  p1  p1 text 1 \"Total\"  text  fill gray 0 in run 1 \"Total\"  OPM 0  knocks out: gray\n"
            "        100,100 to 153.35,124 pt  35.3,35.3 to 54.1,43.7 mm\n"
            // The trim box's size; the spot's ink; the hit in content hidden for print.
            "notes.pdf: 1 hit; 1 page of 63.5 x 63.5 mm (180 x 180 pt), 2 objects; inks CMYK, \"Gold\"\n"
            "  #1  p1  p1 path 2  path  fill CMYK 0/0/0/0  OPM 1  hidden: layer \"Notes\" off for print\n"
            "        100,100 to 150,150 pt  35.3,35.3 to 52.9,52.9 mm\n"
            "prepress.json: 5 hits; 1 page of 215.9 x 279.4 mm (612 x 792 pt), 10 objects\n" +
                kPrepressFirstHits +
                "  #4  -  Locked white rule    path           stroke CMYK 0/0/0/0                            OPM -\n"
                "        72,560 to 540,560 pt  25.4,197.6 to 190.5,197.6 mm\n"
                // Hidden as the file has it, though the plug-in shows the art it selects.
                "  #5  -  Hidden white note    path           fill gray 0                                    OPM -\n"
                "        knocks out: gray  hidden: art hidden  400,100 to 500,200 pt  141.1,35.3 to 176.4,70.6 mm\n"
                "\n"
                "4 files in T s: 8 hits in 3 files, 1 clean\n");
  for (const std::string& line : linesOf(run.out)) EXPECT_LE(line.size(), 100u) << line;
  // The compound path is named once though the plug-in selects both its members.
  EXPECT_EQ(run.err, "");

  // Every file, and the table; skipping locked or hidden items through the plug-in's own preferences.
  const preflighttest::Outcome all =
      preflight({"--verbose", "--table", "--skip-locked-hidden", "prepress.json", "clean.json"});
  EXPECT_EQ(all.status, 1) << all.err;
  // The table's time column is as wide as its widest time.
  EXPECT_EQ(std::regex_replace(withoutTimes(all.out), std::regex(" +(time|T s)  "), "  $1  "),
            "prepress.json: 3 hits; 1 page of 215.9 x 279.4 mm (612 x 792 pt), 10 objects\n" + kPrepressFirstHits +
                "clean.json: clean; 1 page of 215.9 x 279.4 mm (612 x 792 pt), 3 objects\n"
                "\n"
                "result  hits  pages  objects  time  file\n"
                "hits       3      1       10  T s  prepress.json\n"
                "clean      0      1        3  T s  clean.json\n"
                "\n"
                "2 files in T s: 3 hits in 1 file, 1 clean\n");
  EXPECT_EQ(all.out.find("Locked white rule"), std::string::npos);
  fs::remove_all(folder);
}

// Files checked one after another in one worker: the second copy of a file gets the report the first,
// checked by a new worker, got, the plug-in's preferences set afresh whatever the check before left.
TEST(Preflight, AFileCheckedAfterOthersInOneWorkerGetsTheReportANewWorkerGives) {
  const std::string folder = testsupport::scratchFolder("preflight-one-worker");
  ASSERT_FALSE(folder.empty());
  fs::copy_file(sample("prepress.json"), folder + "/first.json");
  fs::copy_file(sample("locked.json"), folder + "/locked.json");
  fs::copy_file(sample("prepress.json"), folder + "/second.json");
  const InFolder in(folder);
  const preflighttest::Outcome run =
      preflight({"--jobs", "1", "--verbose", "--skip-locked-hidden", "first.json", "locked.json", "second.json"});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::string out = withoutTimes(run.out);
  const size_t locked = out.find("locked.json: ");
  const size_t second = out.find("second.json: ");
  ASSERT_LT(locked, second) << out;
  EXPECT_EQ(out.substr(0, locked),
            "first.json: 3 hits; 1 page of 215.9 x 279.4 mm (612 x 792 pt), 10 objects\n" + kPrepressFirstHits);
  EXPECT_EQ(out.substr(second, locked + 1), "second" + out.substr(5, locked - 5)) << out;
  fs::remove_all(folder);
}

TEST(Preflight, TheJsonReportFollowsItsSchemaForFilesOfEveryOutcome) {
  const std::string folder = testsupport::scratchFolder("preflight-json");
  ASSERT_FALSE(folder.empty());
  fs::create_directories(folder + "/inner");
  fs::copy_file(whiteOverprintPdf("preflight-json.pdf"), folder + "/inner/white.pdf");
  fs::copy_file(sample("prepress.json"), folder + "/prepress.json");  // not a PDF: not searched
  const std::string json = folder + "/report.json";
  const std::string pictures = folder + "/pictures";
  const std::string cut = flateCutPdf("preflight-json-cut.pdf", false);
  const std::string cutWithHit = flateCutPdf("preflight-json-cut-hit.pdf", true);
  const preflighttest::Outcome run = preflight({"--json", json, "--pictures", pictures, folder, sample("rgb.json"),
                                                sample("clean.json"), folder + "/missing.pdf", cut, cutWithHit});
  EXPECT_EQ(run.status, 2);

  std::ifstream in(json);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  const nlohmann::json schema = nlohmann::json::parse(schemaFile);
  testsupport::SchemaValidator validator(schema);
  EXPECT_EQ(validator.validate(report), std::vector<std::string>{});

  nlohmann::json summary = report["summary"];
  EXPECT_GT(summary["seconds"], 0);
  summary.erase("seconds");
  EXPECT_EQ(summary, nlohmann::json::parse(R"({"files": 6, "hits": 3, "filesWithHits": 2, "clean": 1, "notChecked": 1,
                                               "notRead": 3, "skipped": 0, "exitStatus": 2})"));
  const nlohmann::json& files = report["files"];
  ASSERT_EQ(files.size(), 6u);
  EXPECT_EQ(files[0]["file"], folder + "/inner/white.pdf");
  EXPECT_EQ(files[0]["pictures"], nlohmann::json::array({pictures + "/white-p1.png"}));
  EXPECT_TRUE(fs::exists(pictures + "/white-p1.png"));
  const nlohmann::json& text = files[0]["hits"][1];
  EXPECT_EQ(text["name"], "p1 text 1 \"Total\"");
  EXPECT_EQ(text["overprintMode"], 0);
  EXPECT_EQ(text["paints"][0],
            nlohmann::json::parse(R"({"side": "fill", "space": "gray", "values": [0], "color": "gray 0",
                                      "knocksOut": "gray", "run": 1, "runText": "Total"})"));
  EXPECT_EQ(text["box"]["points"], nlohmann::json::parse("[100, 100, 153.352, 124]"));
  EXPECT_EQ(text["hidden"], nullptr);
  EXPECT_EQ(files[0]["pageSizes"], nlohmann::json::parse(R"([{"points": [200, 200], "millimetres": [70.556, 70.556],
                                                               "pages": 1}])"));
  EXPECT_EQ(files[0]["inks"], nlohmann::json::parse(R"(["Cyan", "Magenta", "Yellow", "Black"])"));
  EXPECT_EQ(files[1]["result"], "not checked");
  EXPECT_EQ(files[1]["message"], "Only CMYK color mode documents can be scanned.");
  EXPECT_EQ(files[2]["result"], "clean");
  EXPECT_EQ(files[3]["result"], "not read");
  EXPECT_FALSE(files[3].contains("pages"));
  // A file read in part is not clean, and one with hits keeps them.
  EXPECT_EQ(files[4]["result"], std::string("read in part"));
  EXPECT_EQ(files[4]["hits"].size(), 0u);
  EXPECT_EQ(files[5]["result"], std::string("hits, read in part"));
  EXPECT_EQ(files[5]["hits"].size(), 1u);
  for (size_t i = 4; i < 6; ++i)
    EXPECT_EQ(files[i]["readInPart"], nlohmann::json::array({"page 1: its content stream was not decoded whole: its "
                                                             "FlateDecode data ends early"}));

  // The validator finds what the schema refuses.
  nlohmann::json broken = report;
  broken["files"][0]["hits"][0]["paints"][0]["side"] = "both";
  broken["summary"]["exitStatus"] = 3;
  EXPECT_EQ(validator.validate(broken),
            (std::vector<std::string>{"$.files[0].hits[0].paints[0].side: must be one of [\"fill\",\"stroke\"]",
                                      "$.summary.exitStatus: must be one of [0,1,2]"}));
  fs::remove_all(folder);
}

TEST(Preflight, ExitStatusesSayWhetherAnythingWasFoundAndAFileNotReadWins) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* shown;
  };
  const Case cases[] = {
      {{sample("clean.json")}, 0, "\n1 file in "},
      {{sample("overprint.json")}, 1, "overprint.json: 2 hits;"},
      // The message names the file once.
      {{sample("overprint.json"), "no-such.pdf"}, 2, "\nno-such.pdf: not read: No such file or directory\n"},
      {{cutShortPdf("preflight-cut-short.pdf")},
       2,
       "read in part: page 1: Too few (1) args to 'm' operator; the rest of its content stream was not read"},
      // A file read in part is not clean; one with hits keeps them.
      {{flateCutPdf("preflight-flate-cut.pdf", false)}, 2, "preflight-flate-cut.pdf: read in part; 1 page"},
      {{flateCutPdf("preflight-flate-cut-hit.pdf", true)},
       2,
       "preflight-flate-cut-hit.pdf: 1 hit, read in part; 1 page"},
      {{"--jobs", "0", sample("clean.json")}, 2, ""},
      {{"--frobnicate", sample("clean.json")}, 2, ""},
      {{}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("no file") : c.args.front());
    const preflighttest::Outcome run = preflight(c.args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(unwrapped(run.out).find(c.shown), std::string::npos) << run.out;
  }
}

TEST(Preflight, TheReportKeepsTheOrderGivenWhileProcessesEndInAnyOrder) {
  const std::string busy = busyPdf("preflight-busy.pdf");
  std::vector<std::string> files = {busy};
  for (const char* name : {"clean.json", "prepress.json", "locked.json", "overprint.json", "clean.json"})
    files.push_back(sample(name));
  std::vector<std::string> args = {"--jobs", "4", "--verbose", "--table"};
  args.insert(args.end(), files.begin(), files.end());
  const preflighttest::Outcome run = preflight(args);
  EXPECT_EQ(run.status, 1) << run.err;
  // The file named twice is checked once.
  files.pop_back();
  EXPECT_EQ(summaryFiles(run.out), files) << run.out;
  // The table lists them in the same order, each file at the end of its line.
  const std::vector<std::string> lines = linesOf(run.out);
  const size_t table = std::find(lines.begin(), lines.end(), std::string()) - lines.begin();
  ASSERT_LT(table + files.size() + 2, lines.size());
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string& line = lines[table + 2 + i];
    EXPECT_EQ(line.substr(line.size() - std::min(line.size(), files[i].size())), files[i]) << line;
  }
}

TEST(Preflight, AFileWhoseProcessCrashesOrHangsIsNotReadAndTheOthersStillFinish) {
  {
    const ScopedChildHook fault(faultOn("clean.json", true));
    const preflighttest::Outcome run = preflight({sample("clean.json"), sample("overprint.json")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(unwrapped(run.out).find("clean.json: not read: the check failed: it was killed by signal 6 (Aborted)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(unwrapped(run.out).find("overprint.json: 2 hits; 1 page"), std::string::npos) << run.out;
  }
  {
    const ScopedChildHook fault(faultOn("locked.json", false));
    const preflighttest::Outcome run = preflight({"--timeout", "0.2", sample("locked.json"), "no-such.pdf"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(unwrapped(run.out).find(
                  "locked.json: not read: the check failed: it ran past the time-out of 0.2 s and was stopped"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("no-such.pdf: not read"), std::string::npos) << run.out;
  }
}

// The command itself has no way to be made to crash or hang: the old fault variable does nothing.
TEST(Preflight, TheCommandHasNoFaultOfItsOwnToInject) {
  setenv("QEN_PREFLIGHT_TEST_FAULT", "crash:clean.json;hang:clean.json", 1);
  const preflighttest::Outcome run = preflight({"--timeout", "20", sample("clean.json")});
  unsetenv("QEN_PREFLIGHT_TEST_FAULT");
  EXPECT_EQ(run.status, 0) << run.out;
}

// What a check prints to its standard output (a library may) is no part of its report, which comes
// whole on a descriptor of its own; the lines are shown on the error output with the file's name.
TEST(Preflight, WhatACheckPrintsToItsStandardOutputLeavesItsReportWhole) {
  const ScopedChildHook speak([](hostsim::preflight::PluginScanSettings&) {
    std::cout << "a library speaks" << std::endl;
    std::printf("and another\n");
  });
  const preflighttest::Outcome run = preflight({sample("overprint.json")});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(unwrapped(run.out).find("overprint.json: 2 hits; 1 page"), std::string::npos) << run.out;
  const std::string file = "hostsim: " + sample("overprint.json") + ": ";
  EXPECT_EQ(run.err, file + "a library speaks\n" + file + "and another\n");
}

// The work done once before the checks says when it failed; each file then says why it was not read.
TEST(Preflight, TheWorkBeforeTheChecksSaysWhenItFailed) {
  const std::string plugin = "/no/such/plug-in.so";
  const preflighttest::Outcome run = preflight({"--plugin", plugin, sample("clean.json")});
  EXPECT_EQ(run.status, 2) << run.out;
  EXPECT_EQ(run.err.rfind("hostsim: the plug-in could not be loaded before the checks: " + plugin +
                              ": cannot open shared object file",
                          0),
            0u)
      << run.err;
  EXPECT_NE(run.out.find("clean.json: not read: "), std::string::npos) << run.out;
}

// Checks `pdf` with each check's address space limited to `headroom` bytes above what its worker maps;
// 0 when the report shows `shown`, else 1, the report on the error output.
int checkUnderALimitOfAddressSpace(const std::string& pdf, size_t headroom, const std::string& shown) {
  const ScopedChildHook limit([headroom](hostsim::preflight::PluginScanSettings&) {
    size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlimit addressSpace{pages * static_cast<size_t>(::sysconf(_SC_PAGESIZE)) + headroom, RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &addressSpace) != 0) std::_Exit(100);
  });
  const preflighttest::Outcome run = preflight({pdf});
  std::cerr << run.out << run.err;
  return unwrapped(run.out).find(shown) != std::string::npos ? 0 : 1;
}

// Under a limit of address space a little above what a check's process maps, the file is checked: its
// art takes what it needs; with less, the file is not read, and says which limit it ran into. (In a
// process of its own, that no art was made in before.)
TEST(Preflight, UnderALimitOfAddressSpaceAFileIsCheckedOrSaysWhichLimitItRanInto) {
  ::testing::FLAGS_gtest_death_test_style = "threadsafe";
  const std::string pdf = whiteOverprintPdf("preflight-address-space.pdf");
  const struct {
    size_t headroom;
    const char* shown;
  } cases[] = {{size_t(1) << 30, ": 2 hits; 1 page"},
               {size_t(16) << 20, ": not read: out of memory (address space limit of "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EXIT(std::_Exit(checkUnderALimitOfAddressSpace(pdf, c.headroom, c.shown)), ::testing::ExitedWithCode(0), "");
  }
}

// Past the hits a report lists, the rest are counted: in the file's lines, the JSON and its summary.
TEST(Preflight, HitsPastTheListedOnesAreCounted) {
  EXPECT_EQ(hostsim::preflight::kHitsListed, 10000u);
  const std::string folder = testsupport::scratchFolder("preflight-listed");
  ASSERT_FALSE(folder.empty());
  const ScopedChildHook listTwo([](hostsim::preflight::PluginScanSettings& check) { check.hitsListed = 2; });
  const preflighttest::Outcome run = preflight({"--json", folder + "/report.json", sample("prepress.json")});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_NE(run.out.find(sample("prepress.json") + ": 5 hits;"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\n  3 more hits not listed\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(": 5 hits in 1 file,"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Locked white rule"), std::string::npos) << run.out;
  std::ifstream in(folder + "/report.json");
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["files"][0]["hits"].size(), 2u);
  EXPECT_EQ(report["files"][0]["hitsNotListed"], 3);
  EXPECT_EQ(report["summary"]["hits"], 5);
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  EXPECT_EQ(testsupport::SchemaValidator(nlohmann::json::parse(schemaFile)).validate(report),
            std::vector<std::string>{});
  fs::remove_all(folder);
}

// Off a terminal there is none: the other tests' runs write nothing to the error output.
TEST(Preflight, OnATerminalAProgressLineCountsFilesAndHitsAndGoesAtTheEnd) {
  const preflighttest::Outcome shown = preflight({sample("overprint.json"), sample("clean.json")}, true);
  EXPECT_NE(shown.err.find("\rchecked 1 of 2 files, "), std::string::npos) << shown.err;
  ASSERT_GE(shown.err.size(), 4u);
  EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K");
  EXPECT_EQ(shown.out.find('\r'), std::string::npos);
}

// A press prints in process inks and spots whatever colours the file uses: a file of RGB colours is
// checked too, its white marked as knocking out. A file whose only art is an image is checked, though
// the plug-in has nothing to examine and says nothing; its preferences dialog is no alert of the scan.
TEST(Preflight, EveryPdfOpensInCmykUnlessTheCommandSaysOtherwise) {
  const std::string rgb = rgbWhitePdf("preflight-rgb.pdf");
  const std::string image = imageOnlyPdf("preflight-image.pdf");
  const preflighttest::Outcome run = preflight({"--verbose", rgb, image});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string out = unwrapped(run.out);
  EXPECT_NE(out.find(rgb + ": 1 hit;"), std::string::npos) << run.out;
  EXPECT_NE(out.find("fill RGB 255/255/255 OPM 1 knocks out: RGB"), std::string::npos) << run.out;
  EXPECT_NE(out.find(image + ": clean;"), std::string::npos) << run.out;

  const preflighttest::Outcome asRgb = preflight({"--color-model", "RGB", rgb});
  EXPECT_EQ(asRgb.status, 2);
  EXPECT_NE(unwrapped(asRgb.out).find(rgb + ": not checked: Only CMYK color mode documents can be scanned."),
            std::string::npos)
      << asRgb.out;
  EXPECT_EQ(preflight({"--color-model", "Lab", rgb}).status, 2);
}

// An output that cannot be written ends the run before any file is checked.
TEST(Preflight, OutputsAreCheckedBeforeAnyFile) {
  const std::string folder = testsupport::scratchFolder("preflight-outputs");
  ASSERT_FALSE(folder.empty());
  std::ofstream(folder + "/file") << "x";
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  const Case cases[] = {
      {{"--json", folder + "/no-folder/report.json"},
       "hostsim: --json: cannot write " + folder + "/no-folder/report.json: No such file or directory\n"},
      {{"--json", folder}, "hostsim: --json: cannot write " + folder + ": Is a directory\n"},
      {{"--pictures", folder + "/file"}, "hostsim: --pictures: cannot write into " + folder + "/file: "},
      {{"--pictures", folder + "/file/pictures"},
       "hostsim: --pictures: cannot write into " + folder + "/file/pictures: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    std::vector<std::string> args = c.args;
    args.push_back(sample("overprint.json"));
    const preflighttest::Outcome run = preflight(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  }
  fs::remove_all(folder);
}

// In a folder, what has a PDF's name but is no file to read is listed as skipped with its cause (and
// leaves the exit status as it is); a file named again, by another path or a link, is checked once;
// a file named just ".pdf" is a PDF.
TEST(Preflight, WhatAFolderHoldsBesidesFilesIsSkippedAloudAndAFileNamedTwiceIsCheckedOnce) {
  const std::string folder = testsupport::scratchFolder("preflight-skipped");
  ASSERT_FALSE(folder.empty());
  const std::string pdf = whiteOverprintPdf("preflight-skipped.pdf");
  fs::create_directories(folder + "/in");
  fs::copy_file(pdf, folder + "/in/a.pdf");
  fs::copy_file(pdf, folder + "/in/.pdf");
  fs::create_symlink("a.pdf", folder + "/in/again.pdf");
  fs::create_symlink("nothing.pdf", folder + "/in/gone.pdf");
  fs::create_symlink("loop.pdf", folder + "/in/loop.pdf");
  ASSERT_EQ(::mkfifo((folder + "/in/pipe.pdf").c_str(), 0600), 0);
  const InFolder in(folder);

  const preflighttest::Outcome run = preflight({"--pictures", "pictures", "in/a.pdf", "in", "./in/a.pdf"});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(summaryFiles(run.out),
            (std::vector<std::string>{"in/a.pdf", "in/.pdf", "in/gone.pdf", "in/loop.pdf", "in/pipe.pdf"}))
      << run.out;
  EXPECT_NE(run.out.find("\nin/gone.pdf: skipped: a symbolic link to nothing\n"
                         "in/loop.pdf: skipped: a loop of symbolic links\n"
                         "in/pipe.pdf: skipped: not a regular file: a FIFO\n"),
            std::string::npos)
      << run.out;
  EXPECT_NE(withoutTimes(run.out).find("\n5 files in T s: 4 hits in 2 files, 0 clean, 3 skipped\n"), std::string::npos)
      << run.out;
  // The pictures of ".pdf" are no hidden files.
  EXPECT_TRUE(fs::exists("pictures/a-p1.png"));
  EXPECT_TRUE(fs::exists("pictures/file-p1.png"));
  fs::remove_all(folder);
}

// A name that is not UTF-8 keeps its bytes for opening and writing, and shows them escaped in the text
// and the JSON, which stays valid.
TEST(Preflight, ANameThatIsNotUtf8IsCheckedAndShownEscaped) {
  const std::string folder = testsupport::scratchFolder("preflight-latin1");
  ASSERT_FALSE(folder.empty());
  fs::copy_file(whiteOverprintPdf("preflight-latin1.pdf"), folder + "/caf\xe9.pdf");
  const preflighttest::Outcome run =
      preflight({"--json", folder + "/report.json", "--pictures", folder + "/pictures", folder + "/caf\xe9.pdf"});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find(folder + "/caf\\xe9.pdf: 2 hits"), std::string::npos) << run.out;
  EXPECT_NE(unwrapped(run.out).find("pictures: " + folder + "/pictures/caf\\xe9-p1.png"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::exists(folder + "/pictures/caf\xe9-p1.png"));

  std::ifstream in(folder + "/report.json");
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  EXPECT_EQ(report["files"][0]["file"], folder + "/caf\\xe9.pdf");
  EXPECT_EQ(report["files"][0]["pictures"], nlohmann::json::array({folder + "/pictures/caf\\xe9-p1.png"}));
  EXPECT_EQ(report["summary"]["hits"], 2);
  fs::remove_all(folder);
}

// A file of more pages than the host's 1,000 artboards, made once: a white CMYK rectangle set to
// overprint on its first and last pages, nothing on the others.
const std::string& thousandAndOnePagesPdf() {
  static const std::string path = [] {
    testpdf::PdfWriter pdf;
    const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
    const std::string resources = "/ExtGState << /GS1 " + testpdf::ref(overprint) + " >>";
    for (int page = 1; page <= 1001; ++page)
      pdf.addPage(page == 1 || page == 1001 ? "/GS1 gs 0 0 0 0 k 1 1 2 2 re f\n" : "", resources,
                  "/MediaBox [0 0 10 10]");
    return pdf.writeFile("preflight-1001-pages.pdf");
  }();
  return path;
}

// Such a file is checked in parts of at most 1,000 pages, its pages and hits numbered through the
// file; --pages chooses the pages.
TEST(Preflight, AFileOfMorePagesThanTheHostsArtboardsIsCheckedInParts) {
  const std::string& pdf = thousandAndOnePagesPdf();
  const preflighttest::Outcome run = preflight({pdf});
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  const std::string out = unwrapped(run.out);
  EXPECT_NE(out.find(pdf + ": 2 hits; 1001 pages of 3.5 x 3.5 mm (10 x 10 pt), 2 objects; inks CMYK"),
            std::string::npos)
      << run.out;
  EXPECT_NE(out.find("#1 p1 p1 path 1 path fill CMYK 0/0/0/0 OPM 1 1,1 to 3,3 pt"), std::string::npos) << run.out;
  EXPECT_NE(out.find("#2 p1001 p1001 path 1 path fill CMYK 0/0/0/0 OPM 1 1,1 to 3,3 pt"), std::string::npos) << run.out;

  const preflighttest::Outcome some = preflight({"--pages", "2-3,1001", pdf});
  EXPECT_EQ(some.status, 1) << some.out << some.err;
  EXPECT_NE(unwrapped(some.out).find(pdf + ": 1 hit; 3 pages of"), std::string::npos) << some.out;
  EXPECT_NE(unwrapped(some.out).find("#1 p1001 p1001 path 1"), std::string::npos) << some.out;
}

// However wide the document, the art of its last page is checked: the white set to overprint on the
// last of 72 pages of the largest size, and of 300 pages of A0 landscape, is a hit, its box on its
// page, and nothing is left out.
TEST(Preflight, TheArtOfEveryPageIsCheckedHoweverWideTheDocument) {
  struct Case {
    const char* name;
    int pages;
    const char* box;
  };
  const Case cases[] = {{"preflight-72-largest.pdf", 72, "[0 0 14400 1000]"},
                        {"preflight-300-a0.pdf", 300, "[0 0 3370.39 2383.94]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testpdf::PdfWriter pdf;
    const int overprint = pdf.add("<< /Type /ExtGState /OP true /op true /OPM 1 >>");
    const std::string resources = "/ExtGState << /GS1 " + testpdf::ref(overprint) + " >>";
    for (int page = 1; page <= c.pages; ++page)
      pdf.addPage(page == c.pages ? "/GS1 gs 0 0 0 0 k 72 72 72 72 re f\n" : "", resources,
                  std::string("/MediaBox ") + c.box);
    const std::string file = pdf.writeFile(c.name);
    const std::string json = file + ".json";
    const preflighttest::Outcome run = preflight({"--json", json, file});
    EXPECT_EQ(run.status, 1) << run.out << run.err;
    const std::string last = "p" + std::to_string(c.pages);
    EXPECT_NE(
        unwrapped(run.out).find("#1 " + last + " " + last + " path 1 path fill CMYK 0/0/0/0 OPM 1 72,72 to 144,144 pt"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("left out"), std::string::npos) << run.out;
    std::ifstream in(json);
    const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(report.is_object());
    const nlohmann::json& checked = report["files"][0];
    EXPECT_EQ(checked["result"], "hits");
    EXPECT_FALSE(checked.contains("leftOut"));
    EXPECT_EQ(checked["hits"].size(), 1u);
    if (checked["hits"].empty()) continue;
    EXPECT_EQ(checked["hits"][0]["page"], c.pages);
    EXPECT_EQ(checked["hits"][0]["box"]["points"], nlohmann::json::parse("[72, 72, 144, 144]"));
  }
}

}  // namespace
