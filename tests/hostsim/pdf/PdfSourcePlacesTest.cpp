// Each imported art names the content stream it was drawn from and the operator that painted it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/pdf/PdfContentTokens.h"
#include "hostsim/pdf/PdfOrigin.h"
#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

using hostsim::operatorName;
using hostsim::PdfContentTokens;
using hostsim::tokenizeContent;

class PdfSourcePlacesTest : public PdfFixture {
 protected:
  const hostsim::PdfContentUse& useOf(const HostArt& art) const {
    return document->pdfOrigin->uses.at(art.sourceUse - 1);
  }
};

TEST(PdfContentTokensTest, OperatorsStandOutsideArraysDictionariesStringsAndInlineImages) {
  const std::string content =
      "q [(a ] f) -20 (b\\) Tj)] TJ /P <</MCID 0 /K [1 f]>> BDC %f comment\n"
      "BI /W 2 /H 1 /F [/AHx] ID 00ff> EI true null W* n EMC 0 0 m 1 1 l S Q";
  const PdfContentTokens tokens = tokenizeContent(content);
  std::vector<std::string> names;
  for (const auto& op : tokens.operators) names.push_back(operatorName(content, op));
  EXPECT_EQ(names, (std::vector<std::string>{"q", "TJ", "BDC", "BI", "W*", "n", "EMC", "m", "l", "S", "Q"}));
  EXPECT_EQ(content.substr(tokens.operators[3].start, tokens.operators[3].end - tokens.operators[3].start),
            "BI /W 2 /H 1 /F [/AHx] ID 00ff> EI");
  // The operands of W* start past the inline image: true and null are its operands.
  EXPECT_EQ(content.substr(tokens.operators[4].operandsStart, 11), " true null ");
  EXPECT_TRUE(tokens.operators[9].classes & hostsim::kPdfPathPaint);
  EXPECT_TRUE(tokens.operators[7].classes & hostsim::kPdfPathConstruction);
}

TEST_F(PdfSourcePlacesTest, ArtNamesItsPaintingOperatorThroughQMarkedContentInlineImagesTextAndForms) {
  PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica");
  const std::string formContent = "q 0 g 0 0 5 5 re f Q 1 0 0 RG 1 1 3 3 re s";
  const int form = pdf.addForm("[0 0 100 100]", formContent);
  const std::string content =
      "q 1 0 0 RG 0 0 10 10 re S Q\n"
      "/P <</MCID 0>> BDC 0 g 10 10 5 5 re f EMC\n"
      "BI /W 2 /H 1 /CS /G /BPC 8 /F /AHx ID 00ff> EI\n"
      "0 g 20 20 5 5 re f\n"
      "BT /F1 12 Tf 10 50 Td [(A) -20 (B)] TJ (C) Tj 2 Tr (D) ' ET\n"
      "/Fm0 Do\n"
      "1 g 30 30 5 5 re B /Fm0 Do 0 g 40 40 5 5 re f";
  pdf.addPage(content, "/Font << /F1 " + ref(font) + " >> /XObject << /Fm0 " + ref(form) + " >>");
  ASSERT_NE(open(pdf, "places"), nullptr) << error;
  ASSERT_TRUE(document->pdfOrigin);
  const PdfContentTokens page = tokenizeContent(content + "\n");
  const PdfContentTokens inForm = tokenizeContent(formContent + "\n");
  struct Case {
    const char* art;
    bool inForm;
    size_t op;
    const char* name;
  };
  const Case cases[] = {
      {"p1 path 1", false, 3, "S"},        {"p1 path 2", false, 8, "f"},          {"p1 image 1", false, 10, "BI"},
      {"p1 path 3", false, 13, "f"},       {"p1 text 1 \"AB\"", false, 17, "TJ"}, {"p1 text 2 \"C\"", false, 18, "Tj"},
      {"p1 text 3 \"D\"", false, 20, "'"}, {"p1 group 1", false, 22, "Do"},       {"p1 path 4", true, 3, "f"},
      {"p1 path 5", true, 7, "s"},         {"p1 path 6", false, 25, "B"},         {"p1 group 2", false, 26, "Do"},
      {"p1 path 9", false, 29, "f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    const HostArt* found = art(c.art);
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->sourceUse, 0u);
    const hostsim::PdfContentUse& use = useOf(*found);
    EXPECT_EQ(use.page, 1);
    EXPECT_EQ(use.formObject, c.inForm ? form : 0);
    EXPECT_EQ(found->sourceOperator, c.op);
    const PdfContentTokens& tokens = c.inForm ? inForm : page;
    ASSERT_LT(found->sourceOperator, tokens.operators.size());
    EXPECT_EQ(operatorName(c.inForm ? formContent + "\n" : content + "\n", tokens.operators[found->sourceOperator]),
              c.name);
  }
  // Each drawing of the form is a use of its own, named by its Do.
  const hostsim::PdfContentUse& first = useOf(*art("p1 path 4"));
  const hostsim::PdfContentUse& second = useOf(*art("p1 path 7"));
  EXPECT_NE(art("p1 path 4")->sourceUse, art("p1 path 7")->sourceUse);
  EXPECT_EQ(first.doOperator, 22u);
  EXPECT_EQ(second.doOperator, 26u);
  EXPECT_EQ(document->pdfOrigin->uses.at(first.parent - 1).formObject, 0);
}

