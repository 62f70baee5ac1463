// The framework's object over one host art: answers its kind, attributes, selection and place in
// the art tree through "AI Art Suite". Disposing of the art clears the object's valid flag; an
// invalid object answers every query neutrally without calling the host.
#pragma once

#include <cstdint>
#include <functional>

#include "core/plugin/Containers.h"
#include "platform/host/AIMatchingArtSuite.h"
#include "platform/host/HostTypes.h"

namespace qen {
namespace aip {

class ArtIterator;
class Layer;
class TextArt;

class Art {
 public:
  // Never asks the host whether the handle is valid.
  explicit Art(HostArtHandle handle);
  virtual ~Art();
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
  virtual int16_t hostType() const;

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

 // The art's text view, made on first request and kept until the art goes.
  TextArt* textArt();

 protected:
  bool valid_ = true;

 private:
  HostArtHandle handle_;
  TextArt* textArt_ = nullptr;
};

// Walks an art and its following siblings. Keeps at most three objects alive: the prior, current
// and next art, each owned unless it is the start art.
class ArtIterator {
 public:
  // Null `start` gives an iterator at its end.
  explicit ArtIterator(Art* start);
  ~ArtIterator();
  ArtIterator(const ArtIterator&) = delete;
  ArtIterator& operator=(const ArtIterator&) = delete;

  bool atEnd() const { return !((prior_ || current_) && (current_ || next_)); }
  Art* current() const { return current_; }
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

// Runs one matching query of the host over a zeroed copy of `count` records and turns its answer
// into a new vector of new objects, both owned by the caller; the host's match array goes back to
// it. Null when the host reports an error.
using MatchQuery = std::function<HostErr(const HostMatchingArtSpec* specs, int16_t count, HostArtMatches* matches,
                                         int32_t* matchCount)>;
utils::Vector<Art*>* matchArt(const HostMatchingArtSpec* specs, uint16_t count, const MatchQuery& query);

}  // namespace aip
}  // namespace qen
