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
  // What hides or locks the art as printed: it or the first group holding it that is hidden
  // (locked); "" when none is.
  std::string heldBack(const std::string& name) const {
    const HostArt* found = art(name);
    EXPECT_NE(found, nullptr) << name;
    std::string held;
    for (const HostArt* each = found; each && held.empty(); each = each->parent) held = hiddenBecause(*each);
    for (const HostArt* each = found; each; each = each->parent)
      if (each->attributes & kHostArtLocked) return held + (held.empty() ? "" : ", ") + "locked";
    return held;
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

// Whether the art and every layer holding it show: content that prints is never in a hidden layer.
bool shows(const HostArt& found) {
  if (found.attributes & kHostArtHidden) return false;
  for (const hostsim::HostLayer* layer = found.layer; layer; layer = layer->parent)
    if (!layer->visible || !layer->printed) return false;
  return true;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// A membership dictionary decides the same written directly where it is used or given by reference,
// on marked content, a form and an image; what prints lies in layers that show.
TEST_F(PdfOptionalContentTest, MembershipDictionariesDecideAlikeDirectOrByReferenceAndWhatPrintsShows) {
  enum class Where { MarkedContent, Form, Image };
  struct Case {
    const char* what;
    const char* membership;  // {on} and {off} stand for a group on and one off for print
    bool direct;
    Where where;
    const char* hidden;  // "" when it prints
    const char* layer;   // the layer holding it
  };
  const Case cases[] = {
      {"all off, of a group off", "<< /Type /OCMD /OCGs [{off}] /P /AllOff >>", true, Where::MarkedContent, "",
       "Page 1"},
      {"all off, of a group off", "<< /Type /OCMD /OCGs [{off}] /P /AllOff >>", false, Where::MarkedContent, "",
       "Page 1"},
      {"not a group off", "<< /Type /OCMD /VE [/Not {off}] >>", true, Where::MarkedContent, "", "Page 1"},
      {"not a group off", "<< /Type /OCMD /VE [/Not {off}] >>", false, Where::MarkedContent, "", "Page 1"},
      {"any on, of one off and one on", "<< /Type /OCMD /OCGs [{off} {on}] >>", true, Where::MarkedContent, "", "On"},
      {"all off, of a group on", "<< /Type /OCMD /OCGs [{on}] /P /AllOff >>", true, Where::MarkedContent,
       "layer \"On\" on for print, where its content shows only off", "On"},
      {"all on, of one on and one off", "<< /Type /OCMD /OCGs [{on} {off}] /P /AllOn >>", true, Where::MarkedContent,
       "layer \"Off\" off for print", "On"},
      {"all off, of a group off", "<< /Type /OCMD /OCGs [{off}] /P /AllOff >>", true, Where::Form, "", "Page 1"},
      {"all off, of a group off", "<< /Type /OCMD /OCGs [{off}] /P /AllOff >>", false, Where::Form, "", "Page 1"},
      {"all off, of a group off", "<< /Type /OCMD /OCGs [{off}] /P /AllOff >>", true, Where::Image, "", "Page 1"},
      {"all off, of a group on", "<< /Type /OCMD /OCGs [{on}] /P /AllOff >>", true, Where::Image,
       "layer \"On\" on for print, where its content shows only off", "On"},
  };
  for (const Case& c : cases) {
    static const char* const kWhere[] = {"marked content", "a form", "an image"};
    SCOPED_TRACE(std::string(c.what) + (c.direct ? ", direct, on " : ", by reference, on ") +
                 kWhere[static_cast<int>(c.where)]);
    PdfWriter pdf;
    const int on = pdf.add("<< /Type /OCG /Name (On) >>");
    const int off = pdf.add("<< /Type /OCG /Name (Off) >>");
    pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(on) + " " + ref(off) + "] /D << /OFF [" + ref(off) +
                          "] >> >>");
    std::string membership = replaced(replaced(c.membership, "{on}", ref(on)), "{off}", ref(off));
    if (!c.direct) membership = ref(pdf.add(membership));
    const std::string white = "0 0 0 0 k 0 0 10 10 re f";
    std::string name = "p1 path 1";
    switch (c.where) {
      case Where::MarkedContent:
        pdf.addPage("/OC /MC0 BDC " + white + " EMC", "/Properties << /MC0 " + membership + " >>");
        break;
      case Where::Form:
        pdf.addPage("/Fm Do",
                    "/XObject << /Fm " + ref(pdf.addForm("[0 0 100 100]", white, "", "/OC " + membership)) + " >>");
        break;
      case Where::Image:
        pdf.addPage("q 10 0 0 10 0 0 cm /Im Do Q",
                    "/XObject << /Im " +
                        ref(pdf.addStream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray "
                                          "/BitsPerComponent 8 /OC " +
                                              membership,
                                          "\x80")) +
                        " >>");
        name = "p1 image 1";
        break;
    }
    ASSERT_NE(open(pdf, "membership"), nullptr) << error;
    const HostArt* found = art(name);
    if (!found) {
      ADD_FAILURE() << "not imported";
      continue;
    }
    EXPECT_EQ(hiddenBecause(*found), c.hidden);
    if (!*c.hidden) {
      EXPECT_TRUE(shows(*found));
    }
    EXPECT_EQ(found->layer ? found->layer->title : "no layer", c.layer);
  }
}

