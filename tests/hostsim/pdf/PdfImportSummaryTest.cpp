// The command's line on what a PDF's import made, which scripts/pdf-corpus reads.
#include <gtest/gtest.h>

#include "tests/hostsim/CommandRun.h"
#include "tests/support/PdfWriter.h"

namespace {

// Page 1 paints two rectangles and page 2 one, so the summary reads 2 pages and 3 objects.
TEST(PdfImportSummary, FollowsTheOpenedDocumentWithItsPagesAndObjects) {
  testpdf::PdfWriter pdf;
  pdf.addPage("0 g 0 0 10 10 re f 20 20 10 10 re f");
  pdf.addPage("0.1 0.2 0.3 0.4 k 0 0 10 10 re f");
  const hostsimtest::Outcome two = hostsimtest::run({"--document", pdf.writeFile("summary-two-pages.pdf")});
  EXPECT_EQ(two.status, 0) << two.err;
  // The summary line must directly follow the opened-document line, newline to newline.
  EXPECT_NE(two.out.find("host: opened document \"summary-two-pages\"\nhost: imported 2 pages, 3 objects\n"),
            std::string::npos)
      << two.out;

  testpdf::PdfWriter single;
  single.addPage("0 g 0 0 10 10 re f");
  const hostsimtest::Outcome one = hostsimtest::run({"--document", single.writeFile("summary-one-page.pdf")});
  // A count of one takes the singular "page" and "object".
  EXPECT_NE(one.out.find("host: imported 1 page, 1 object\n"), std::string::npos) << one.out;

  // A document described in JSON was not imported.
  const hostsimtest::Outcome json =
      hostsimtest::run({"--document", std::string(QEN_SOURCE_DIR) + "/samples/overprint.json"});
  // A JSON-described document prints no imported line at all.
  EXPECT_EQ(json.out.find("host: imported"), std::string::npos) << json.out;
}

}  // namespace
