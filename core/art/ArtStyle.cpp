/*
 * Public art-style handle whose shared, registered record owns the implementation style and, when
 * the host can parse it, a host style parser. Construction adopts a style through the registry,
 * keyed by its host handle, and only then sets up the parser. Queries forward either to the
 * implementation style or, through the parser suite, to the parser, answering neutrally when
 * either is missing. Field accessors wrap a parser item in a new record holding the host style
 * handle, the item and a copy of this handle.
 */
#include "core/art/ArtStyle.h"

#include "core/art/SharedRecord.h"
#include "core/art/aipArtStyle.h"
#include "core/host/SuitePointers.h"
#include "core/plugin/RegisteredHandle.h"

namespace qen {
namespace core {

namespace {

using Registered = RegisteredHandle<__IntArtStyleData, _t_AIArtStyle*, &__IntCoreGlobals::artStyleRegistry>;

using ParserQuery = uint8_t (*AIArtStyleParserSuite::*)(HostStyleParser);
using ParserCount = int32_t (*AIArtStyleParserSuite::*)(HostStyleParser);
using ParserItem = HostErr (*AIArtStyleParserSuite::*)(HostStyleParser, HostStyleParserItem*);
using ParserNthItem = HostErr (*AIArtStyleParserSuite::*)(HostStyleParser, int32_t, HostStyleParserItem*);

// A parser of the record's style, kept only when the host parsed it and calls it parseable.
void setUpParser(__IntArtStyleData& record) {
  // Without the parser suite, record.parser stays null.
  const AIArtStyleParserSuite* parsers = aip::hostSuite<AIArtStyleParserSuite>();
  if (!parsers) return;
  HostStyleParser parser = nullptr;
  const bool made = QEN_HOST_CALL(parsers, NewParser, &parser) && parser;
  // The record's key is the host style handle given to ParseStyle. The parser is kept only if
  // creation, parsing and the parseable check all succeed.
  if (made && QEN_HOST_CALL(parsers, ParseStyle, parser, record.key) && parsers->IsStyleParseable(parser)) {
    record.parser = parser;
    return;
  }
  // Any parser created on a failed path is disposed of here, so a failed setup leaves nothing
  // behind.
  if (parser) QEN_HOST_CALL(parsers, DisposeParser, parser);
}

}  // namespace

// The parser is disposed of only while the suite can still be obtained; either way the pointer is
// cleared.
__IntArtStyleData::~__IntArtStyleData() {
  if (parser) {
    if (const AIArtStyleParserSuite* parsers = aip::hostSuite<AIArtStyleParserSuite>())
      QEN_HOST_CALL(parsers, DisposeParser, parser);
    parser = nullptr;
  }
  delete style;  // the record owns its style
}

ArtStyle::ArtStyle() : data(new __IntArtStyleData()) {}

// The parser is set up only when adoptOrDeleteImpl reports success. The key is the style's host
// handle, or null for a null style.
ArtStyle::ArtStyle(aip::ArtStyle*& style) : ArtStyle() {
  aip::hostSuite<AIArtStyleSuite>();
  aip::hostSuite<AIArtStyleParserSuite>();
  if (adoptOrDeleteImpl<Registered>(data, style, style ? style->hostHandle() : nullptr, &__IntArtStyleData::style))
    setUpParser(*data);
}

QEN_SHARED_HANDLE_LIFETIME(ArtStyle, __IntArtStyleData, style)

ArtStyle makeArtStyle(aip::ArtStyle*& style) { return ArtStyle(style); }

// Handles are equal per equalHandles, with the deciding test being this style's host handle
// against the other record's key.
bool ArtStyle::operator==(const ArtStyle& other) const {
  return equalHandles(
      data, other.data, &__IntArtStyleData::style,
      [&](const aip::ArtStyle& mine, const aip::ArtStyle*) { return mine.hostHandle() == other.data->key; });
}

bool ArtStyle::operator!=(const ArtStyle& other) const { return !(*this == other); }

HostArtStyleHandle ArtStyle::hostHandle() const {
  aip::ArtStyle* style = impl();
  return style ? style->hostHandle() : nullptr;
}

bool ArtStyle::isValid() {
  aip::ArtStyle* style = impl();
  return style && style->isValid();
}

std::string ArtStyle::name() const {
  aip::ArtStyle* style = impl();
  return style ? style->name() : "";
}

void ArtStyle::setName(const std::string& name) {
  if (aip::ArtStyle* style = impl()) style->setName(name);
}

bool ArtStyle::hostEntry32() const {
  aip::ArtStyle* style = impl();
  // Unlike the other queries, an empty handle answers true here.
  return !style || style->hostEntry32();
}

int32_t ArtStyle::styleType() const {
  aip::ArtStyle* style = impl();
  return style ? style->styleType() : 0;
}

int32_t ArtStyle::styleFlags() const {
  aip::ArtStyle* style = impl();
  return style ? style->styleFlags() : 0;
}

// A record's parser is hidden once its style is gone, so every parser query then answers
// neutrally.
HostStyleParser ArtStyle::parser() const { return impl() ? data->parser : nullptr; }

namespace {

bool askParser(HostStyleParser parser, ParserQuery query) {
  const AIArtStyleParserSuite* parsers = aip::hostSuite<AIArtStyleParserSuite>();
  // Answers false with no parser, no suite, or a host answer of 0.
  return parser && parsers && (parsers->*query)(parser) != 0;
}

int32_t countOf(HostStyleParser parser, ParserCount count) {
  const AIArtStyleParserSuite* parsers = aip::hostSuite<AIArtStyleParserSuite>();
  // Answers -1 when there is no parser or suite, which keeps that case distinct from a real count
  // of 0.
  return parser && parsers ? (parsers->*count)(parser) : -1;
}

}  // namespace

bool ArtStyle::parserEntry124() const { return askParser(parser(), &AIArtStyleParserSuite::HasFill); }
bool ArtStyle::parserEntry128() const { return askParser(parser(), &AIArtStyleParserSuite::HasStroke); }
bool ArtStyle::parserEntry132() const { return askParser(parser(), &AIArtStyleParserSuite::HasEffects); }
bool ArtStyle::parserEntry136() const { return askParser(parser(), &AIArtStyleParserSuite::HasTransparency); }
int32_t ArtStyle::paintFieldCount() const { return countOf(parser(), &AIArtStyleParserSuite::CountPaintFields); }
int32_t ArtStyle::parserEntry20() const { return countOf(parser(), &AIArtStyleParserSuite::CountPreEffects); }
int32_t ArtStyle::parserEntry24() const { return countOf(parser(), &AIArtStyleParserSuite::CountPostEffects); }

template <class Field, class Record, class Read>
std::unique_ptr<Field> ArtStyle::field(Read read) const {
  const AIArtStyleParserSuite* parsers = aip::hostSuite<AIArtStyleParserSuite>();
  HostStyleParser parser = this->parser();
  HostStyleParserItem item = nullptr;
  // Returns null with no parser, no suite, a failed read, or a null item.
  if (!parser || !parsers || !read(*parsers, parser, &item) || !item) return nullptr;
  auto* record = new Record();
  // impl() is non-null here because parser() returned a parser only when impl() was non-null.
  record->style = impl()->hostHandle();
  record->item = item;
  record->owner = *this;
  return std::unique_ptr<Field>(new Field(record));
}

namespace {

// Readers of one item, with or without an index.
auto itemOf(ParserItem entry) {
  // The entry, and the index in nthItemOf, are captured by value, so the reader stays valid inside
  // field().
  return [entry](const AIArtStyleParserSuite& parsers, HostStyleParser parser, HostStyleParserItem* item) {
    return QEN_HOST_ENTRY_CALL(&parsers, entry, parser, item);
  };
}
auto nthItemOf(ParserNthItem entry, int32_t index) {
  return [entry, index](const AIArtStyleParserSuite& parsers, HostStyleParser parser, HostStyleParserItem* item) {
    return QEN_HOST_ENTRY_CALL(&parsers, entry, parser, index, item);
  };
}

}  // namespace

// The index goes unchecked to GetNthPaintField. An out-of-range index yields null through a failed
// read or null item.
std::unique_ptr<ArtStyle::PaintField> ArtStyle::paintField(int32_t index) const {
  return field<PaintField, __IntArtStylePaintFieldData>(nthItemOf(&AIArtStyleParserSuite::GetNthPaintField, index));
}

std::unique_ptr<ArtStyle::PaintField> ArtStyle::parserEntry96() const {
  return field<PaintField, __IntArtStylePaintFieldData>(itemOf(&AIArtStyleParserSuite::GetFirstFill));
}

std::unique_ptr<ArtStyle::PaintField> ArtStyle::parserEntry100() const {
  return field<PaintField, __IntArtStylePaintFieldData>(itemOf(&AIArtStyleParserSuite::GetFirstStroke));
}

std::unique_ptr<ArtStyle::Effect> ArtStyle::parserEntry36(int32_t index) const {
  return field<Effect, __IntArtStyleEffectData>(nthItemOf(&AIArtStyleParserSuite::GetNthPreEffect, index));
}

std::unique_ptr<ArtStyle::Effect> ArtStyle::parserEntry40(int32_t index) const {
  return field<Effect, __IntArtStyleEffectData>(nthItemOf(&AIArtStyleParserSuite::GetNthPostEffect, index));
}

// Returns null, like the other field accessors, when the style has no parser or the host has no
// blend item.
std::unique_ptr<ArtStyle::BlendField> ArtStyle::blendField() const {
  return field<BlendField, __IntArtStyleBlendFieldData>(itemOf(&AIArtStyleParserSuite::GetStyleBlendField));
}

}  // namespace core
}  // namespace qen
