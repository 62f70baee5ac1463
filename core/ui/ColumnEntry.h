// The value of one cell (a text, PNG image ids or SVG image ids) and the public entries of column
// views: an id, one value per column, per-column editable flags and user data, and an enabled
// flag, shared by handle like the other entries. The platform row keeps the values as three
// parallel lists (texts, PNG id sets, SVG id pairs), one element per column.
#pragma once

#include <string>
#include <vector>

#include "core/ui/EntryHandle.h"
#include "core/ui/ImageIDs.h"
#include "qen_pui/Sources/qenpuiEntryData.h"

namespace qen {
namespace core {

class ColumnEntryValue {
 public:
  enum Type : int32_t { TextType = 10, ImageIDsType = 20, SVGIDsType = 30 };

  explicit ColumnEntryValue(const std::string& text);
  explicit ColumnEntryValue(const ImageIDs& ids);
  explicit ColumnEntryValue(const SVGIDs& ids);
  ColumnEntryValue(const ColumnEntryValue& other) = default;
  ColumnEntryValue& operator=(const ColumnEntryValue& other) = default;

  int32_t type() const { return type_; }
  std::string text() const { return text_; }
  ImageIDs imageIDs() const { return imageIDs_; }
  SVGIDs svgIDs() const { return svgIDs_; }

 private:
  int32_t type_;
  std::string text_;
  ImageIDs imageIDs_;
  SVGIDs svgIDs_;
};

// Framework-internal: values and the platform's column lists.
namespace columnValues {

struct Columns {
  std::vector<std::string> texts;
  std::vector<pui::PngIdSet> images;
  std::vector<pui::SvgIdPair> svgs;
};
// One element per value in each list: the value's own member, the others empty or zero.
Columns toColumns(const std::vector<ColumnEntryValue>& values);
// Per column: an SVG value when its pair is not zero, else a PNG value when a scale-1 id is set,
// else the text; a column with none of the three yields nothing.
std::vector<ColumnEntryValue> fromColumns(const Columns& columns);
pui::PngIdSet pngSet(const ImageIDs& ids);
ImageIDs imageIDsOf(const pui::PngIdSet& ids);
// Whether a PNG set names an image (a scale-1 id of either theme).
bool hasScaleOneImage(const pui::PngIdSet& ids);

// The three lists of a row, read and written.
template <class Row>
Columns readColumns(const Row& row) {
  return Columns{row.columnStrings(), row.columnImageIds(), row.columnSvgIds()};
}
template <class Row>
void writeColumns(Row& row, const Columns& columns) {
  row.setColumnStrings(columns.texts);
  row.setColumnImageIds(columns.images);
  row.setColumnSvgIds(columns.svgs);
}

}  // namespace columnValues

struct __IntColumnEntryData {
  explicit __IntColumnEntryData(pui::ColumnEntryData* platform) : platform(platform) {}
  __IntColumnEntryData(const __IntColumnEntryData&) = delete;
  __IntColumnEntryData& operator=(const __IntColumnEntryData&) = delete;
  virtual ~__IntColumnEntryData() { delete platform; }  // the record owns its platform row
  pui::ColumnEntryData* platform;
};
struct __IntColumnEntryContainer : __IntHandleContainer<__IntColumnEntryData> {};

class ColumnEntry
    : protected EntryHandle<__IntColumnEntryData, __IntColumnEntryContainer, &__IntCoreGlobals::columnEntryRegistry> {
 public:
  // Empty for an empty id or while the plug-in does not run. All three lists are kept, as
  // `setValues` keeps them.
  ColumnEntry(const std::string& id, const std::vector<ColumnEntryValue>& values, const std::vector<void*>& userData,
              bool enabled, const std::vector<bool>& editable);
  ColumnEntry(const ColumnEntry& other);
  virtual ~ColumnEntry();
  virtual ColumnEntry& operator=(const ColumnEntry& other);

  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::vector<ColumnEntryValue> values() const;
  virtual void setValues(const std::vector<ColumnEntryValue>& values);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual std::vector<bool> editable() const;
  virtual void setEditable(const std::vector<bool>& editable);
  virtual std::vector<void*> userData() const;
  virtual void setUserData(const std::vector<void*>& data);
  virtual bool operator==(const ColumnEntry& other) const;
  virtual bool operator!=(const ColumnEntry& other) const;

  // Framework-internal: the platform row, or null.
  pui::ColumnEntryData* platformData() const { return data() ? data()->platform : nullptr; }
};

}  // namespace core
}  // namespace qen