// Numbers and keywords split as poppler's lexer splits them, with a paint that makes no art before the
// art: each art names its own operator, found by where poppler reads, never a neighbour.
TEST_F(PdfSourcePlacesTest, ArtNamesItsOwnOperatorWhereNumbersAndKeywordsSplitAsPopplerReadsThem) {
  const std::string longKeyword(130, 'x');
  struct Case {
    const char* what;
    std::string content;
    std::vector<std::pair<const char*, const char*>> arts;  // art, its operator's index and name
  };
  const Case cases[] = {
      {"a minus sign inside a number",
       "0.5 0 0 0 k 0 0 200 200 re f /GS0 gs 0 0 0 0 k 10 10 m f 20 20 50 50 re f 1-2 0 m 5 5 l S",
       {{"p1 path 1", "2 f"}, {"p1 path 2", "8 f"}, {"p1 path 3", "11 S"}}},
      {"a second decimal point",
       "0 0 0 0 k 10 10 m f 20 20 50 50 re f 1.2.3 0 m 5 5 l S",
       {{"p1 path 1", "4 f"}, {"p1 path 2", "7 S"}}},
      {"two minus signs",
       "0 0 0 0 k 10 10 m f 20 20 50 50 re f --1 0 m 5 5 l S",
       {{"p1 path 1", "4 f"}, {"p1 path 2", "7 S"}}},
      // Poppler reads it as two unknown operators.
      {"a keyword of more than 127 bytes",
       "0 0 0 0 k 10 10 m f 20 20 50 50 re f " + longKeyword + " 0 0 m 5 5 l S",
       {{"p1 path 1", "4 f"}, {"p1 path 2", "9 S"}}},
      {"an inline image before",
       "BI /W 2 /H 1 /CS /G /BPC 8 ID xy EI 10 10 m f 20 20 50 50 re f 0 0 m 5 5 l S",
       {{"p1 image 1", "0 BI"}, {"p1 path 1", "4 f"}, {"p1 path 2", "7 S"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(openPage("places-split", c.content), nullptr) << error;
    const std::string bytes = c.content + "\n";
    const PdfContentTokens tokens = tokenizeContent(bytes);
    for (const auto& [name, expected] : c.arts) {
      SCOPED_TRACE(name);
      const HostArt* found = art(name);
      ASSERT_NE(found, nullptr);
      ASSERT_NE(found->sourceUse, 0u);
      ASSERT_LT(found->sourceOperator, tokens.operators.size());
      EXPECT_EQ(
          std::to_string(found->sourceOperator) + " " + operatorName(bytes, tokens.operators[found->sourceOperator]),
          expected);
    }
  }
}

// Operators of one kind side by side at the end of the content each name their own art: poppler's
// reader stands in the mark after the content by then, at a place of its own for each. A save that
// changes art with no place refuses, naming it (MendTest).
TEST_F(PdfSourcePlacesTest, OperatorsOfAKindLastInTheContentEachNameTheirArt) {
  PdfWriter pdf;
  const int font = pdf.addStandardFont("Helvetica");
  const int form = pdf.addForm("[0 0 100 100]", "0 0 5 5 re f");
  struct Case {
    const char* what;
    std::string content;
    std::vector<const char*> placed;
    std::vector<const char*> unplaced;
  };
  const Case cases[] = {
      {"two texts last",
       "BT /F1 12 Tf 10 10 Td (a) Tj (b) Tj (c) Tj (d) Tj",
       {"p1 text 1 \"a\"", "p1 text 2 \"b\"", "p1 text 3 \"c\"", "p1 text 4 \"d\""},
       {}},
      {"two forms last",
       "/Fm0 Do 0 g /Fm0 Do /Fm0 Do",
       {"p1 group 1", "p1 path 1", "p1 group 2", "p1 path 2", "p1 group 3", "p1 path 3"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfWriter page = pdf;
    page.addPage(c.content, "/Font << /F1 " + ref(font) + " >> /XObject << /Fm0 " + ref(form) + " >>");
    ASSERT_NE(open(page, "places-uncertain"), nullptr) << error;
    for (const char* name : c.placed) {
      ASSERT_NE(art(name), nullptr) << name;
      EXPECT_NE(art(name)->sourceUse, 0u) << name;
    }
    for (const char* name : c.unplaced) {
      ASSERT_NE(art(name), nullptr) << name;
      EXPECT_EQ(art(name)->sourceUse, 0u) << name;
    }
  }
}

}  // namespace
}  // namespace pdftest
