// The public handles of the document's patterns and symbols. The host hands both out as pattern
// handles, so a symbol is a pattern: every handle of the same host pattern, pattern or symbol,
// shares one record registered in the plug-in's pattern registry. An empty handle answers every
// query neutrally.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/geometry/ArtboardPoint.h"
#include "core/geometry/ArtboardRect.h"
#include "core/plugin/Counted.h"
#include "platform/host/HostArtColor.h"

namespace qen {
namespace aip {
class Pattern;
class Symbol;
}  // namespace aip
namespace core {

class Art;

struct __IntPatternData {
  __IntPatternData() = default;
  virtual ~__IntPatternData();
  __IntPatternData(const __IntPatternData&) = delete;
  __IntPatternData& operator=(const __IntPatternData&) = delete;

  utils::RefCount count;
  void* key = nullptr;
  // A plain implementation pattern or an implementation symbol.
  aip::Pattern* pattern = nullptr;
};

// Kinds of pattern handle.
enum PatternKind : int32_t {
  NoPatternKind = 0,
  PlainPatternKind = 10,
  SymbolPatternKind = 20,
  ThirdPatternKind = 30,
};

class Pattern {
 public:
  // Empty, never registered.
  Pattern();
  // Takes over `pattern` or shares the record registered for its host pattern (see makePattern).
  explicit Pattern(aip::Pattern*& pattern);
  Pattern(const Pattern& other);
  virtual ~Pattern();

  virtual Pattern& operator=(const Pattern& other);
  virtual bool dispose();
  virtual HostPatternHandle hostHandle() const;
  virtual bool isEmpty() const;
  virtual bool isValid();
  virtual int32_t patternKind() const;
  virtual bool operator==(const Pattern& other) const;
  virtual bool operator!=(const Pattern& other) const;
  // The pattern's art, a new handle; null on failure.
  virtual std::unique_ptr<Art> art() const;
  virtual void setArt(const Art& art);
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  // In artboard units of the current document; the default rectangle on failure.
  virtual ArtboardRect tileBounds() const;
  virtual bool hostEntry68() const;
  virtual bool hostEntry60(int32_t unused) const;

  __IntPatternData* data = nullptr;

 protected:
  aip::Pattern* impl() const;
  // Shares the record registered for the object's host pattern (deleting `pattern` and clearing
  // the pointer unless it is the record's own) or registers this handle's record with it.
  template <class Impl>
  void adopt(Impl*& pattern);
};

class Symbol : public Pattern {
 public:
  Symbol() = default;
  // Takes over `symbol` or shares the record registered for its host pattern (see makeSymbol).
  explicit Symbol(aip::Symbol*& symbol);
  Symbol(const Symbol& other) = default;
  ~Symbol() override;

  using Pattern::operator==;
  using Pattern::operator!=;
  Pattern& operator=(const Pattern& other) override;
  // Symbol operations answer neutrally when the record holds a plain pattern.
  bool dispose() override;
  bool isValid() override;
  std::unique_ptr<Art> art() const override;
  void setArt(const Art& art) override;
  virtual bool hostEntry208() const;
  virtual bool hostEntry192(const Art* art) const;
  virtual Symbol& operator=(const Symbol& other);
  // A record holding a plain pattern counts as one without implementation.
  virtual bool operator==(const Symbol& other) const;
  virtual bool operator!=(const Symbol& other) const;
  // A new instance centred on `point`, placed by a Placement code against `prep` (null: none); a
  // new handle, null on failure.
  virtual std::unique_ptr<Art> placeInstance(const ArtboardPoint& point, int32_t placement,
                                             const Art* prep = nullptr) const;

 private:
  aip::Symbol* symbol() const;
};

// The handle of an implementation pattern or symbol: shares the record registered for its host
// pattern or registers a new one that takes the object over.
Pattern makePattern(aip::Pattern*& pattern);
Symbol makeSymbol(aip::Symbol*& symbol);

}  // namespace core
}  // namespace qen
