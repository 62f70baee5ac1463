#include "core/text/TextCharFeatures.h"

#include <iterator>

#include "core/art/aipArtColor.h"
#include "core/art/aipFont.h"
#include "core/geometry/ValueAccess.h"
#include "core/plugin/EnumConverters.h"
#include "core/text/TextFeatureAccess.h"
#include "core/text/aipTextLists.h"

namespace qen {
namespace core {

namespace {

using textfeatures::Coded;
using textfeatures::Plain;

// Angles; the engine keeps degrees.
struct Degrees {
  template <class Read>
  static bool get(Angle& out, Read read) {
    double value = 0;
    if (!read(value)) return false;
    out = Angle(value, kDegrees);
    return true;
  }
  template <class Write>
  static void set(const Angle& value, Write write) {
    write(value.degrees());
  }
};

// The table code: engine values 0 to 62 read as these codes.
constexpr int32_t kTableCodes[] = {130, 180, 190, 200, 210, 210, 220, 290, 50,  370, 400, 410, 480, 490, 140, 120,
                                   110, 70,  440, 540, 60,  450, 100, 390, 430, 230, 530, 280, 270, 80,  300, 90,
                                   250, 470, 30,  10,  340, 330, 460, 20,  160, 170, 210, 120, 220, 150, 520, 550,
                                   320, 260, 360, 40,  420, 240, 380, 500, 510, 310, 350, 65,  455, 315, 285};
// The codes a setter accepts and the engine value each writes.
constexpr int32_t kTableWrites[][2] = {
    {10, 35},  {20, 39},  {30, 34},  {40, 51},  {50, 8},   {60, 20},  {70, 17},  {80, 29},  {90, 31},  {100, 22},
    {110, 16}, {120, 43}, {130, 0},  {140, 14}, {150, 45}, {160, 40}, {170, 41}, {180, 1},  {190, 2},  {200, 3},
    {210, 42}, {220, 44}, {230, 25}, {240, 53}, {250, 32}, {260, 49}, {270, 28}, {280, 27}, {290, 7},  {300, 30},
    {310, 57}, {320, 48}, {330, 37}, {340, 36}, {350, 58}, {360, 50}, {370, 9},  {380, 54}, {390, 23}, {400, 10},
    {410, 11}, {420, 52}, {430, 24}, {440, 18}, {450, 21}, {460, 38}, {470, 33}, {480, 12}, {490, 13}, {500, 55},
    {510, 56}, {520, 46}, {530, 26}, {540, 19}, {550, 47}};

struct TableCode {
  template <class Read>
  static bool get(int32_t& out, Read read) {
    int32_t value = 0;
    if (!read(value)) return false;
    if (value >= 0 && value < static_cast<int32_t>(std::size(kTableCodes))) out = kTableCodes[value];
    return true;
  }
  // A code without a row writes nothing.
  template <class Write>
  static void set(int32_t code, Write write) {
    for (const auto& row : kTableWrites)
      if (row[0] == code) return write(row[1]);
  }
};

// Colours: read into the caller's implementation colour (a read that fails leaves it as it was),
// written from it.
struct PaintAccess {
  template <class Read>
  static bool get(ArtColor& out, Read read) {
    if (aip::ArtColor* impl = __IntValueAccess::impl(out)) return read(*impl);
    // An empty colour stays empty.
    aip::ArtColor working(HostArtColor{kHostNoneColor, 0, {}});
    return read(working);
  }
  template <class Write>
  static void set(const ArtColor& value, Write write) {
    if (const aip::ArtColor* impl = __IntValueAccess::impl(value)) write(*impl);
  }
};

// Fonts: the caller's font comes to share the document font handed out, whose count is given back.
struct FontPublic {
  template <class Read>
  static bool get(Font& out, Read read) {
    aip::Font* counted = nullptr;
    const bool assigned = read(counted);
    const aip::HolderPtr<aip::Font> held = aip::holdCount(counted);
    if (!held || !assigned) return false;
    out = makeFont(*held);
    return true;
  }
  template <class Write>
  static void set(const Font& value, Write write) {
    if (aip::Font* impl = value.impl()) write(impl);
  }
};

// How the public side reads and writes each kind of attribute.
struct PublicAccess {
  using Font = FontPublic;
  using Bool = Plain;
  using Int = Plain;
  using Real = Plain;
  using RealList = Plain;
  using Angle = Degrees;
  using Code4 = Coded<textCode4FromHost, textCode4ToHost>;
  using Code3 = Coded<textCode3FromHost, textCode3ToHost>;
  using Code5 = Coded<textCode5FromHost, textCode5ToHost>;
  using Code1xx = Coded<textCode1xxFromHost, textCode1xxToHost>;
  using Table = TableCode;
  using Paint = PaintAccess;
};

}  // namespace

#define QEN_DEFINE_CHAR_ATTRIBUTE(Kind, getName, setName, clearName, getter, setter, clearEntry) \
  bool TextCharFeatures::getName(CharValueOut::Kind& out) const { \
    return holder_ && PublicAccess::Kind::get(out, [this](auto& value) { return holder_->getName(value); }); \
  } \
  void TextCharFeatures::setName(CharValueIn::Kind value) { \
    if (holder_) PublicAccess::Kind::set(value, [this](const auto& engine) { holder_->setName(engine); }); \
  } \
  void TextCharFeatures::clearName() { \
    if (holder_) holder_->wrapper.clearEntry(); \
  }
QEN_CHAR_ATTRIBUTES(QEN_DEFINE_CHAR_ATTRIBUTE)
#undef QEN_DEFINE_CHAR_ATTRIBUTE

std::unique_ptr<TextCharFeatures> TextCharFeatures::clone() const {
  return holder_ ? publicObject<TextCharFeatures>(holder_->clone()) : nullptr;
}

}  // namespace core
}  // namespace qen