// A marked-content section ends with the content stream that opens it: a form that leaves one open
// or closes one more than it opens changes nothing for the page's art after it.
TEST_F(PdfOptionalContentTest, AMarkedContentSectionEndsWithTheContentStreamThatOpensIt) {
  struct Case {
    const char* what;
    const char* form;
    const char* page;  // draws p1 path 1 after the form
    const char* hidden;
  };
  const Case cases[] = {
      {"a form leaving a section open inside hidden content", "/Span << >> BDC",
       "/OC /Notes BDC /Fm Do EMC 0 g 0 0 9 9 re f", ""},
      {"a form leaving hidden content open", "/OC /Notes BDC", "/Fm Do 0 g 0 0 9 9 re f", ""},
      {"a form ending one section more than it opens", "EMC", "/OC /Notes BDC /Fm Do 0 g 0 0 9 9 re f EMC",
       "layer \"Notes\" off for print"},
      {"hidden content around the form", "", "/OC /Notes BDC /Fm Do 0 g 0 0 9 9 re f EMC",
       "layer \"Notes\" off for print"},
      {"a section without properties inside hidden content", "",
       "/OC /Notes BDC /Artifact BMC EMC /Fm Do 0 g 0 0 9 9 re f EMC", "layer \"Notes\" off for print"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfWriter pdf;
    const int notes = pdf.add("<< /Type /OCG /Name (Notes) >>");
    pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(notes) + "] /D << /OFF [" + ref(notes) + "] >> >>");
    const std::string properties = "/Properties << /Notes " + ref(notes) + " >>";
    const int form = pdf.addForm("[0 0 100 100]", c.form, properties);
    pdf.addPage(c.page, properties + " /XObject << /Fm " + ref(form) + " >>");
    ASSERT_NE(open(pdf, "sections"), nullptr) << error;
    EXPECT_EQ(hiddenBecause("p1 path 1"), c.hidden);
  }
}

// A clip group holds what its graphics state draws, inside marked content and after it: art drawn
// after the section that opened the group is neither hidden nor locked by it.
TEST_F(PdfOptionalContentTest, AClipGroupIsHiddenOrLockedOnlyWhereAllItHoldsIs) {
  struct Case {
    const char* what;
    const char* page;
    const char* first;   // what hides or locks p1 path 1, drawn inside the section
    const char* second;  // what hides or locks p1 path 2
  };
  const char* const off = "layer \"Notes\" off for print";
  const Case cases[] = {
      {"a clip first drawn under inside hidden content",
       "q 0 0 50 50 re W n /OC /Notes BDC 0 g 0 0 9 9 re f EMC 0 g 20 20 9 9 re f Q", off, ""},
      {"a clip whose group a save inside hidden content opens",
       "0 0 50 50 re W n /OC /Notes BDC q 0 g 0 0 9 9 re f Q EMC 0 g 20 20 9 9 re f", off, ""},
      {"a text clip ended inside hidden content",
       "/OC /Notes BDC BT /F1 12 Tf 7 Tr 1 0 0 1 5 5 Tm (A) Tj ET 0 g 0 0 9 9 re f EMC 0 g 20 20 9 9 re f", off, ""},
      {"a clip drawn under inside locked content",
       "q 0 0 50 50 re W n /OC /Fixed BDC 0 g 0 0 9 9 re f EMC 0 g 20 20 9 9 re f Q", "locked", ""},
      {"a clip drawn under only inside hidden content",
       "q 0 0 50 50 re W n /OC /Notes BDC 0 g 0 0 9 9 re f 0 g 20 20 9 9 re f EMC Q", off, off},
      {"nested clips first drawn under inside hidden content",
       "q 0 0 50 50 re W n q 0 0 40 40 re W n /OC /Notes BDC 0 g 0 0 9 9 re f EMC 0 g 20 20 9 9 re f Q Q", off, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PdfWriter pdf;
    const int notes = pdf.add("<< /Type /OCG /Name (Notes) >>");
    const int fixed = pdf.add("<< /Type /OCG /Name (Fixed) >>");
    const int font = pdf.addStandardFont("Helvetica");
    pdf.addCatalogEntries("/OCProperties << /OCGs [" + ref(notes) + " " + ref(fixed) + "] /D << /OFF [" + ref(notes) +
                          "] /Locked [" + ref(fixed) + "] >> >>");
    pdf.addPage(c.page, "/Properties << /Notes " + ref(notes) + " /Fixed " + ref(fixed) + " >> /Font << /F1 " +
                            ref(font) + " >>");
    ASSERT_NE(open(pdf, "clip-groups"), nullptr) << error;
    EXPECT_EQ(heldBack("p1 path 1"), c.first);
    EXPECT_EQ(heldBack("p1 path 2"), c.second);
  }
}

}  // namespace
}  // namespace pdftest
