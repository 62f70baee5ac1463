// Files the import refuses: what is not a PDF, what poppler cannot repair, what needs a password, and
// what passes a limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/hostsim/CommandRun.h"
#include "tests/hostsim/pdf/PdfFilters.h"
#include "tests/hostsim/pdf/PdfFixture.h"
#include "tests/support/TestOutput.h"

namespace pdftest {
namespace {

class PdfRefusalTest : public PdfFixture {
 protected:
  std::string writeBytes(const std::string& name, const std::string& bytes) {
    const std::string path = testsupport::testOutputFolder("pdf") + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(PdfRefusalTest, AFileThatCannotBeOpenedNamesTheFileAndTheCause) {
  PdfWriter encrypted;
  encrypted.addPage("0 g 0 0 10 10 re f");
  const int dictionary = encrypted.add("<< /Filter /Standard /V 1 /R 2 /O <" + std::string(64, 'A') + "> /U <" +
                                       std::string(64, 'B') + "> /P -4 >>");
  encrypted.addTrailerEntries("/Encrypt " + ref(dictionary) + " /ID [<0123456789ABCDEF> <0123456789ABCDEF>]");
  struct Case {
    std::string path;
    const char* cause;
  };
  const Case cases[] = {
      {writeBytes("not-a-pdf.pdf", "{\"layers\": []}"), "not a PDF"},
      {writeBytes("damaged.pdf", "%PDF-1.7\nthis is no PDF at all\n"), "damaged beyond repair"},
      {encrypted.writeFile("encrypted.pdf"), "encrypted and needs a password"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(hostsim::openDocumentFile(host, each.path, &error), nullptr) << each.path;
    EXPECT_EQ(error.find(each.path + ": "), 0u) << error;
    EXPECT_NE(error.find(each.cause), std::string::npos) << error;
    EXPECT_TRUE(host.state<hostsim::DocumentListState>().documents.empty());
  }
  // The command ends the run with the cause and status 1; a bad page list is a bad command line.
  const hostsimtest::Outcome refused = hostsimtest::run({"--document", cases[1].path});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("hostsim: " + cases[1].path + ": damaged beyond repair"), std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out.find("poppler"), std::string::npos);
  EXPECT_EQ(hostsimtest::run({"--pages", "3-1", "--document", cases[1].path}).status, 2);
  EXPECT_EQ(hostsimtest::run({"--color-model", "Gray"}).status, 2);
}

TEST_F(PdfRefusalTest, PastALimitTheFileIsRefusedNamingTheLimit) {
  PdfWriter selfDrawing;
  const int form = selfDrawing.reserve();
  selfDrawing.set(form, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /Me " +
                            ref(form) + " >> >> /Length 6 >>\nstream\n/Me Do\nendstream");
  selfDrawing.addPage("/Fm0 Do", "/XObject << /Fm0 " + ref(form) + " >>");

  // The inner form draws the outer one it is drawn in.
  PdfWriter mutual;
  const int outer = mutual.reserve();
  const int innerForm =
      mutual.addForm("[0 0 10 10]", "0 g 0 0 1 1 re f /Out Do", "/XObject << /Out " + ref(outer) + " >>");
  mutual.set(outer, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /In " +
                        ref(innerForm) + " >> >> /Length 6 >>\nstream\n/In Do\nendstream");
  mutual.addPage("/Fm0 Do", "/XObject << /Fm0 " + ref(outer) + " >>");

  PdfWriter nested;
  int inner = nested.addForm("[0 0 10 10]", "0 g 0 0 1 1 re f");
  for (int depth = 0; depth < 4; ++depth)
    inner = nested.addForm("[0 0 10 10]", "/In Do", "/XObject << /In " + ref(inner) + " >>");
  nested.addPage("/Fm0 Do", "/XObject << /Fm0 " + ref(inner) + " >>");

  PdfWriter crowded;
  std::string many;
  for (int i = 0; i < 11; ++i) many += "0 g 0 0 1 1 re f\n";
  crowded.addPage(many);

  PdfWriter long_;
  long_.addPage(std::string(2000, ' ') + "0 g 0 0 1 1 re f");

  // Each form's content is small; drawn again and again, the page decodes more than its budget.
  PdfWriter redrawn;
  const int body = redrawn.addForm("[0 0 10 10]", "%" + std::string(200, 'x') + "\n0 g 0 0 1 1 re f");
  redrawn.addPage("/F Do /F Do /F Do /F Do /F Do /F Do", "/XObject << /F " + ref(body) + " >>");

  // A form that draws nothing, drawn many times: operators, not art, pass the limit.
  PdfWriter idle;
  const int nothing = idle.addForm("[0 0 10 10]", "q Q q Q q Q q Q q Q q Q q Q q Q q Q q Q");
  idle.addPage("/N Do /N Do /N Do /N Do /N Do /N Do /N Do /N Do /N Do /N Do /N Do /N Do",
               "/XObject << /N " + ref(nothing) + " >>");

  // An inline image's data within the budget, its size past it.
  PdfWriter inlineImage;
  inlineImage.addPage("q 10 0 0 10 0 0 cm BI /W 40 /H 40 /BPC 8 /CS /G /F /AHx ID 00> EI Q");

  hostsim::PdfLimits limits;
  limits.formNesting = 3;
  limits.objectsPerPage = 10;
  limits.decodedBytesPerPage = 1000;
  limits.operatorsPerPage = 100;
  struct Case {
    const PdfWriter& pdf;
    const char* name;
    const char* limit;
  };
  const Case cases[] = {
      {selfDrawing, "self-drawing", "page 1: a form that draws itself"},
      {mutual, "mutual", "page 1: a form that draws itself"},
      {nested, "nested", "page 1: forms nested more than 3 deep, the limit of form nesting"},
      {crowded, "crowded", "page 1: more than 10 objects, the limit of objects per page"},
      {long_, "long", "page 1: its content decodes to more than 1,000 bytes, the limit of decoded content per page"},
      {redrawn, "redrawn",
       "page 1: its content decodes to more than 1,000 bytes, the limit of decoded content per page"},
      {idle, "idle",
       "page 1: more than 100 operators in its content (a form's counted each time it is drawn), the limit of "
       "operators per page"},
      {inlineImage, "inline-image",
       "page 1: its inline images decode to more than 1,000 bytes, the limit of decoded content per page"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(openLimited(each.pdf, each.name, limits), nullptr) << each.name;
    EXPECT_EQ(error, each.limit);
    EXPECT_TRUE(host.state<hostsim::DocumentListState>().documents.empty());
  }
  // Within the limits the same files open.
  for (const PdfWriter* pdf : {&nested, &crowded, &redrawn, &idle, &inlineImage})
    EXPECT_NE(openLimited(*pdf, "within", hostsim::PdfLimits()), nullptr) << error;
}

TEST_F(PdfRefusalTest, AFormWhoseResourcesOnlyNameItselfOrItsOuterFormIsRead) {
  // Producers share one resource dictionary across a page and its forms: the forms' resources name
  // the forms themselves without drawing them.
  PdfWriter pdf;
  const int outer = pdf.reserve();
  const int inner = pdf.reserve();
  const std::string shared = "/XObject << /Outer " + ref(outer) + " /Inner " + ref(inner) + " >>";
  pdf.set(inner, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << " + shared +
                     " >> /Length 16 >>\nstream\n0 g 0 0 1 1 re f\nendstream");
  pdf.set(outer, "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << " + shared +
                     " >> /Length 9 >>\nstream\n/Inner Do\nendstream");
  pdf.addPage("/Outer Do", shared);
  ASSERT_NE(open(pdf, "shared-resources"), nullptr) << error;
  EXPECT_EQ(childNames(*art("p1 group 1")), std::vector<std::string>{"p1 group 2"});
  EXPECT_EQ(childNames(*art("p1 group 2")), std::vector<std::string>{"p1 path 1"});
}

TEST_F(PdfRefusalTest, AContentStreamCutShortIsReadInPartAndTheDocumentSaysWhereAndWhy) {
  PdfWriter pdf;
  const int form = pdf.addForm("[0 0 10 10]", "0 g 0 0 1 1 re f 1 2 3 re 0 g 2 2 1 1 re f");
  pdf.addPage("0 g 0 0 10 10 re f /Fm Do 0 g 5 5 1 1 re f", "/XObject << /Fm " + ref(form) + " >>");
  pdf.addPage("0 g 0 0 10 10 re f");
  ASSERT_NE(open(pdf, "cut-short"), nullptr) << error;
  // The form's content ends at the operator; the page's goes on after the form.
  EXPECT_NE(art("p1 path 1"), nullptr);
  EXPECT_NE(art("p1 path 2"), nullptr);
  EXPECT_NE(art("p1 path 3"), nullptr);
  EXPECT_EQ(art("p1 path 4"), nullptr);
  EXPECT_EQ(document->readInPart, std::vector<std::string>{"page 1: Too few (3) args to 're' operator; the rest of "
                                                           "its content stream was not read"});
  // A whole file says nothing.
  ASSERT_NE(openPage("whole", "0 g 0 0 10 10 re f"), nullptr) << error;
  EXPECT_TRUE(document->readInPart.empty());
}

TEST_F(PdfRefusalTest, ContentWhoseFilterDidNotReachItsEndIsReadInPartWhateverPopplerSaid) {
  // Fourteen paths; each filter's data whole, then cut in half (poppler complains of a cut Flate
  // stream of compressed blocks only; of the others it says nothing).
  std::string content;
  for (int i = 0; i < 14; ++i) content += "0 g " + std::to_string(i * 12) + " 0 10 10 re f\n";
  const std::string notWhole = "page 1: its content stream was not decoded whole: ";
  struct Case {
    const char* name;
    std::string filter;
    std::string data;
    std::string readInPart;  // "" read whole
  };
  const Case cases[] = {
      {"flate", "/FlateDecode", flate(content), ""},
      {"flate-cut", "/FlateDecode", cut(flate(content)), notWhole + "its FlateDecode data ends early"},
      {"stored", "/FlateDecode", storedFlate(content), ""},
      {"stored-cut", "/FlateDecode", cut(storedFlate(content)), notWhole + "its FlateDecode data ends early"},
      {"lzw", "/LZWDecode", lzw(content), ""},
      {"lzw-cut", "/LZWDecode", cut(lzw(content)), notWhole + "its LZWDecode data ends early"},
      {"run-length", "/RunLengthDecode", runLength(content), ""},
      {"run-length-cut", "/RunLengthDecode", cut(runLength(content)), notWhole + "its RunLengthDecode data ends early"},
      {"hex", "/ASCIIHexDecode", asciiHex(content), ""},
      {"hex-cut", "/ASCIIHexDecode", cut(asciiHex(content)), notWhole + "its ASCIIHexDecode data ends early"},
      {"85", "/ASCII85Decode", ascii85(content), ""},
      {"85-cut", "/ASCII85Decode", cut(ascii85(content)), notWhole + "its ASCII85Decode data ends early"},
      // Each filter of a chain: the hex data whole, the Flate data under it cut.
      {"chain", "[/ASCIIHexDecode /FlateDecode]", asciiHex(flate(content)), ""},
      {"chain-cut", "[/ASCIIHexDecode /FlateDecode]", asciiHex(cut(flate(content))),
       notWhole + "its FlateDecode data ends early"},
      {"unknown", "/NoSuchDecode", content, notWhole + "it is encoded with a filter that cannot be read"},
      {"image-filter", "/DCTDecode", content, notWhole + "it is encoded with DCTDecode, which holds no content"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfWriter pdf;
    // The page's content stream, written before the page, encoded.
    pdf.set(pdf.addPage("") - 1, "<< /Filter " + c.filter + " /Length " + std::to_string(c.data.size()) +
                                     " >>\nstream\n" + c.data + "\nendstream");
    ASSERT_NE(open(pdf, c.name), nullptr) << error;
    EXPECT_EQ(document->readInPart,
              c.readInPart.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.readInPart});
    if (c.readInPart.empty()) {
      EXPECT_NE(art("p1 path 14"), nullptr);
    }
  }
}

TEST_F(PdfRefusalTest, PopplerStoppingAtTheLastOperatorLosesNothingAndEarlierIsReadInPart) {
  const std::string rest = "; the rest of its content stream was not read";
  struct Case {
    const char* content;
    std::vector<std::string> readInPart;
    bool painted = true;  // the fill before the stop
  };
  const Case cases[] = {
      // A Q with no q, or an operator short of operands, ends the content: nothing follows it.
      {"0 g 0 0 10 10 re f Q", {}},
      {"0 g 0 0 10 10 re f 1 2 3 re", {}},
      {"0 g 0 0 10 10 re f Q % the end\n", {}},
      // Before other operators, those are not read.
      {"0 g 0 0 10 10 re f Q 0 g 20 20 5 5 re f", {"page 1: Restoring state when no valid states to pop" + rest}},
      {"0 g 0 0 10 10 re Q f", {"page 1: Restoring state when no valid states to pop" + rest}, false},
      {"0 g 0 0 10 10 re f 1 2 3 re 5 w", {"page 1: Too few (3) args to 're' operator" + rest}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    ASSERT_NE(openPage("stopped", c.content), nullptr) << error;
    EXPECT_EQ(document->readInPart, c.readInPart);
    EXPECT_EQ(art("p1 path 1") != nullptr, c.painted);
  }
}

TEST_F(PdfRefusalTest, FormsNestAsDeepAsPopplerDrawsThemAndDeeperIsRefused) {
  // Poppler draws a form nested 100 deep and skips one deeper without a word.
  struct Case {
    int depth;
    const char* refusal;  // null: opened
  };
  const Case cases[] = {
      {33, nullptr},
      {100, nullptr},
      {101, "page 1: forms nested more than 100 deep, the limit of form nesting"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.depth);
    PdfWriter nested;
    int inner = nested.addForm("[0 0 10 10]", "0 g 0 0 1 1 re f");
    for (int depth = 1; depth < c.depth; ++depth)
      inner = nested.addForm("[0 0 10 10]", "/In Do", "/XObject << /In " + ref(inner) + " >>");
    nested.addPage("/Fm0 Do", "/XObject << /Fm0 " + ref(inner) + " >>");
    const hostsim::HostDocument* opened = open(nested, "nested");
    if (c.refusal) {
      EXPECT_EQ(opened, nullptr);
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      continue;
    }
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_NE(art("p1 path 1"), nullptr);
    EXPECT_TRUE(document->readInPart.empty());
  }
}

TEST_F(PdfRefusalTest, ArtPastTheHostsCoordinatesIsLeftOutSayingWhetherItCanPrint) {
  const std::string range = "the host's range of 1,000,000 points either way";
  struct Case {
    const char* name;
    std::string content;
    std::vector<std::string> readInPart;
    std::vector<std::string> leftOut;
  };
  const Case cases[] = {
      // From the page to 3.4e38 points right of it: the page shows part of it.
      {"reaching",
       "0 g 0 0 m 340290000000000000000000000000000000000.0 50 l 50 50 l f",
       {"page 1: a path reaching past " + range + " was left out"},
       {}},
      {"stretched",
       "q 10000000 0 0 1 0 0 cm 0 g 0 0 1 1 re f Q",
       {"page 1: a path reaching past " + range + " was left out"},
       {}},
      // Wholly past one side: far off the page, it cannot print.
      {"far-path",
       "0 g 2000000 0 m 3000000 0 l 3000000 10 l f",
       {},
       {"page 1: a path wholly past " + range + ", far off the page, was left out: it cannot print"}},
      {"far-text",
       "BT /F1 12 Tf 0 -5000000 Td (Far) Tj ET",
       {},
       {"page 1: a text wholly past " + range + ", far off the page, was left out: it cannot print"}},
      {"far-image",
       "q 10 0 0 10 0 5000000 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q",
       {},
       {"page 1: an image wholly past " + range + ", far off the page, was left out: it cannot print"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfWriter pdf;
    pdf.addPage(c.content + "\n0 g 10 10 20 20 re f", "/Font << /F1 " + ref(pdf.addStandardFont("Helvetica")) + " >>");
    ASSERT_NE(open(pdf, c.name), nullptr) << error;
    EXPECT_EQ(document->readInPart, c.readInPart);
    EXPECT_EQ(document->leftOut, c.leftOut);
    // The rest is read: the one art the page has within the range.
    EXPECT_NE(art("p1 path 1"), nullptr);
    EXPECT_EQ(document->artwork.allArt().size(), 1u);
  }
  // The command says so and opens the file.
  PdfWriter pdf;
  pdf.addPage(cases[2].content);
  const std::string path = pdf.writeFile("far-command.pdf");
  const hostsimtest::Outcome outcome = hostsimtest::run({"--document", path});
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "hostsim: note: " + path + ": " + cases[2].leftOut.front() + "\n");
}

// Whether art past the host's range can print is judged in its page's own space, wherever the page
// lies: on the first page of 72 of the largest size and on the last, which lies far from the origin,
// art on or near the page is kept and art wholly past the range is left out alike; only art farther
// off than the pages' art reaches (kPdfArtReach) may be moved past the range by its page's place,
// which reads the page in part.
TEST_F(PdfRefusalTest, ArtPastTheRangeIsJudgedInItsPagesOwnSpaceWhereverThePageLies) {
  const std::string range = "the host's range of 1,000,000 points either way";
  enum Outcome { kKept, kLeftOut, kReadInPart };
  struct Case {
    const char* name;
    const char* content;
    const char* what;
    Outcome first, last;  // on page 1 and on page 72
  };
  const Case cases[] = {
      {"on the page", "0 g 72 72 72 72 re f", "a path", kKept, kKept},
      {"within reach", "0 g -499000 -499000 m 499000 -499000 l 499000 499000 l f", "a path", kKept, kKept},
      {"right", "0 g 1000100 72 m 1000200 72 l 1000200 144 l f", "a path", kLeftOut, kLeftOut},
      // Page 72 lies below the origin: placed, this art would be within the host's range.
      {"above", "0 g 72 1000100 m 144 1000100 l 144 1000200 l f", "a path", kLeftOut, kLeftOut},
      {"text below", "BT /F1 12 Tf 72 -1000100 Td (Far) Tj ET", "a text", kLeftOut, kLeftOut},
      {"image left", "q 10 0 0 10 -1000100 72 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \x80 EI Q", "an image", kLeftOut,
       kLeftOut},
      {"reaching", "0 g 0 0 m 340290000000000000000000000000000000000.0 50 l 50 50 l f", "a path", kReadInPart,
       kReadInPart},
      {"moved past", "0 g 900000 72 m 950000 72 l 950000 144 l f", "a path", kKept, kReadInPart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfWriter pdf;
    const int font = pdf.addStandardFont("Helvetica");
    addPages(pdf, 72, "[0 0 14400 1000]", {1, 72}, c.content + std::string("\n0 g 10 10 20 20 re f"),
             "/Font << /F1 " + ref(font) + " >>");
    ASSERT_NE(open(pdf, "placed"), nullptr) << error;
    std::vector<std::string> readInPart, leftOut;
    for (const std::pair<int, Outcome>& page : {std::make_pair(1, c.first), std::make_pair(72, c.last)}) {
      const std::string where = "page " + std::to_string(page.first) + ": " + c.what;
      if (page.second == kLeftOut)
        leftOut.push_back(where + " wholly past " + range + ", far off the page, was left out: it cannot print");
      if (page.second == kReadInPart) readInPart.push_back(where + " reaching past " + range + " was left out");
      size_t onPage = 0;
      for (const HostArt* each : document->artwork.allArt()) onPage += each->page == page.first ? 1 : 0;
      // The page's art within the range, and the case's art where it is kept.
      EXPECT_EQ(onPage, page.second == kKept ? 2u : 1u) << "page " << page.first;
    }
    EXPECT_EQ(document->leftOut, leftOut);
    EXPECT_EQ(document->readInPart, readInPart);
  }
}

TEST_F(PdfRefusalTest, TheScanEndsAnInlineImageAtAnEIBetweenWhiteSpace) {
  // Filtered data holding "EI" inside a token: a scan that stopped there would read "/Hid Do" as an
  // operator of the page, where it is the image's data.
  PdfWriter pdf;
  const int form = pdf.add("<< /Type /XObject /Subtype /Form /BBox [0 0 1 1] /Length 0 >>\nstream\n\nendstream");
  pdf.addPage("BI /W 1 /H 1 /BPC 8 /CS /G /F /AHx ID 0EI/Hid Do 0> EI 0 g 0 0 1 1 re f",
              "/XObject << /Hid " + ref(form) + " >>");
  hostsim::PdfLimits limits;
  limits.operatorsPerPage = 4;  // BI, g, re, f
  ASSERT_NE(openLimited(pdf, "inline-ei", limits), nullptr) << error;
  EXPECT_NE(art("p1 path 1"), nullptr);
}

}  // namespace
}  // namespace pdftest
