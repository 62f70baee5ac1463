// hostsim --preflight: the report of each file in the order given, whatever order the processes end
// in; the JSON report against its schema; exit statuses; a crash or a hang of one file's process;
// folders; the plug-in's refusal of an RGB document; the progress line on a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/hostsim/preflight/PreflightRun.h"
#include "tests/support/JsonSchemaValidator.h"
#include "tests/support/PdfWriter.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using preflighttest::preflight;
using preflighttest::sample;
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

// A page whose content poppler stops reading at an operator with too few operands.
std::string cutShortPdf(const std::string& name) {
  testpdf::PdfWriter pdf;
  pdf.addPage("0 0 0 0 k 20 20 60 40 re f 5 m 0 0 0 1 k 0 0 10 10 re f");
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

// The files of the summary lines, in the order printed.
std::vector<std::string> summaryFiles(const std::string& out) {
  std::vector<std::string> files;
  for (const std::string& line : linesOf(out)) {
    if (line.empty()) break;
    const size_t colon = line.find(": ");
    if (colon != std::string::npos && line.find("  ") == std::string::npos) files.push_back(line.substr(0, colon));
  }
  return files;
}

// Sets an environment variable for the child processes of one test.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::string& value) : name_(name) { setenv(name, value.c_str(), 1); }
  ~ScopedVariable() { unsetenv(name_); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
};

TEST(Preflight, EachHitIsALineWithItsPaintModeAndBoxAndEachFileASummary) {
  const std::string pdf = whiteOverprintPdf("preflight-white.pdf");
  const preflighttest::Outcome run = preflight({pdf, sample("prepress.json")});
  EXPECT_EQ(run.status, 1) << run.err;
  const size_t tableAt = run.out.find("\n\n");
  ASSERT_NE(tableAt, std::string::npos) << run.out;
  EXPECT_EQ(withoutTimes(run.out.substr(0, tableAt + 1)),
            pdf +
                "  p1  #1  p1 path 2          path  fill CMYK 0/0/0/0             OPM 0  knocks out: OPM 0  "
                "20,20 to 80,60 pt         7.1,7.1 to 28.2,21.2 mm\n" +
                pdf +
                "  p1  #2  p1 text 1 \"Total\"  text  fill gray 0 in run 1 \"Total\"  OPM 0  knocks out: gray   "
                "100,100 to 153.35,124 pt  35.3,35.3 to 54.1,43.7 mm\n" +
                pdf + ": 1 page, 4 objects, 2 hits, T s\n" + sample("prepress.json") +
                "  -  #1  Outlined headline O  compound path  fill CMYK 0/0/0/0                              OPM -  "
                "                  72,620 to 132,700 pt   25.4,218.7 to 46.6,246.9 mm\n" +
                sample("prepress.json") +
                "  -  #2  Spot red at 0 %      path           fill spot \"Brand Red\" 0 %                      OPM -  "
                "                  160,640 to 220,700 pt  56.4,225.8 to 77.6,246.9 mm\n" +
                sample("prepress.json") +
                "  -  #3  Caption              text           fill CMYK 0/0/0/0 in run 1 \"White overprint \"  OPM -  "
                "                  no box                 no box\n" +
                sample("prepress.json") +
                "  -  #4  Locked white rule    path           stroke CMYK 0/0/0/0                            OPM -  "
                "                  72,560 to 540,560 pt   25.4,197.6 to 190.5,197.6 mm\n" +
                sample("prepress.json") +
                "  -  #5  Hidden white note    path           fill gray 0                                    OPM -  "
                "knocks out: gray  400,100 to 500,200 pt  141.1,35.3 to 176.4,70.6 mm\n" +
                sample("prepress.json") + ": 1 page, 10 objects, 5 hits, T s\n");
  // The table: a line per file, then the count.
  const std::vector<std::string> table = linesOf(run.out.substr(tableAt + 2));
  ASSERT_EQ(table.size(), 4u) << run.out;
  EXPECT_TRUE(std::regex_match(table[0], std::regex("file +pages  objects  hits +time  result"))) << table[0];
  EXPECT_TRUE(std::regex_match(table[1], std::regex(pdf + " +1 +4 +2 +[0-9.]+ s  hits"))) << table[1];
  EXPECT_TRUE(std::regex_match(table[2], std::regex(sample("prepress.json") + " +1 +10 +5 +[0-9.]+ s  hits")))
      << table[2];
  EXPECT_EQ(table[3], "2 files: 7 hits in 2 files, 0 clean");
  // The compound path is named once though the plug-in selects both its members.
  EXPECT_EQ(run.err, "");

  // Skipping locked or hidden items, through the plug-in's own preferences.
  const preflighttest::Outcome skipping = preflight({"--skip-locked-hidden", sample("prepress.json")});
  EXPECT_NE(skipping.out.find("prepress.json: 1 page, 10 objects, 3 hits"), std::string::npos) << skipping.out;
  EXPECT_EQ(skipping.out.find("Locked white rule"), std::string::npos);
}

TEST(Preflight, TheJsonReportFollowsItsSchemaForFilesOfEveryOutcome) {
  const std::string folder = testsupport::scratchFolder("preflight-json");
  ASSERT_FALSE(folder.empty());
  fs::create_directories(folder + "/inner");
  fs::copy_file(whiteOverprintPdf("preflight-json.pdf"), folder + "/inner/white.pdf");
  fs::copy_file(sample("prepress.json"), folder + "/prepress.json");  // not a PDF: not searched
  const std::string json = folder + "/report.json";
  const std::string pictures = folder + "/pictures";
  const preflighttest::Outcome run = preflight({"--json", json, "--pictures", pictures, folder, sample("rgb.json"),
                                                sample("clean.json"), folder + "/missing.pdf"});
  EXPECT_EQ(run.status, 2);

  std::ifstream in(json);
  const nlohmann::json report = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(report.is_object());
  std::ifstream schemaFile(std::string(QEN_SOURCE_DIR) + "/docs/preflight.schema.json");
  const nlohmann::json schema = nlohmann::json::parse(schemaFile);
  testsupport::SchemaValidator validator(schema);
  EXPECT_EQ(validator.validate(report), std::vector<std::string>{});

  EXPECT_EQ(report["summary"],
            nlohmann::json::parse(R"({"files": 4, "hits": 2, "filesWithHits": 1, "clean": 1, "notChecked": 1,
                                      "notRead": 1, "exitStatus": 2})"));
  const nlohmann::json& files = report["files"];
  ASSERT_EQ(files.size(), 4u);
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
  EXPECT_EQ(files[1]["result"], "not checked");
  EXPECT_EQ(files[1]["message"], "Only CMYK color mode documents can be scanned.");
  EXPECT_EQ(files[2]["result"], "clean");
  EXPECT_EQ(files[3]["result"], "not read");
  EXPECT_FALSE(files[3].contains("pages"));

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
      {{sample("clean.json")}, 0, "clean.json: 1 page, 3 objects, 0 hits"},
      {{sample("overprint.json")}, 1, "hits"},
      {{sample("overprint.json"), "no-such.pdf"}, 2, "no-such.pdf: not read: cannot open file no-such.pdf"},
      {{cutShortPdf("cut-short.pdf")},
       2,
       "read in part: page 1: Too few (1) args to 'm' operator; the rest of its content stream was not read"},
      {{"--jobs", "0", sample("clean.json")}, 2, ""},
      {{"--frobnicate", sample("clean.json")}, 2, ""},
      {{}, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("no file") : c.args.front());
    const preflighttest::Outcome run = preflight(c.args);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << run.out;
  }
}

