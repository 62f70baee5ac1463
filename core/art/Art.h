// The public handle of one art object of the current document. Every handle of the same host art
// shares one record, registered in the plug-in's art registry under the host art handle; the last
// handle to go unregisters and deletes it. An empty handle answers every query neutrally.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/art/ArtMatching.h"
#include "core/art/ArtPassThroughs.h"
#include "core/geometry/RecycledBlocks.h"
#include "core/plugin/Containers.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {
class Art;
class ArtIterator;
}  // namespace aip
namespace core {

struct __IntArtData;
class Angle;
class ArtStyle;
class Artboard;
class ArtboardPoint;
class ArtboardRect;
class Layer;
class TextArt;
class Symbol;
class TransformMatrix;
class UID;
namespace ai {
class Dictionary;
}  // namespace ai

// The per-kind parts of an art record; each holds a back-pointer to its record.
#define QEN_ART_PARTS(X) X(ArtPluginGroupPart) X(ArtMaskPart) X(ArtMeshPart) X(ArtPlacedPart) X(ArtRasterPart)

#define QEN_DECLARE_ART_PART(Part) \
  class Part { \
   public: \
    explicit Part(__IntArtData* record) : data(record) {} \
    virtual ~Part() = default; \
    __IntArtData* data; \
  };
QEN_ART_PARTS(QEN_DECLARE_ART_PART)
#undef QEN_DECLARE_ART_PART

class PathStyle;

// The path part also reads the art's path style.
class ArtPathPart {
 public:
  explicit ArtPathPart(__IntArtData* record) : data(record) {}
  virtual ~ArtPathPart() = default;
  // As the host reports it for the art's handle, also after disposal; the default style when the
  // record has no implementation art.
  virtual PathStyle pathStyle() const;
  __IntArtData* data;
};

struct __IntArtData : aip::RecycledObject {
  // Unregistered; with its parts only when `withParts`.
  explicit __IntArtData(bool withParts = false);
  virtual ~__IntArtData();
  __IntArtData(const __IntArtData&) = delete;
  __IntArtData& operator=(const __IntArtData&) = delete;
  // Gives the record its parts; each is made on its first request.
  void makeParts();

  utils::RefCount count;
  HostArtHandle key = nullptr;
  aip::Art* art = nullptr;
  ArtPluginGroupPart* pluginGroupPart = nullptr;
  ArtMaskPart* maskPart = nullptr;
  ArtMeshPart* meshPart = nullptr;
  ArtPathPart* pathPart = nullptr;
  ArtPlacedPart* placedPart = nullptr;
  ArtRasterPart* rasterPart = nullptr;
  // The record's text view, borrowing the record.
  TextArt* textArt = nullptr;
  // Set by makeParts.
  bool hasParts = false;
  // Set once any part or the text view has been made: most records never make one.
  bool partsMade = false;
};

// Art type codes.
enum ArtType : int32_t {
  GroupArtType = 100,
  PathArtType = 110,
  CompoundPathArtType = 120,
  PlacedArtType = 200,
  RasterArtType = 300,
  PluginGroupArtType = 310,
  MeshArtType = 320,
  TextFrameArtType = 330,
  SymbolArtType = 340,
  ForeignArtType = 350,
  LegacyTextArtType = 360,
};

// Placement codes of duplicate and reorder.
enum Placement : int32_t {
  PlaceAbove = 100,
  PlaceBelow = 110,
  PlaceInsideOnTop = 120,
  PlaceInsideOnBottom = 130,
  PlaceAboveAll = 140,
  PlaceBelowAll = 150,
};

// Knockout codes.
enum Knockout : int32_t {
  KnockoutOff = 10,
  KnockoutOn = 20,
  KnockoutInherited = 100,
};

// Host flags of public bounds options, transformation options and expansion options.
int32_t boundsOptionsToHost(int32_t options);
int32_t transformOptionsToHost(int32_t options);
int32_t expansionOptionsToHost(int32_t options);

// Art attribute bits of the framework (artAttributesToHost gives the host's).
enum ArtAttribute : int32_t {
  SelectedArtAttr = 0x1,
  FullySelectedArtAttr = 0x2,
  LockedArtAttr = 0x4,
  HiddenArtAttr = 0x8,
};

// Handles and records live in recycled blocks: a walk over the art tree makes one of each per step.
class Art : public aip::RecycledObject {
 public:
  // Empty, with its parts; not registered.
  Art();
  // Shares the record registered for the host art, else registers a new one over it.
  explicit Art(HostArtHandle handle);
  Art(const Art& other);
  virtual ~Art();

