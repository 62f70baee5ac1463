// Persistent host values: points, sizes, rectangles, RGBA colours, art colours and matrices stored as
// small JSON objects. Each binds its members once, at construction, through a dictionary view over its
// node, adding the missing ones with their defaults; a member whose name is taken by a value of another
// kind stays detached, so the object then works on numbers that never reach the tree.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "core/art/aipArtColor.h"
#include "core/geometry/ValueFields.h"
#include "core/geometry/aipArtboardPoint.h"
#include "core/geometry/aipArtboardRect.h"
#include "core/geometry/aipColor.h"
#include "core/geometry/aipPoint.h"
#include "core/geometry/aipRect.h"
#include "core/geometry/aipSize.h"
#include "core/geometry/aipTransformMatrix.h"
#include "core/prefs/aipPersistentData.h"
#include "core/prefs/aipPersistentFont.h"

namespace qen {
namespace aip {

// A value of N real members. Traits gives the value class, its field list, the type code, the
// member names and their defaults.
template <class Traits>
class PersistentReals : public plat::PersistentData {
 public:
  using Value = typename Traits::Value;
  static constexpr int32_t kTypeCode = Traits::kTypeCode;
  static constexpr size_t kCount = sizeof(Traits::kKeys) / sizeof(Traits::kKeys[0]);

  // Takes over the reference.
  explicit PersistentReals(json::Node* node) : plat::PersistentData(node, kTypeCode) { bind(); }
  PersistentReals(const Value& value, const std::string& key)
      : plat::PersistentData(json::Node::create(json::ObjectType, key), kTypeCode) {
    bind();
    PersistentReals::setValue(value);
  }

  virtual Value value() const {
    Value result;
    size_t i = 0;
    Traits::Fields::each([&](double& field) { field = members_[i++]->realValue(); }, result);
    return result;
  }
  // True only when every member store succeeded.
  virtual bool setValue(const Value& value) {
    bool stored = true;
    size_t i = 0;
    Traits::Fields::each([&](const double& field) { stored = members_[i++]->setReal(field) && stored; }, value);
    return stored;
  }

 private:
  void bind() {
    view_ = std::make_unique<plat::PersistentDictionary>(json::retainNode(node_));
    for (size_t i = 0; i < kCount; ++i)
      members_[i].reset(view_->numberForKeyOrCreate(Traits::kKeys[i], Traits::kDefaults[i]));
  }

  // The members go before the view they were bound through.
  std::unique_ptr<plat::PersistentDictionary> view_;
  std::unique_ptr<plat::PersistentNumber> members_[kCount];
};

struct ArtboardPointTraits {
  using Value = ArtboardPoint;
  using Fields = geo::fields::XY;
  static constexpr int32_t kTypeCode = plat::PersistentArtboardPointType;
  static constexpr const char* kKeys[] = {"__abx", "__aby"};
  static constexpr double kDefaults[] = {0, 0};
};

struct ColorTraits {
  using Value = Color;
  using Fields = geo::fields::RGBA;
  static constexpr int32_t kTypeCode = plat::PersistentColorType;
  static constexpr const char* kKeys[] = {"__r", "__g", "__b", "__o"};
  static constexpr double kDefaults[] = {0, 0, 0, 1};
};

struct MatrixTraits {
  using Value = TransformMatrix;
  using Fields = geo::fields::Affine;
  static constexpr int32_t kTypeCode = plat::PersistentMatrixType;
  static constexpr const char* kKeys[] = {"__a", "__b", "__c", "__d", "__tx", "__ty"};
  static constexpr double kDefaults[] = {1, 0, 0, 1, 0, 0};
};

struct PointTraits {
  using Value = Point;
  using Fields = geo::fields::XY;
  static constexpr int32_t kTypeCode = plat::PersistentPointType;
  static constexpr const char* kKeys[] = {"__x", "__y"};
  static constexpr double kDefaults[] = {0, 0};
};

struct SizeTraits {
  using Value = Size;
  using Fields = geo::fields::WidthHeight;
  static constexpr int32_t kTypeCode = plat::PersistentSizeType;
  static constexpr const char* kKeys[] = {"__w", "__h"};
  static constexpr double kDefaults[] = {0, 0};
};

class PersistentArtboardPoint : public PersistentReals<ArtboardPointTraits> {
 public:
  using PersistentReals::PersistentReals;
};

class PersistentMatrix : public PersistentReals<MatrixTraits> {
 public:
  using PersistentReals::PersistentReals;
};

class PersistentPoint : public PersistentReals<PointTraits> {
 public:
  using PersistentReals::PersistentReals;
};

class PersistentSize : public PersistentReals<SizeTraits> {
 public:
  using PersistentReals::PersistentReals;
};

// Keeps the colour of its members as a cache, rebuilt at construction and by setValue only: a change
// made to the members through another persistent value is not seen until then.
class PersistentColor : public PersistentReals<ColorTraits> {
 public:
  explicit PersistentColor(json::Node* node);
  PersistentColor(const Color& value, const std::string& key);

  Color value() const override;
  bool setValue(const Color& value) override;

 private:
  Color cache_;
};

// An art colour stored as its kind, four channels and the definition of a custom colour. Keeps the
// colour of its members as a cache like PersistentColor; a stored custom colour is made again in the
// host by name when the cache is rebuilt.
class PersistentArtColor : public plat::PersistentData {
 public:
  static constexpr int32_t kTypeCode = plat::PersistentArtColorType;
  // Stored kinds beyond the host's colour kinds.
  static constexpr int32_t kLabKind = 64217;
  static constexpr int32_t kHSBKind = 64231;

