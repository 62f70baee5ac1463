// The hostsim command on PDF files: the shipped sample, and the open options carried to every opening.
#include <gtest/gtest.h>

#include "tests/hostsim/CommandRun.h"
#include "tests/support/PdfWriter.h"

namespace {

// Runs the shipped sample through the command: it opens it, picks the plug-in's menu item and
// answers with Enter. It passes only if the run exits 0 with nothing on stderr, the output names
// the opened document and shows the plug-in's alert text, and the host reports selecting "p1 path
// 2".
TEST(PdfCommand, TheSampleShowsThePluginsAlertAndSelectsItsWhiteOverprint) {
  const hostsimtest::Outcome outcome =
      hostsimtest::run({"--document", std::string(QEN_SOURCE_DIR) + "/samples/white-overprint.pdf", "--menu",
                        "Object Utilities>Sorvella...", "--press", "Enter"});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("host: opened document \"white-overprint\""), std::string::npos) << outcome.out;
  EXPECT_NE(outcome.out.find("This document may contain white paths or text that are set to overprint!"),
            std::string::npos)
      << outcome.out;
  EXPECT_NE(outcome.out.find("host: selected \"p1 path 2\""), std::string::npos) << outcome.out;
  EXPECT_EQ(outcome.err, "");
}

TEST(PdfCommand, PagesAndColorModelReachTheUserScriptsOpenToo) {
  testpdf::PdfWriter pdf;
  pdf.addPage("0 g 0 0 10 10 re f");
  const std::string path = pdf.writeFile("one-page.pdf");
  // Page 2 of a one-page file: with --document the run fails with status 1, and the error gives
  // the document's page count.
  const hostsimtest::Outcome document = hostsimtest::run({"--pages", "2", "--document", path});
  EXPECT_EQ(document.status, 1);
  EXPECT_NE(document.err.find(path + ": --pages names no page of the document's 1 page"), std::string::npos)
      << document.err;
  // The same option with --open must be refused too, so the page check reaches a script's own open
  // as well as --document.
  const hostsimtest::Outcome opened = hostsimtest::run({"--pages", "2", "--open", path});
  EXPECT_NE(opened.err.find(path + ": --pages names no page"), std::string::npos) << opened.err;
  // A range that names an existing page is accepted, even though 2 and 3 lie past the end.
  EXPECT_EQ(hostsimtest::run({"--pages", "1-3", "--document", path}).status, 0);
  // An RGB document: the plug-in refuses it with its own message.
  const hostsimtest::Outcome rgb = hostsimtest::run(
      {"--color-model", "RGB", "--document", path, "--menu", "Object Utilities>Sorvella...", "--press", "Enter"});
  // Only the absence of a selection is checked here; the plug-in's own refusal message is not
  // matched.
  EXPECT_EQ(rgb.out.find("host: selected"), std::string::npos) << rgb.out;
}

TEST(PdfCommand, AContentStreamCutShortOpensWithAWarningNamingThePageAndTheCause) {
  testpdf::PdfWriter pdf;
  pdf.addPage("0 g 0 0 10 10 re f");
  // The lone Q restores a state no q saved. Page 1 gives one object and page 2 only the rectangle
  // before the Q, so the import counts 2 pages and 2 objects.
  pdf.addPage("0 g 0 0 10 10 re f Q 0 g 20 20 5 5 re f");
  const std::string path = pdf.writeFile("extra-restore.pdf");
  const hostsimtest::Outcome outcome = hostsimtest::run({"--document", path});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("host: imported 2 pages, 2 objects"), std::string::npos) << outcome.out;
  // The warning is the whole of stderr, ending in one newline, and the status stays 0.
  EXPECT_EQ(outcome.err, "hostsim: warning: " + path +
                             ": read in part: page 2: Restoring state when no valid states to pop; the rest of its "
                             "content stream was not read\n");
}

}  // namespace
