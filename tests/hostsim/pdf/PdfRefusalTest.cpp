// Files the import refuses: what is not a PDF, what poppler cannot repair, what needs a password, and
// what passes a limit.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/hostsim/CommandRun.h"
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

  PdfWriter far;
  far.addPage("10000000 0 0 1 0 0 cm 0 g 0 0 1 1 re f");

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
      {far, "far", "page 1: coordinates outside the host's range of 1,000,000 points either way"},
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