TEST(Preflight, TheReportKeepsTheOrderGivenWhileProcessesEndInAnyOrder) {
  const std::string busy = busyPdf("preflight-busy.pdf");
  std::vector<std::string> files = {busy};
  for (const char* name : {"clean.json", "prepress.json", "locked.json", "overprint.json", "clean.json"})
    files.push_back(sample(name));
  std::vector<std::string> args = {"--jobs", "4"};
  args.insert(args.end(), files.begin(), files.end());
  const preflighttest::Outcome run = preflight(args);
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(summaryFiles(run.out), files) << run.out;
  // The table lists them in the same order.
  const std::vector<std::string> lines = linesOf(run.out);
  const size_t table = std::find(lines.begin(), lines.end(), std::string()) - lines.begin();
  ASSERT_LT(table + files.size() + 2, lines.size());
  for (size_t i = 0; i < files.size(); ++i)
    EXPECT_EQ(lines[table + 2 + i].rfind(files[i], 0), 0u) << lines[table + 2 + i];
}

TEST(Preflight, AFileWhoseProcessCrashesOrHangsIsNotReadAndTheOthersStillFinish) {
  {
    const ScopedVariable fault("QEN_PREFLIGHT_TEST_FAULT", "crash:clean.json");
    const preflighttest::Outcome run = preflight({sample("clean.json"), sample("overprint.json")});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.out.find("clean.json: not read: the check failed: it was killed by signal 6 (Aborted)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("overprint.json: 1 page"), std::string::npos) << run.out;
  }
  {
    const ScopedVariable fault("QEN_PREFLIGHT_TEST_FAULT", "hang:locked.json");
    const preflighttest::Outcome run = preflight({"--timeout", "0.2", sample("locked.json"), "no-such.pdf"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(
        run.out.find("locked.json: not read: the check failed: it ran past the time-out of 0.2 s and was stopped"),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("no-such.pdf: not read"), std::string::npos) << run.out;
  }
}

// Off a terminal there is none: the other tests' runs write nothing to the error output.
TEST(Preflight, OnATerminalAProgressLineCountsFilesAndHitsAndGoesAtTheEnd) {
  const preflighttest::Outcome shown = preflight({sample("overprint.json"), sample("clean.json")}, true);
  EXPECT_NE(shown.err.find("\rchecked 1 of 2 files, "), std::string::npos) << shown.err;
  ASSERT_GE(shown.err.size(), 4u);
  EXPECT_EQ(shown.err.substr(shown.err.size() - 4), "\r\033[K");
  EXPECT_EQ(shown.out.find('\r'), std::string::npos);
}

}  // namespace
