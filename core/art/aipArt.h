// The framework's object over one host art: answers its kind, attributes, selection and place in
// the art tree through "AI Art Suite". Disposing of the art clears the object's valid flag; an
// invalid object answers every query neutrally without calling the host.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/art/ArtPassThroughs.h"
#include "core/geometry/RecycledBlocks.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/Containers.h"
#include "platform/host/AIArtSuite.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace geo {
class Angle;
}  // namespace geo
namespace aip {

class ArtIterator;
class ArtboardPoint;
class ArtboardRect;
class ArtStyle;
class IllustratorDictionary;
class Layer;
class TextArt;
class Symbol;
class TransformMatrix;
class UID;

class Art : public RecycledObject {
 public:
  // Never asks the host whether the handle is valid.
  explicit Art(HostArtHandle handle) : handle_(handle) {}
  virtual ~Art() {
    if (textArt_ || dictionary_) releaseHolders();
  }
  Art(const Art&) = delete;
  Art& operator=(const Art&) = delete;

  // The stored handle, whatever the valid flag.
  virtual HostArtHandle hostHandle() const { return handle_; }
  // A new object over the same handle with the same valid flag.
  virtual Art* clone() const;
  // Clears the valid flag, then has the host delete the art; true when it did.
  virtual bool dispose();
  // Asks the host while the flag is set and keeps its answer as the flag.
  virtual bool isValid();
  // True when this object is valid and `other` stands for the same host art.
  virtual bool equals(const Art* other) const;
  // The host's art type; 0 on error.
  virtual int16_t hostType() const {
    const AIArtSuite* arts = hostSuite<AIArtSuite>();
    int16_t type = 0;
    if (!valid_ || !arts || !QEN_HOST_CALL(arts, GetArtType, handle_, &type)) return 0;
    return type;
  }

  // Selection, lock and hide; host attribute bits.
  virtual void select();
  virtual void deselect();
  virtual bool isSelected() const;
  virtual void setSelected(bool selected);
  virtual bool isFullySelected() const;
  virtual bool isUnlocked() const;
  virtual void setUnlocked(bool unlocked);
  virtual bool isLocked() const;
  virtual void setLocked(bool locked);
  virtual bool isHidden() const;
  virtual void setHidden(bool hidden);
  // Ask the art's ancestors from its parent upwards, not the art itself.
  virtual bool hasSelectedAncestor() const;
  virtual bool hasLockedAncestor() const;
  virtual bool hasHiddenAncestor() const;
  // True when any bit of `mask` is set on the art.
  virtual bool hasAttributes(int32_t mask) const;
  // Sets or clears the bits of `mask`; a change of the selection reaches every art inside a group
  // or compound path.
  virtual void setAttributes(int32_t mask, bool value);

  // New object of the art's layer, owned by the caller; null when there is none.
  virtual Layer* layer() const;
  virtual int32_t childCount() const;
  // New objects owned by the caller; null on error or where there is no such art.
  // An art suite entry that answers a related art (parent, child or sibling) of an art.
  using Navigation = HostErr (*AIArtSuite::*)(HostArtHandle, HostArtHandle*);
  // The art `entry` answers for this one; null for invalid art, on error or when there is none.
  HostArtHandle neighbour(Navigation entry) const {
    const AIArtSuite* arts = valid_ ? hostSuite<AIArtSuite>() : nullptr;
    HostArtHandle found = nullptr;
    if (!arts || !QEN_HOST_ENTRY_CALL(arts, entry, handle_, &found)) return nullptr;
    return found;
  }
  virtual Art* parent() const;
  virtual Art* firstChild() const;
  virtual Art* lastChild() const;
  virtual Art* nextSibling() const;
  virtual Art* priorSibling() const;

  // A walker of this art and its following siblings.
  virtual ArtIterator siblings();

  // The art inside this one that matches any of `count` records; a new vector of new objects,
  // both owned by the caller; null on error.
  utils::Vector<Art*>* matchingArtInside(const HostMatchingArtSpec* specs, uint16_t count) const;
  // The same as host handles, through `out`; false on error.
  bool matchingArtInside(const HostMatchingArtSpec* specs, uint16_t count, std::vector<HostArtHandle>& out) const;

  // The art's text view, made on first request and kept until the art goes.
  TextArt* textArt();

