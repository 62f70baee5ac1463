// The public handle of one art style: an art's whole appearance (fills and strokes, the effects
// before and after them, the blending). Every handle of the same host style shares one record,
// registered in the plug-in's art style registry, which also holds the host parser that breaks
// the style down; the last handle to go disposes of both. An empty handle answers neutrally.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/plugin/Counted.h"
#include "platform/host/AIArtStyleParserSuite.h"

namespace qen {
namespace aip {
class ArtStyle;
}  // namespace aip
namespace core {

struct __IntArtStyleData {
  __IntArtStyleData() = default;
  // Disposes of the parser when still set, then deletes the implementation style.
  virtual ~__IntArtStyleData();
  __IntArtStyleData(const __IntArtStyleData&) = delete;
  __IntArtStyleData& operator=(const __IntArtStyleData&) = delete;

  utils::RefCount count;
  HostArtStyleHandle key = nullptr;
  aip::ArtStyle* style = nullptr;
  HostStyleParser parser = nullptr;
};

struct __IntArtStyleEffectData;
struct __IntArtStylePaintFieldData;
struct __IntArtStyleBlendFieldData;

// One item of a parsed style, owning its record; the record keeps its style's record, and so the
// parser, alive.
template <class Record>
class ArtStyleItem {
 public:
  explicit ArtStyleItem(Record* data) : data(data) {}
  virtual ~ArtStyleItem() { delete data; }  // the item owns its record
  ArtStyleItem(const ArtStyleItem&) = delete;
  ArtStyleItem& operator=(const ArtStyleItem&) = delete;
  Record* data;
};

class ArtStyle {
 public:
  // The items of the parsed style (ArtStyleItem).
  using Effect = ArtStyleItem<__IntArtStyleEffectData>;
  using PaintField = ArtStyleItem<__IntArtStylePaintFieldData>;
  using BlendField = ArtStyleItem<__IntArtStyleBlendFieldData>;

  // Empty, never registered.
  ArtStyle();
  // Takes over `style` or shares the record registered for its host style (see makeArtStyle).
  explicit ArtStyle(aip::ArtStyle*& style);
  ArtStyle(const ArtStyle& other);
  virtual ~ArtStyle();

  virtual ArtStyle& operator=(const ArtStyle& other);
  virtual bool operator==(const ArtStyle& other) const;
  virtual bool operator!=(const ArtStyle& other) const;
  virtual HostArtStyleHandle hostHandle() const;
  virtual bool isValid();
  virtual std::string name() const;
  virtual void setName(const std::string& name);
  virtual bool hostEntry32() const;
  virtual int32_t styleType() const;
  virtual int32_t styleFlags() const;
  // The parser's answers; false, -1 or null without a parser.
  virtual bool parserEntry124() const;
  virtual bool parserEntry128() const;
  virtual bool parserEntry132() const;
  virtual bool parserEntry136() const;
  virtual int32_t paintFieldCount() const;
  virtual std::unique_ptr<PaintField> paintField(int32_t index) const;
  virtual std::unique_ptr<PaintField> parserEntry96() const;
  virtual std::unique_ptr<PaintField> parserEntry100() const;
  virtual int32_t parserEntry20() const;
  virtual std::unique_ptr<Effect> parserEntry36(int32_t index) const;
  virtual int32_t parserEntry24() const;
  virtual std::unique_ptr<Effect> parserEntry40(int32_t index) const;
  virtual std::unique_ptr<BlendField> blendField() const;

  __IntArtStyleData* data = nullptr;

 private:
  aip::ArtStyle* impl() const;
  // The record's parser when the handle has an implementation style, else null.
  HostStyleParser parser() const;
  // The item the parser answers through `read`, null on failure.
  template <class Field, class Record, class Read>
  std::unique_ptr<Field> field(Read read) const;
};

// The records of the parsed items: the style's host handle, the parser's item and a handle of the
// style that keeps the parser alive.
struct __IntArtStyleEffectData {
  HostArtStyleHandle style;
  HostStyleParserItem item;
  ArtStyle owner;
};
struct __IntArtStylePaintFieldData {
  HostArtStyleHandle style;
  HostStyleParserItem item;
  ArtStyle owner;
};
struct __IntArtStyleBlendFieldData {
  HostArtStyleHandle style;
  HostStyleParserItem item;
  int32_t reserved;
  ArtStyle owner;
};

// The handle of an implementation style: shares the record registered for its host style or
// registers a new one that takes the object over and parses the style.
ArtStyle makeArtStyle(aip::ArtStyle*& style);

}  // namespace core
}  // namespace qen
