// Optional content as printed: the print state of each group, membership dictionaries, and hidden
// content imported as hidden art that says why.
#include <gtest/gtest.h>

#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

class PdfOptionalContentTest : public PdfFixture {
 protected:
  // Whether the art is hidden, and why: "" when it is not.
  std::string hiddenBecause(const HostArt& found) const {
    if (!(found.attributes & kHostArtHidden)) return std::string();
    if (!found.hiddenCause) return "hidden, no cause";
    return "layer \"" + found.hiddenCause->layer + "\" " + found.hiddenCause->why;
  }
  std::string hiddenBecause(const std::string& name) const {
    const HostArt* found = art(name);
    EXPECT_NE(found, nullptr) << name;
    return found ? hiddenBecause(*found) : "no such art";
  }
};

TEST_F(PdfOptionalContentTest, ContentHiddenForPrintIsImportedHiddenWithItsLayerAndWhy) {
  PdfWriter pdf;
  const int notes = pdf.add("<< /Type /OCG /Name (Notes) /Usage << /Print << /PrintState /OFF >> >> >>");
  const int draft = pdf.add("<< /Type /OCG /Name (Draft) /Usage << /Print << /PrintState /ON >> >> >>");
  const int plain = pdf.add("<< /Type /OCG /Name (Plain) >>");
  const int off = pdf.add("<< /Type /OCG /Name (Off) >>");
  pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(notes) + " " + ref(draft) + " " + ref(plain) + " " + ref(off) +
                        "] /D << /OFF [" + ref(draft) + " " + ref(off) + "] /AS [<< /Event /Print /OCGs [" +
                        ref(notes) + " " + ref(draft) + "] /Category [/Print] >>] >> >>");
  const int allOff = pdf.add("<< /Type /OCMD /OCGs [" + ref(plain) + "] /P /AllOff >>");
  const int notPlain = pdf.add("<< /Type /OCMD /VE [/Not " + ref(plain) + "] >>");
  const int eitherOff = pdf.add("<< /Type /OCMD /VE [/Or " + ref(off) + " " + ref(notes) + "] >>");
  const int anyOff = pdf.add("<< /Type /OCMD /OCGs [" + ref(plain) + " " + ref(off) + "] /P /AnyOff >>");
  const int allOn = pdf.add("<< /Type /OCMD /OCGs [" + ref(plain) + " " + ref(notes) + "] /P /AllOn >>");
  const int form = pdf.addForm("[0 0 100 100]", "0 g 6 6 1 1 re f", "", "/OC " + ref(allOff));
  const int compound =
      pdf.addForm("[0 0 100 100]", "0 g 0 0 m 5 0 l 5 5 l h 10 10 m 15 10 l 15 15 l h f", "", "/OC " + ref(notes));
  pdf.addPage(
      "/OC /Notes BDC 0 g 0 0 1 1 re f EMC /OC /Draft BDC 0 g 1 1 1 1 re f EMC "
      "/OC /AllOff BDC 0 g 2 2 1 1 re f EMC /OC /NotPlain BDC 0 g 3 3 1 1 re f EMC "
      "/OC /EitherOff BDC 0 g 4 4 1 1 re f EMC /OC /AnyOff BDC 0 g 5 5 1 1 re f EMC "
      "/OC /AllOn BDC /OC /Draft BDC 0 g 7 7 1 1 re f EMC EMC /Fm Do /Cp Do "
      "/OC /Notes BDC 0 g 20 20 m 25 20 l 25 25 l h 30 30 m 35 30 l 35 35 l h f EMC",
      "/Properties << /Notes " + ref(notes) + " /Draft " + ref(draft) + " /AllOff " + ref(allOff) + " /NotPlain " +
          ref(notPlain) + " /EitherOff " + ref(eitherOff) + " /AnyOff " + ref(anyOff) + " /AllOn " + ref(allOn) +
          " >> /XObject << /Fm " + ref(form) + " /Cp " + ref(compound) + " >>");
  ASSERT_NE(open(pdf, "print-state"), nullptr) << error;

  // Each group's print state: Notes is on in the default configuration, off for print.
  EXPECT_EQ(hiddenBecause("p1 path 1"), "layer \"Notes\" off for print");
  EXPECT_EQ(hiddenBecause("p1 path 2"), "");
  // Membership dictionaries: their policy or expression over the print states.
  EXPECT_EQ(hiddenBecause("p1 path 3"), "layer \"Plain\" on for print, where its content shows only off");
  EXPECT_EQ(hiddenBecause("p1 path 4"), "layer \"Plain\" on for print, where its content shows only off");
  EXPECT_EQ(hiddenBecause("p1 path 5"), "layer \"Off\" off for print");
  EXPECT_EQ(hiddenBecause("p1 path 6"), "");
  // Nested sections: hidden when any of them is.
  EXPECT_EQ(hiddenBecause("p1 path 7"), "layer \"Notes\" off for print");
  // A form with its own optional content, and what it draws.
  EXPECT_EQ(hiddenBecause("p1 group 1"), "layer \"Plain\" on for print, where its content shows only off");
  EXPECT_EQ(hiddenBecause("p1 path 8"), "layer \"Plain\" on for print, where its content shows only off");
  // A compound path's members are hidden with it, in a form and directly on the page.
  for (const char* name : {"p1 compound path 1", "p1 compound path 2"}) {
    SCOPED_TRACE(name);
    const HostArt* path = art(name);
    ASSERT_NE(path, nullptr);
    ASSERT_NE(path->firstChild, nullptr);
    for (const HostArt* member = path->firstChild; member; member = member->nextSibling)
      EXPECT_EQ(hiddenBecause(*member), "layer \"Notes\" off for print");
  }
  // The sub-layers show as printed.
  hostsim::HostLayer* page = document->artwork.layers[0];
  for (const hostsim::HostLayer* layer : page->sublayers)
    EXPECT_EQ(layer->visible, layer->title == "Draft" || layer->title == "Plain") << layer->title;
}

}  // namespace
}  // namespace pdftest
