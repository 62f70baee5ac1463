/*
 * Column entries hold values that are each a text, a set of PNG IDs or a pair of SVG IDs. On the
 * way to the platform data, columnValues splits them into three parallel columns (texts, PNG sets,
 * SVG pairs) with one slot per value, and reading back merges them per position. A ColumnEntry has
 * platform data only when made with a non-empty ID while running() holds; otherwise it is empty,
 * its getters return defaults and its setters do nothing.
 */
#include "core/ui/ColumnEntry.h"

#include <algorithm>

namespace qen {
namespace core {

ColumnEntryValue::ColumnEntryValue(const std::string& text) : type_(TextType), text_(text) {}
ColumnEntryValue::ColumnEntryValue(const ImageIDs& ids) : type_(ImageIDsType), imageIDs_(ids) {}
ColumnEntryValue::ColumnEntryValue(const SVGIDs& ids) : type_(SVGIDsType), svgIDs_(ids) {}

namespace columnValues {

pui::PngIdSet pngSet(const ImageIDs& ids) {
  pui::PngIdSet set{};
  std::copy(ids.ids.begin(), ids.ids.end(), set.begin());
  return set;
}

ImageIDs imageIDsOf(const pui::PngIdSet& ids) {
  ImageIDs value;
  std::copy(ids.begin(), ids.end(), value.ids.begin());
  return value;
}

// A set counts as an image only when index 0 or index kImageScaleCount is nonzero; IDs only at
// other positions count as no image when reading back.
bool hasScaleOneImage(const pui::PngIdSet& ids) { return ids[0] != 0 || ids[kImageScaleCount] != 0; }

// Each value fills its slot in the column matching its type and an empty slot in the other two;
// for example a text "a" followed by SVG IDs 3 and 4 gives texts {"a", ""}, empty PNG sets in both
// slots, and SVG pairs {0,0} and {3,4}.
Columns toColumns(const std::vector<ColumnEntryValue>& values) {
  Columns columns;
  for (const ColumnEntryValue& value : values) {
    const int32_t type = value.type();
    columns.texts.push_back(type == ColumnEntryValue::TextType ? value.text() : std::string());
    columns.images.push_back(type == ColumnEntryValue::ImageIDsType ? pngSet(value.imageIDs()) : pui::PngIdSet{});
    columns.svgs.push_back(type == ColumnEntryValue::SVGIDsType
                               ? pui::SvgIdPair{value.svgIDs().light, value.svgIDs().dark}
                               : pui::SvgIdPair{});
  }
  return columns;
}

std::vector<ColumnEntryValue> fromColumns(const Columns& columns) {
  std::vector<ColumnEntryValue> values;
  // The longest column decides how many positions are read, so columns of different lengths are
  // all visited.
  const size_t count = std::max({columns.texts.size(), columns.images.size(), columns.svgs.size()});
  for (size_t column = 0; column < count; ++column) {
    // SVG IDs win over PNG IDs, which win over text; a PNG value without a scale-one image
    // therefore reads back as the empty text written beside it, and a position past the end of
    // texts with neither kind of image adds no value, shifting later values down.
    if (column < columns.svgs.size() && (columns.svgs[column][0] || columns.svgs[column][1]))
      values.emplace_back(SVGIDs(columns.svgs[column][0], columns.svgs[column][1]));
    else if (column < columns.images.size() && hasScaleOneImage(columns.images[column]))
      values.emplace_back(imageIDsOf(columns.images[column]));
    else if (column < columns.texts.size())
      values.emplace_back(columns.texts[column]);
  }
  return values;
}

}  // namespace columnValues

namespace {

__IntColumnEntryData* liveData(const std::string& id, const std::vector<ColumnEntryValue>& values,
                               const std::vector<void*>& userData, bool enabled, const std::vector<bool>& editable,
                               bool running) {
  // No platform data is made for an empty ID or when running is false, which leaves the entry
  // empty.
  if (id.empty() || !running) return nullptr;
  const columnValues::Columns columns = columnValues::toColumns(values);
  auto* platform = new pui::ColumnEntryData(id, columns.texts, columns.images, editable, enabled);
  platform->setColumnSvgIds(columns.svgs);
  platform->setUserData(userData);
  return new __IntColumnEntryData(platform);
}

}  // namespace

ColumnEntry::ColumnEntry(const std::string& id, const std::vector<ColumnEntryValue>& values,
                         const std::vector<void*>& userData, bool enabled, const std::vector<bool>& editable)
    : EntryHandle(liveData(id, values, userData, enabled, editable, running())) {}
ColumnEntry::ColumnEntry(const ColumnEntry& other) : EntryHandle(other) {}
ColumnEntry::~ColumnEntry() = default;

ColumnEntry& ColumnEntry::operator=(const ColumnEntry& other) {
  assign(other);
  return *this;
}

bool ColumnEntry::isEmpty() const { return platformData() == nullptr; }
std::string ColumnEntry::id() const { return platformData() ? platformData()->id() : std::string(); }
void ColumnEntry::setID(const std::string& id) {
  if (auto* row = platformData()) row->setId(id);
}
std::vector<ColumnEntryValue> ColumnEntry::values() const {
  return platformData() ? columnValues::fromColumns(columnValues::readColumns(*platformData()))
                        : std::vector<ColumnEntryValue>();
}
void ColumnEntry::setValues(const std::vector<ColumnEntryValue>& values) {
  if (auto* row = platformData()) columnValues::writeColumns(*row, columnValues::toColumns(values));
}
bool ColumnEntry::enabled() const { return platformData() && platformData()->enabled(); }
void ColumnEntry::setEnabled(bool enabled) {
  if (auto* row = platformData()) row->setEnabled(enabled);
}
std::vector<bool> ColumnEntry::editable() const {
  return platformData() ? platformData()->editableColumns() : std::vector<bool>();
}
void ColumnEntry::setEditable(const std::vector<bool>& editable) {
  if (auto* row = platformData()) row->setEditableColumns(editable);
}
std::vector<void*> ColumnEntry::userData() const {
  return platformData() ? platformData()->userData() : std::vector<void*>();
}
void ColumnEntry::setUserData(const std::vector<void*>& data) {
  if (auto* row = platformData()) row->setUserData(data);
}
bool ColumnEntry::operator==(const ColumnEntry& other) const { return equals(other); }
bool ColumnEntry::operator!=(const ColumnEntry& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qen
