// Host-value containers: dictionaries, arrays and the preferences root that also recognise the stored
// forms of host values (points, sizes, rectangles, colours, fonts, matrices) by their member names and hand
// them back as the matching persistent classes.
#pragma once

#include <string>

#include "qen_plat/Sources/qenplatPersistentData.h"

namespace qen {
namespace aip {

class ArtboardPoint;
class ArtboardRect;
class ArtColor;
class Color;
class Point;
class Rect;
class Size;
class TransformMatrix;

class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentArtColor;
class PersistentColor;
class PersistentFont;
class Font;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;
class PersistentArray;
class PersistentDictionary;

// X(name, persistent class, default parameter): the host kinds in slot order, split where the
// preferences root and the array put their host dictionary slots.
#define QEN_AIP_HOST_KINDS_FIRST(X) \
  X(artboardPoint, PersistentArtboardPoint, const ArtboardPoint&) \
  X(artboardRect, PersistentArtboardRect, const ArtboardRect&) \
  X(artColor, PersistentArtColor, const ArtColor&) \
  X(color, PersistentColor, const Color&)
#define QEN_AIP_HOST_KINDS_LAST(X) \
  X(matrix, PersistentMatrix, const TransformMatrix&) \
  X(point, PersistentPoint, const Point&) \
  X(rect, PersistentRect, const Rect&) \
  X(size, PersistentSize, const Size&)

#define QEN_AIP_DECLARE_KEYED(name, Class, Param) \
  virtual Class* name##ForKey(const std::string& key) const; \
  virtual Class* name##ForKeyOrCreate(const std::string& key, Param value);
#define QEN_AIP_DECLARE_INDEXED(name, Class, Param) \
  virtual Class* name##At(uint32_t index) const; \
  virtual Class* name##AtOrInsert(uint32_t index, Param value);
// The font kind, stored from a font (the default font for null) and a size.
#define QEN_AIP_DECLARE_FONT_KEYED() \
  virtual PersistentFont* fontForKey(const std::string& key) const; \
  virtual PersistentFont* fontForKeyOrCreate(const std::string& key, Font* font, double size);
#define QEN_AIP_DECLARE_FONT_INDEXED() \
  virtual PersistentFont* fontAt(uint32_t index) const; \
  virtual PersistentFont* fontAtOrInsert(uint32_t index, Font* font, double size);

// Whether the node is an object holding every member of the kind's stored form (their JSON types are
// not looked at).
bool isArtboardPointNode(const json::Node* node);
bool isArtboardRectNode(const json::Node* node);
bool isArtColorNode(const json::Node* node);
bool isColorNode(const json::Node* node);
bool isFontNode(const json::Node* node);
bool isMatrixNode(const json::Node* node);
bool isPointNode(const json::Node* node);
bool isRectNode(const json::Node* node);
bool isSizeNode(const json::Node* node);

// A new persistent value over the node, taking over the reference: an array as a host array, an
// object as the first host kind whose stored form it has (else a host dictionary), a bool, number or
// string as the platform value. Null, with the reference released, for JSON null.
plat::PersistentData* persistentValueForNode(json::Node* node);

class PersistentDictionary : public plat::PersistentDictionary {
 public:
  static constexpr int32_t kTypeCode = plat::PersistentDictionaryType;

  explicit PersistentDictionary(json::Node* node);
  PersistentDictionary(const std::string& key, const plat::PersistentList* elements);

  plat::PersistentData* valueForKey(const std::string& key) const override;
  PersistentDictionary* dictionaryForKey(const std::string& key) const override;
  PersistentDictionary* dictionaryForKeyOrCreate(const std::string& key, const plat::PersistentList* elements) override;

  QEN_AIP_DECLARE_KEYED(hostArray, PersistentArray, const plat::PersistentList*)
  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_KEYED)
  QEN_AIP_DECLARE_FONT_KEYED()
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_KEYED)
};

class PersistentArray : public plat::PersistentArray {
 public:
  static constexpr int32_t kTypeCode = plat::PersistentArrayType;

  explicit PersistentArray(json::Node* node);
  PersistentArray(const std::string& key, const plat::PersistentList* elements);

  plat::PersistentData* valueAt(uint32_t index) const override;
  PersistentArray* arrayAt(uint32_t index) const override;
  PersistentArray* arrayAtOrInsert(uint32_t index, const plat::PersistentList* elements) override;

  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_INDEXED)
  QEN_AIP_DECLARE_INDEXED(hostDictionary, PersistentDictionary, const plat::PersistentList*)
  QEN_AIP_DECLARE_FONT_INDEXED()
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_INDEXED)
};

}  // namespace aip
}  // namespace qen