  // Takes over the reference.
  explicit PersistentArtColor(json::Node* node);
  PersistentArtColor(const ArtColor& value, const std::string& key);
  ~PersistentArtColor() override;

  virtual ArtColor value() const;
  // True only when the kind, the last store into each channel and the custom members succeeded.
  virtual bool setValue(const ArtColor& value);

 private:
  void bind();
  void rebuildCache();

  ArtColor cache_;
  // The members go before the view they were bound through.
  std::unique_ptr<plat::PersistentDictionary> view_;
  std::unique_ptr<plat::PersistentNumber> channels_[4];
  std::unique_ptr<plat::PersistentNumber> kind_;
  std::unique_ptr<plat::PersistentNumber> customFlags_;
  std::unique_ptr<plat::PersistentNumber> customTint_;
  std::unique_ptr<plat::PersistentNumber> customKind_;
  std::unique_ptr<plat::PersistentString> customName_;
};

// A rectangle of a nested point ("Traits::kOrigin") and a nested size ("Traits::kSize"), bound
// through a host dictionary view.
template <class Traits>
class PersistentRectValue : public plat::PersistentData {
 public:
  using Value = typename Traits::Value;
  using OriginValue = typename Traits::Origin::Value;
  static constexpr int32_t kTypeCode = Traits::kTypeCode;

  explicit PersistentRectValue(json::Node* node) : plat::PersistentData(node, kTypeCode) { bind(); }
  PersistentRectValue(const Value& value, const std::string& key)
      : plat::PersistentData(json::Node::create(json::ObjectType, key), kTypeCode) {
    bind();
    PersistentRectValue::setValue(value);
  }

  virtual Value value() const { return Value(origin_->value(), size_->value()); }
  // True when both the origin and the size were stored.
  virtual bool setValue(const Value& value) {
    const bool origin = origin_->setValue(value.origin);
    return size_->setValue(value.size) && origin;
  }

 private:
  void bind();

  // The origin and size go before the view they were bound through.
  std::unique_ptr<PersistentDictionary> view_;
  std::unique_ptr<typename Traits::Origin> origin_;
  std::unique_ptr<PersistentSize> size_;
};

struct ArtboardRectTraits {
  using Value = ArtboardRect;
  using Origin = PersistentArtboardPoint;
  static constexpr int32_t kTypeCode = plat::PersistentArtboardRectType;
  static constexpr const char* kOrigin = "__aborigin";
  static constexpr const char* kSize = "__absize";
};

struct RectTraits {
  using Value = Rect;
  using Origin = PersistentPoint;
  static constexpr int32_t kTypeCode = plat::PersistentRectType;
  static constexpr const char* kOrigin = "__origin";
  static constexpr const char* kSize = "__size";
};

class PersistentArtboardRect : public PersistentRectValue<ArtboardRectTraits> {
 public:
  using PersistentRectValue::PersistentRectValue;
};

class PersistentRect : public PersistentRectValue<RectTraits> {
 public:
  using PersistentRectValue::PersistentRectValue;
};

// Get-or-create of a host value: the owner's value of T's kind under the key, else a new T made from
// the default and handed to the owner's add (a value the owner refuses comes back detached).
template <class T, class Owner>
T* hostValueForKey(const Owner& owner, const std::string& key) {
  return plat::typedValue<T>(owner.valueForKey(key), T::kTypeCode);
}

template <class T, class Owner, class Value>
T* hostValueForKeyOrCreate(Owner& owner, const std::string& key, const Value& value) {
  return plat::orAdded(owner, hostValueForKey<T>(owner, key), value, key);
}

// The same for a host container, made under the key holding the listed values.
template <class T, class Owner>
T* hostValueForKeyOrCreate(Owner& owner, const std::string& key, const plat::PersistentList* elements) {
  return plat::orAdded(owner, hostValueForKey<T>(owner, key), key, elements);
}

// Definitions of the keyed font operations of an owner class.
#define QEN_AIP_DEFINE_FONT_KEYED(Owner) \
  PersistentFont* Owner::fontForKey(const std::string& key) const { \
    return hostValueForKey<PersistentFont>(*this, key); \
  } \
  PersistentFont* Owner::fontForKeyOrCreate(const std::string& key, Font* font, double size) { \
    return plat::orAdded(*this, fontForKey(key), font, size, key); \
  }

// Definitions of the keyed host-kind operations of an owner class.
#define QEN_AIP_DEFINE_KEYED(Owner, forKey, forKeyOrCreate, Class, Param) \
  Class* Owner::forKey(const std::string& key) const { return hostValueForKey<Class>(*this, key); } \
  Class* Owner::forKeyOrCreate(const std::string& key, Param value) { \
    return hostValueForKeyOrCreate<Class>(*this, key, value); \
  }

template <class Traits>
void PersistentRectValue<Traits>::bind() {
  view_ = std::make_unique<PersistentDictionary>(json::retainNode(node_));
  origin_.reset(hostValueForKeyOrCreate<typename Traits::Origin>(*view_, Traits::kOrigin, OriginValue(0, 0)));
  size_.reset(hostValueForKeyOrCreate<PersistentSize>(*view_, Traits::kSize, Size(0, 0)));
}

}  // namespace aip
}  // namespace qen