  virtual Art& operator=(const Art& other);
  // Has the host delete the art; every handle of it answers neutrally afterwards.
  virtual bool dispose();
  // Disposes every child of a group or compound path; false for other art.
  virtual bool removeChildren();
  virtual HostArtHandle hostHandle() const;
  virtual bool isEmpty() const;
  // Asks the host unless the art is already known to be gone.
  virtual bool isValid();
  virtual bool operator==(const Art& other) const;
  virtual bool operator!=(const Art& other) const;
  // An ArtType code; 0 for a host type without one.
  virtual int32_t artType() const;
  // The record's parts, borrowed; null without a record.
  virtual ArtPluginGroupPart* pluginGroupPart() const;
  virtual ArtMaskPart* maskPart() const;
  virtual ArtMeshPart* meshPart() const;
  virtual ArtPathPart* pathPart() const;
  virtual ArtPlacedPart* placedPart() const;
  virtual ArtRasterPart* rasterPart() const;
  virtual TextArt* textArt() const;

  virtual void select();
  virtual void deselect();
  virtual bool isSelected() const;
  virtual bool isFullySelected() const;
  virtual void setSelected(bool selected);
  virtual bool isUnlocked() const;
  virtual void setUnlocked(bool unlocked);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual bool isHidden() const;
  virtual void setHidden(bool hidden);
  virtual bool hasSelectedAncestor() const;
  virtual bool hasLockedAncestor() const;
  virtual bool hasHiddenAncestor() const;
  // The ArtAttribute bits 0x1 to 0x800 set on the art.
  virtual int32_t attributes() const;
  // Sets or clears each of the bits 0x1 to 0x80 and 0x400 as `attributes` has it.
  virtual void setAttributes(int32_t attributes);
  // True when any of the art attribute bits is set.
  virtual bool hasAttributes(int32_t attributes) const;
  virtual void setAttribute(int32_t attributes, bool value);

  // New handle of the art's layer, owned by the caller; null when there is none.
  virtual void layer(Layer*& out) const;
  virtual int32_t childCount() const;
  // New handles owned by the caller; null where there is no such art.
  virtual void parent(Art*& out) const;
  virtual void firstChild(Art*& out) const;
  virtual void lastChild(Art*& out) const;
  virtual void nextSibling(Art*& out) const;
  virtual void priorSibling(Art*& out) const;
  // The art inside this one that matches any of the criteria, in the host's order.
  virtual std::vector<std::shared_ptr<Art>> matchingArt(const std::vector<MatchArtSpec>& specs) const;

