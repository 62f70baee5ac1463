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

  hostsim::PdfLimits limits;
  limits.formNesting = 3;
  limits.objectsPerPage = 10;
  limits.decodedStreamBytes = 1000;
  struct Case {
    const PdfWriter& pdf;
    const char* name;
    const char* limit;
  };
  const Case cases[] = {
      {selfDrawing, "self-drawing", "page 1: a form that draws itself, past the limit of form nesting"},
      {nested, "nested", "page 1: forms nested more than 3 deep, the limit of form nesting"},
      {crowded, "crowded", "page 1: more than 10 objects, the limit of objects per page"},
      {far, "far", "page 1: coordinates outside the host's range of 1,000,000 points either way"},
      {long_, "long",
       "page 1: a content stream decodes to more than 1,000 bytes, the limit of decoded bytes per stream"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(openLimited(each.pdf, each.name, limits), nullptr) << each.name;
    EXPECT_EQ(error, each.limit);
    EXPECT_TRUE(host.state<hostsim::DocumentListState>().documents.empty());
  }
  // Within the limits the same files open.
  EXPECT_NE(openLimited(nested, "nested", hostsim::PdfLimits()), nullptr) << error;
  EXPECT_NE(openLimited(crowded, "crowded", hostsim::PdfLimits()), nullptr) << error;
}

}  // namespace
}  // namespace pdftest