  // Bounds in artboard coordinates and document units, for host bounds flags; the default
  // rectangle when the art is invalid or the host fails. transformedBounds gives the bounds the art
  // would have under `matrix` (null: none).
  virtual void transformedBounds(ArtboardRect& out, const TransformMatrix* matrix, int32_t hostFlags) const;
  virtual ArtboardRect boundsWithOptions(int32_t hostFlags) const;
  virtual ArtboardRect bounds() const;
  virtual ArtboardRect altBounds() const;
  // Area with the sign paths have (children summed with their signs) and length, by art type; 0
  // for other types and for invalid art.
  virtual double measureArea() const;
  virtual double length() const;
  // A new object over the art a plug-in group shows, owned by the caller; null on error or without
  // one.
  virtual Art* pluginResultArt() const;
  // Host paint order and art to place against: see the placement rules.
  virtual void resolvePlacement(int16_t& paintOrder, HostArtHandle& prep, const Art* relative) const;
  // A new object over the copy, owned by the caller; null on failure.
  virtual Art* duplicate(int16_t paintOrder, const Art* relative) const;
  virtual bool reorder(int16_t paintOrder, const Art* relative);
  // Expands the art with host expansion flags; this object then stands for the expanded art, found
  // again through the art's unique id. False when the host fails.
  virtual bool expand(int32_t hostFlags, int32_t steps);
  // Transformations in artboard coordinates; no host call for one that changes nothing or for
  // invalid art. `flag` asks the host to transform the art's patterns too.
  virtual void translate(double dx, double dy, bool flag);
  virtual void moveByPoints(const ArtboardPoint& target, const ArtboardPoint& source, bool flag);
  virtual void moveReferenceTo(const ArtboardPoint& point, uint32_t code, bool flag);
  virtual void rotateAbout(const geo::Angle& angle, const ArtboardPoint& point, bool flag);
  virtual void rotateAboutReference(const geo::Angle& angle, uint32_t code, bool flag);
  virtual void rotate(const geo::Angle& angle, bool flag);
  virtual void scaleAbout(double sx, double sy, const ArtboardPoint& point, bool flag);
  virtual void scaleAboutReference(double sx, double sy, uint32_t code, bool flag);
  virtual void scale(double sx, double sy, bool flag);
  virtual void transform(const TransformMatrix& matrix, bool flag);
  // With host transform flags; and the stroke widths alone.
  virtual void transformWithFlags(const TransformMatrix& matrix, int32_t hostFlags);
  virtual void scaleStrokes(double factor, bool flag);

  // Blending in the framework's codes (blend modes 10 to 160, knockout 10, 20, 100; 0 for a host
  // value without code); setters ignore codes without a host value. Opacity is 1.0 when unknown.
  virtual int32_t blendMode() const;
  virtual void setBlendMode(int32_t code);
  virtual double opacity() const;
  // Clamped into 0 to 1.
  virtual void setOpacity(double opacity);
  virtual int32_t knockout() const;
  virtual int32_t inheritedKnockout() const;
  virtual void setKnockout(int32_t code);
  // Groups only.
  virtual bool isClipGroup() const;
  virtual void setClipGroup(bool clipped);
  // The symbol a symbol art shows, a new object owned by the caller; null for other art or on error.
  virtual Symbol* symbol() const;
  // Symbol art only; true when the host took the symbol.
  bool setSymbol(const Symbol* symbol);
  // The art's style, a new object owned by the caller; null on error.
  virtual ArtStyle* artStyle() const;
  virtual void setArtStyle(const ArtStyle* style);
  // Art Style Suite +0 and +140: the art the style comes from and the art whose style this one
  // shows; the host's answer, null on error.
  HostArtHandle styleSourceArt() const;
  HostArtHandle styleTargetArt() const;
  // Isolation mode: the art itself or, through parents below the layer, the group around it.
  virtual bool canIsolate() const;
  // True when the host took the art (or the group around it) into isolation mode.
  virtual bool isolate(bool flag);
  // The art is the document's isolated art or lies inside it.
  virtual bool isInIsolatedArt() const;
  // The art's dictionary holder, made on first use and kept with one count of this object;
  // retainedDictionary gives the caller a count of its own. Null when the host has none.
  virtual IllustratorDictionary* dictionary();
  virtual IllustratorDictionary* retainedDictionary();
  // The art's unique id with one count for the caller; null for a null handle or without a document.
  virtual UID* uid() const;
  // The art's 16-byte universal identifier; all zero for invalid art or when the host fails.
  virtual std::vector<uint8_t> uuid() const;
  // Host entries passed through; neutral answers for invalid art or when the host fails.
#define QEN_DECLARE_ART_HOST_QUERY(Type, name, neutral) virtual Type name() const;
  QEN_ART_HOST_QUERIES(QEN_DECLARE_ART_HOST_QUERY)
#undef QEN_DECLARE_ART_HOST_QUERY
  virtual void setHostEntry296(bool enable);
  virtual void hostEntry56();
  virtual bool hostEntry72(bool flag) const;
  virtual void setHostEntry64(bool flag);
  virtual void hostEntry116();

 protected:
  bool valid_ = true;

 private:
  // Deletes the text view and gives back the dictionary holder's count.
  void releaseHolders();

  HostArtHandle handle_;
  TextArt* textArt_ = nullptr;
  IllustratorDictionary* dictionary_ = nullptr;
};

// Walks an art and its following siblings. Keeps at most three objects alive: the prior, current
// and next art, each owned unless it is the start art. A neighbour is asked of the host when a step
// needs it, not before.
class ArtIterator {
 public:
  // Null `start` gives an iterator at its end.
  explicit ArtIterator(Art* start);
  ~ArtIterator();
  ArtIterator(const ArtIterator&) = delete;
  ArtIterator& operator=(const ArtIterator&) = delete;

  bool atEnd() const { return !((prior_ || current_) && (current_ || next_)); }
  Art* current() const { return current_; }
  // Asks for the art after the current one now, so the walk goes on after the current art is
  // disposed of.
  void fetchNext();
  void next();
  void previous();

 private:
  void drop(Art* art) const;

  bool ownsStart_ = false;
  Art* start_;
  Art* current_;
  Art* prior_;
  Art* next_;
};

// Runs one matching query of the host over a zeroed copy of `count` records: the matched art's host
// handles, in the host's order, through `out`; the host's match array goes back to it. False when
// the host reports an error.
using MatchQuery = std::function<HostErr(const HostMatchingArtSpec* specs, int16_t count, HostArtMatches* matches,
                                         int32_t* matchCount)>;
bool matchArt(const HostMatchingArtSpec* specs, uint16_t count, const MatchQuery& query,
              std::vector<HostArtHandle>& out);

}  // namespace aip
}  // namespace qen
