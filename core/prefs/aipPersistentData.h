// Host-value containers: dictionaries, arrays and the preferences root that also recognise the stored
// forms of host values (points, sizes, rectangles, colours, matrices) by their member names and hand
// them back as the matching persistent classes.
#pragma once

#include <string>

#include "qen_plat/Sources/qenplatPersistentData.h"

namespace qen {
namespace aip {

class ArtboardPoint;
class ArtboardRect;
class Color;
class Point;
class Rect;
class Size;
class TransformMatrix;

class PersistentArtboardPoint;
class PersistentArtboardRect;
class PersistentColor;
class PersistentMatrix;
class PersistentPoint;
class PersistentRect;
class PersistentSize;
class PersistentArray;
class PersistentDictionary;

// X(name, persistent class, value class): the host kinds in slot order, split where the
// preferences root and the array put their host dictionary slots.
#define QEN_AIP_HOST_KINDS_FIRST(X)                          \
  X(artboardPoint, PersistentArtboardPoint, ArtboardPoint) \
  X(artboardRect, PersistentArtboardRect, ArtboardRect)    \
  X(color, PersistentColor, Color)
#define QEN_AIP_HOST_KINDS_LAST(X)                 \
  X(matrix, PersistentMatrix, TransformMatrix) \
  X(point, PersistentPoint, Point)             \
  X(rect, PersistentRect, Rect)                \
  X(size, PersistentSize, Size)

#define QEN_AIP_DECLARE_KEYED(name, Class, Value)                   \
  virtual Class* name##ForKey(const std::string& key) const; \
  virtual Class* name##ForKeyOrCreate(const std::string& key, const Value& value);
#define QEN_AIP_DECLARE_INDEXED(name, Class, Value)       \
  virtual Class* name##At(uint32_t index) const; \
  virtual Class* name##AtOrInsert(uint32_t index, const Value& value);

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
// string as the platform value. Null, with the reference released, for JSON null, and for the stored
// forms of art colours and fonts, which have no persistent class in this build.
plat::PersistentData* persistentValueForNode(json::Node* node);

class PersistentDictionary : public plat::PersistentDictionary {
 public:
  explicit PersistentDictionary(json::Node* node);
  PersistentDictionary(const std::string& key, const plat::PersistentList* elements);

  plat::PersistentData* valueForKey(const std::string& key) const override;
  PersistentDictionary* dictionaryForKey(const std::string& key) const override;
  PersistentDictionary* dictionaryForKeyOrCreate(const std::string& key, const plat::PersistentList* elements) override;

  virtual PersistentArray* hostArrayForKey(const std::string& key) const;
  virtual PersistentArray* hostArrayForKeyOrCreate(const std::string& key, const plat::PersistentList* elements);
  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_KEYED)
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_KEYED)
};

class PersistentArray : public plat::PersistentArray {
 public:
  explicit PersistentArray(json::Node* node);
  PersistentArray(const std::string& key, const plat::PersistentList* elements);

  plat::PersistentData* valueAt(uint32_t index) const override;
  PersistentArray* arrayAt(uint32_t index) const override;
  PersistentArray* arrayAtOrInsert(uint32_t index, const plat::PersistentList* elements) override;

  QEN_AIP_HOST_KINDS_FIRST(QEN_AIP_DECLARE_INDEXED)
  virtual PersistentDictionary* hostDictionaryAt(uint32_t index) const;
  virtual PersistentDictionary* hostDictionaryAtOrInsert(uint32_t index, const plat::PersistentList* elements);
  QEN_AIP_HOST_KINDS_LAST(QEN_AIP_DECLARE_INDEXED)
};

}  // namespace aip
}  // namespace qen
