// Equal paint states share their source text; states that paint differently never do.
#include "tests/hostsim/pdf/PdfFixture.h"

namespace pdftest {
namespace {

class PdfPaintKey : public PdfFixture {};

// The same entry of two palettes over different spaces is two colours.
TEST_F(PdfPaintKey, IndexedColoursDifferByTheirPalettes) {
  ASSERT_NE(openPage("indexed-palettes",
                     "/RgbPalette cs 0 sc 10 10 20 20 re f\n"
                     "/CmykPalette cs 0 sc 40 10 20 20 re f\n"
                     "/CmykPalette cs 1 sc 70 10 20 20 re f\n"
                     "/OtherCmykPalette cs 0 sc 100 10 20 20 re f\n",
                     "/ColorSpace << /RgbPalette [/Indexed /DeviceRGB 1 <FFFFFF000000>]"
                     " /CmykPalette [/Indexed /DeviceCMYK 1 <00000000FF000000>]"
                     " /OtherCmykPalette [/Indexed /DeviceCMYK 0 <00FF0000>] >>"),
            nullptr)
      << error;
  EXPECT_NE(source("p1 path 1").find("\"rgb\":[1,1,1]"), std::string::npos) << source("p1 path 1");
  EXPECT_NE(source("p1 path 2").find("\"cmyk\":[0,0,0,0]"), std::string::npos) << source("p1 path 2");
  EXPECT_NE(source("p1 path 3").find("\"cmyk\":[1,0,0,0]"), std::string::npos) << source("p1 path 3");
  EXPECT_NE(source("p1 path 4").find("\"cmyk\":[0,1,0,0]"), std::string::npos) << source("p1 path 4");
}

}  // namespace
}  // namespace pdftest
