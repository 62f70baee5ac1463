/*
 * Implements the cached colour values. PersistentColor mirrors its RGBA members in cache_.
 * PersistentArtColor turns an art colour into a kind number, four channels and custom-colour
 * members, then builds the cached colour back from those members. Both refresh the cache only at
 * construction and after setValue, and they read the stored members rather than the argument, so
 * the cache shows what the tree holds.
 */
#include "core/prefs/aipPersistentValues.h"

#include <initializer_list>
#include <memory>

namespace qen {
namespace aip {

// The base has bound the members before cache_ is initialised, so the first cache reads what the
// node already holds.
PersistentColor::PersistentColor(json::Node* node) : PersistentReals(node), cache_(PersistentReals::value()) {}

PersistentColor::PersistentColor(const Color& value, const std::string& key)
    : PersistentReals(value, key), cache_(PersistentReals::value()) {}

Color PersistentColor::value() const { return cache_; }

bool PersistentColor::setValue(const Color& value) {
  const bool stored = PersistentReals::setValue(value);
  // Read back from the members rather than taken from the argument, so after a failed store the
  // cache shows what the members hold.
  cache_ = PersistentReals::value();
  return stored;
}

namespace {

HostArtColor noPaint() {
  HostArtColor record{};
  record.kind = kHostNoneColor;
  return record;
}

// Defaults of the stored form, and what setValue resets the members to.
const int64_t kDefaultKind = kHostNoneColor;
const int64_t kDefaultCustomFlags = 1;
const double kDefaultCustomTint = 1;
const int64_t kDefaultCustomKind = kHostCustomFourColor;

}  // namespace

// The cache starts as no paint and keeps that value when the stored kind cannot be rebuilt.
PersistentArtColor::PersistentArtColor(json::Node* node) : plat::PersistentData(node, kTypeCode), cache_(noPaint()) {
  bind();
  rebuildCache();
}

PersistentArtColor::PersistentArtColor(const ArtColor& value, const std::string& key)
    : plat::PersistentData(json::Node::create(json::ObjectType, key), kTypeCode), cache_(noPaint()) {
  bind();
  PersistentArtColor::setValue(value);
}

PersistentArtColor::~PersistentArtColor() = default;

void PersistentArtColor::bind() {
  view_ = std::make_unique<plat::PersistentDictionary>(json::retainNode(node_));
  const char* const keys[] = {"__c1", "__c2", "__c3", "__c4"};
  for (size_t i = 0; i < 4; ++i) channels_[i].reset(view_->numberForKeyOrCreate(keys[i], 0.0));
  kind_.reset(view_->numberForKeyOrCreate("__type", kDefaultKind));
  customFlags_.reset(view_->numberForKeyOrCreate("__customFlags", kDefaultCustomFlags));
  customTint_.reset(view_->numberForKeyOrCreate("__customTint", kDefaultCustomTint));
  customKind_.reset(view_->numberForKeyOrCreate("__customType", kDefaultCustomKind));
  customName_.reset(view_->stringForKeyOrCreate("__customName", std::string()));
}

void PersistentArtColor::rebuildCache() {
  const int32_t kind = static_cast<int32_t>(kind_->integerValue());
  double c[4];
  for (size_t i = 0; i < 4; ++i) c[i] = channels_[i]->realValue();
  std::unique_ptr<ArtColor> made;
  // Any kind not listed returns before the assignment below, leaving the cache as it was.
  switch (kind) {
    case kHostGrayColor: made.reset(ArtColor::makeGray(c[0])); break;
    case kHostFourColor: made.reset(ArtColor::makeCMYK(c[0], c[1], c[2], c[3])); break;
    case kHostThreeColor: made.reset(ArtColor::makeRGB(c[0], c[1], c[2])); break;
    case kLabKind: made.reset(ArtColor::makeLab(c[0], c[1], c[2])); break;
    case kHSBKind: made.reset(ArtColor::makeHSB(c[0], c[1], c[2])); break;
    case kHostCustomColor:
      // Custom colours are rebuilt from the channels by their custom kind, then made custom again
      // under the stored name, tint and flags.
      switch (customKind_->integerValue()) {
        case kHostCustomFourColor: made.reset(ArtColor::makeCMYK(c[0], c[1], c[2], c[3])); break;
        case kHostCustomThreeColor: made.reset(ArtColor::makeRGB(c[0], c[1], c[2])); break;
        case kHostCustomLabColor: made.reset(ArtColor::makeLab(c[0], c[1], c[2])); break;
        default: return;
      }
      made->makeCustomColor(customName_->value(), customTint_->realValue(),
                            static_cast<uint16_t>(customFlags_->integerValue()));
      break;
    default: return;
  }
  cache_.assign(*made);
}

ArtColor PersistentArtColor::value() const { return cache_; }

bool PersistentArtColor::setValue(const ArtColor& value) {
  // Whether the last store into each member succeeded: the four channels, then the custom members.
  bool stored[8];
  plat::PersistentNumber* const numbers[] = {channels_[0].get(), channels_[1].get(), channels_[2].get(),
                                             channels_[3].get(), customFlags_.get(), customTint_.get(),
                                             customKind_.get()};
  // stored[i] keeps only the outcome of the latest store, so a channel rewritten after the reset
  // reports that second store.
  const auto storeReal = [&](size_t i, double v) { stored[i] = numbers[i]->setReal(v); };
  const auto storeInteger = [&](size_t i, int64_t v) { stored[i] = numbers[i]->setInteger(v); };
  const auto storeChannels = [&](std::initializer_list<double> values) {
    size_t i = 0;
    for (double v : values) storeReal(i++, v);
  };
  // Every member is first reset to its default, so nothing from the previous colour survives in
  // members this kind does not write. For example, a gray of 0.5 leaves channels {0.5, 0, 0, 0}
  // and the custom members at flags 1, tint 1, four-colour kind and an empty name.
  kind_->setInteger(kDefaultKind);
  storeChannels({0, 0, 0, 0});
  storeInteger(4, kDefaultCustomFlags);
  storeReal(5, kDefaultCustomTint);
  storeInteger(6, kDefaultCustomKind);
  stored[7] = customName_->setValue(std::string());

  const HostArtColor record = value.hostColor();
  // kindStored records only the host kind's store; the later Lab and HSB overrides of kind_ are
  // not checked.
  const bool kindStored = kind_->setInteger(record.kind);
  const int32_t type = value.typeCode();
  switch (type) {
    case ArtColor::GrayType: storeChannels({record.c.gray.gray}); break;
    case ArtColor::RGBType: storeChannels({record.c.three.red, record.c.three.green, record.c.three.blue}); break;
    case ArtColor::CMYKType:
      // A custom colour whose definition the host cannot read types as CMYK too; it has no channels.
      if (record.kind == kHostFourColor) {
        const HostFourChannels& f = record.c.four;
        storeChannels({f.cyan, f.magenta, f.yellow, f.black});
      }
      break;
    case ArtColor::LabType: {
      // Lab and HSB get the private kinds so that rebuildCache can tell them apart; their channels
      // come from the colour's own conversions.
      kind_->setInteger(kLabKind);
      const ArtColor::Lab lab = value.labValues();
      storeChannels({lab.L, lab.a, lab.b});
      break;
    }
    case ArtColor::HSBType: {
      kind_->setInteger(kHSBKind);
      const ArtColor::HSB hsb = value.hsbValues();
      storeChannels({hsb.hue, hsb.saturation, hsb.brightness});
      break;
    }
    case ArtColor::CustomRGBType:
    case ArtColor::CustomCMYKType:
    case ArtColor::CustomLabType: {
      storeInteger(4, value.customColorFlags());
      stored[7] = customName_->setValue(value.customColorName());
      // The tint comes from the host record, while the name and flags come from the colour.
      storeReal(5, record.c.custom.tint);
      if (type == ArtColor::CustomRGBType) {
        storeInteger(6, kHostCustomThreeColor);
        const ArtColor::RGB rgb = value.rgbValues();
        storeChannels({rgb.red, rgb.green, rgb.blue});
      } else if (type == ArtColor::CustomCMYKType) {
        storeInteger(6, kHostCustomFourColor);
        const ArtColor::CMYK cmyk = value.cmykValues();
        storeChannels({cmyk.cyan, cmyk.magenta, cmyk.yellow, cmyk.black});
      } else {
        storeInteger(6, kHostCustomLabColor);
        const ArtColor::Lab lab = value.labValues();
        storeChannels({lab.L, lab.a, lab.b});
      }
      break;
    }
    default: break;
  }
  // Rebuilt from the members just written, so value() reflects this store at once.
  rebuildCache();
  // The result is the kind store ANDed with all eight entries of stored.
  bool all = kindStored;
  for (bool one : stored) all = all && one;
  return all;
}

}  // namespace aip
}  // namespace qen
