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

// The host kinds in slot order, split where the preferences root and the array put their host
// dictionary slots: KEYED(getter, get-or-create, persistent class, default parameter) gives a kind's
// operations by key, INDEXED(getter, get-or-insert, persistent class, default parameter) by index.
#define QEN_AIP_HOST_KINDS_FIRST(KEYED, INDEXED) \
  KEYED(artboardPointForKey, artboardPointForKeyOrCreate, PersistentArtboardPoint, const ArtboardPoint&) \
  INDEXED(artboardPointAt, artboardPointAtOrInsert, PersistentArtboardPoint, const ArtboardPoint&) \
  KEYED(artboardRectForKey, artboardRectForKeyOrCreate, PersistentArtboardRect, const ArtboardRect&) \
  INDEXED(artboardRectAt, artboardRectAtOrInsert, PersistentArtboardRect, const ArtboardRect&) \
  KEYED(artColorForKey, artColorForKeyOrCreate, PersistentArtColor, const ArtColor&) \
  INDEXED(artColorAt, artColorAtOrInsert, PersistentArtColor, const ArtColor&) \
  KEYED(colorForKey, colorForKeyOrCreate, PersistentColor, const Color&) \
  INDEXED(colorAt, colorAtOrInsert, PersistentColor, const Color&)
#define QEN_AIP_HOST_KINDS_LAST(KEYED, INDEXED) \
  KEYED(matrixForKey, matrixForKeyOrCreate, PersistentMatrix, const TransformMatrix&) \
  INDEXED(matrixAt, matrixAtOrInsert, PersistentMatrix, const TransformMatrix&) \
  KEYED(pointForKey, pointForKeyOrCreate, PersistentPoint, const Point&) \
  INDEXED(pointAt, pointAtOrInsert, PersistentPoint, const Point&) \
  KEYED(rectForKey, rectForKeyOrCreate, PersistentRect, const Rect&) \
  INDEXED(rectAt, rectAtOrInsert, PersistentRect, const Rect&) \
  KEYED(sizeForKey, sizeForKeyOrCreate, PersistentSize, const Size&) \
  INDEXED(sizeAt, sizeAtOrInsert, PersistentSize, const Size&)
#define QEN_AIP_NO_OPERATIONS(...)

#define QEN_AIP_DECLARE_KEYED(forKey, forKeyOrCreate, Class, Param) \
  virtual Class* forKey(const std::string& key) const; \
  virtual Class* forKeyOrCreate(const std::string& key, Param value);
#define QEN_AIP_DECLARE_INDEXED(at, atOrInsert, Class, Param) \
  virtual Class* at(uint32_t index) const; \
  virtual Class* atOrInsert(uint32_t index, Param value);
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

  QEN_AIP_DECLARE_KEYED(hostArrayForKey, hostArrayForKeyOrCreate, PersistentArray, const plat::PersistentList*)
  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_KEYED, QEN_AIP_NO_OPERATIONS)
  QEN_AIP_DECLARE_FONT_KEYED()
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_KEYED, QEN_AIP_NO_OPERATIONS)
};

class PersistentArray : public plat::PersistentArray {
 public:
  static constexpr int32_t kTypeCode = plat::PersistentArrayType;

  explicit PersistentArray(json::Node* node);
  PersistentArray(const std::string& key, const plat::PersistentList* elements);

  plat::PersistentData* valueAt(uint32_t index) const override;
  PersistentArray* arrayAt(uint32_t index) const override;
  PersistentArray* arrayAtOrInsert(uint32_t index, const plat::PersistentList* elements) override;

  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_NO_OPERATIONS, QEN_AIP_DECLARE_INDEXED)
  QEN_AIP_DECLARE_INDEXED(hostDictionaryAt, hostDictionaryAtOrInsert, PersistentDictionary, const plat::PersistentList*)
  QEN_AIP_DECLARE_FONT_INDEXED()
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_NO_OPERATIONS, QEN_AIP_DECLARE_INDEXED)
};

}  // namespace aip
}  // namespace qen