  // Bounds in artboard coordinates; the default rectangle for an empty or invalid art or when the
  // host cannot say. Options are BoundsOption bits.
  virtual ArtboardRect bounds() const;
  virtual ArtboardRect altBounds() const;
  virtual ArtboardRect boundsWithOptions(int32_t options) const;
  virtual ArtboardRect transformedBounds(const TransformMatrix& matrix, int32_t options) const;
  // Of bounds: the top-left corner and the size; 0 when empty or invalid.
  virtual double left() const;
  virtual double top() const;
  virtual double width() const;
  virtual double height() const;
  // Area (never negative) and length of the art tree, by art type; 0 when empty or invalid.
  virtual double area() const;
  virtual double length() const;
  // The current document's artboards meeting the art's bounds (edges included), by index; empty
  // for an empty art or without a document.
  virtual std::vector<std::shared_ptr<Artboard>> artboards() const;
  // Of those, a new handle of the one holding the largest part of the art (the later one on a tie),
  // owned by the caller; null when there is none.
  virtual void bestArtboard(Artboard*& out) const;
  // A copy placed by a Placement code against `relative` (null: none); a new handle owned by the
  // caller through `out`, null on failure.
  virtual void duplicate(int32_t placement, const Art* relative, Art*& out) const;
  virtual bool reorder(int32_t placement, const Art* relative);
  // Expands the art (ExpansionOption bits) in `steps` steps; every handle of it then stands for the
  // expanded art.
  virtual void expand(int32_t options, int32_t steps);
  // Transformations in artboard coordinates; reference codes are RectPointType codes, 0 doing
  // nothing. `flag` also transforms the art's patterns.
  virtual void rotateAbout(const Angle& angle, const ArtboardPoint& point, bool flag);
  virtual void rotateAboutReference(const Angle& angle, int32_t code, bool flag);
  virtual void rotate(const Angle& angle, bool flag);
  virtual void scaleAbout(double sx, double sy, const ArtboardPoint& point, bool flag);
  virtual void scaleAboutReference(double sx, double sy, int32_t code, bool flag);
  virtual void scale(double sx, double sy, bool flag);
  virtual void scaleUniformAbout(double s, const ArtboardPoint& point, bool flag);
  virtual void scaleUniformAboutReference(double s, int32_t code, bool flag);
  virtual void scaleUniform(double s, bool flag);
  virtual void translate(double dx, double dy, bool flag);
  virtual void moveByPoints(const ArtboardPoint& target, const ArtboardPoint& source, bool flag);
  virtual void moveReferenceTo(const ArtboardPoint& point, int32_t code, bool flag);
  virtual void transform(const TransformMatrix& matrix, bool flag);
  // Options are TransformOption bits.
  virtual void transformWithOptions(const TransformMatrix& matrix, int32_t options);
  virtual void scaleStrokes(double factor, bool flag);
  // Blending: BlendMode and Knockout codes; neutral (0, opacity 1.0) for an empty or disposed art.
  virtual int32_t blendMode() const;
  virtual void setBlendMode(int32_t mode);
  virtual double opacity() const;
  virtual void setOpacity(double opacity);
  virtual int32_t knockout() const;
  virtual int32_t inheritedKnockout() const;
  virtual void setKnockout(int32_t knockout);
  // Groups only; false and nothing for other art.
  virtual bool isClipGroup() const;
  virtual void setClipGroup(bool clipped);
  // The symbol a symbol art shows, a new handle owned by the caller through `out`; null for other
  // art. setSymbol: symbol art only, true when the host took the symbol.
  virtual void symbol(Symbol*& out) const;
  virtual bool setSymbol(const Symbol& symbol);
  // The art's style, a new handle owned by the caller through `out`; null when there is none.
  virtual void artStyle(ArtStyle*& out) const;
  virtual void setArtStyle(const ArtStyle& style);
  // The art the style comes from, a new handle owned by the caller through `out`; null when it is
  // the art itself or the host cannot say.
  virtual void styleSourceArt(Art*& out) const;
  // This handle turns to the art whose style the art shows through a parent, when the host names one.
  virtual void assignStyleEntry140Art();
  // Isolation mode of the art or the group around it; false for an empty art.
  virtual bool canIsolate() const;
  virtual bool isolate(bool flag);
  virtual bool isInIsolatedArt() const;
  // New handles owned by the caller through `out`; null for an empty art or when there is none.
  virtual void dictionary(ai::Dictionary*& out) const;
  virtual void uid(UID*& out) const;
  // The universal identifier as 8-4-4-4-12 lower-case hexadecimal; "" when empty, invalid or when
  // the host cannot say.
  virtual std::string uuidText() const;
  // Groups, on hosts from 28.1: whether the host calls the art a dimension object.
  virtual bool isDimensionObject() const;
  // Host entries passed through; neutral answers for an empty art.
#define QEN_DECLARE_ART_HOST_QUERY(Type, name, neutral) virtual Type name() const;
  QEN_ART_HOST_QUERIES(QEN_DECLARE_ART_HOST_QUERY)
#undef QEN_DECLARE_ART_HOST_QUERY
  virtual void enableHostEntry296();
  virtual void disableHostEntry296();
  virtual void hostEntry56();
  virtual bool hostEntry72(bool flag);
  virtual void setHostEntry64(bool flag);

  __IntArtData* data = nullptr;

 private:
  friend Art makeArt(aip::Art*& art);
  friend Art* newArt(aip::Art* art);
  // Takes `art` over (see adoptImpl).
  explicit Art(aip::Art*& art);

  aip::Art* impl() const;
};

// The handle of an implementation art: shares the record registered for its host art or registers
// a new one that takes the object over.
Art makeArt(aip::Art*& art);
// A new handle over `art`, owned by the caller; `art` is deleted unless a record keeps it. Null for
// a null `art`.
Art* newArt(aip::Art* art);
// The art the criteria match, in the host's order: `query` is given the host records (never none)
// and answers the host handles it found through `found`, false on error.
using ArtMatchQuery =
    std::function<bool(const HostMatchingArtSpec* specs, uint16_t count, std::vector<HostArtHandle>& found)>;
std::vector<std::shared_ptr<Art>> matchArt(const std::vector<MatchArtSpec>& specs, const ArtMatchQuery& query);
// The record behind the handle, or null.
__IntArtData* accessSharedData(const Art& art);

struct __IntArtIterData {
  virtual ~__IntArtIterData();
  std::unique_ptr<aip::ArtIterator> walker;
};

// Walks an art and its following siblings; start it at firstChild to walk an art's children.
class ArtIterator {
 public:
  explicit ArtIterator(const Art& start);
  ~ArtIterator();
  ArtIterator(const ArtIterator&) = delete;
  ArtIterator& operator=(const ArtIterator&) = delete;

  bool atEnd() const;
  // New handle of the current art, owned by the caller; null at the end.
  void current(Art*& out) const;
  void next();

  std::unique_ptr<__IntArtIterData> data;
};

}  // namespace core
}  // namespace qen
