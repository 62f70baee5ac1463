// The platform-side records of list rows: one value (text or image) or one value per column, flat
// or nested. A public entry makes its record once and hands that very record to the store of the
// widget it is added to, so the entry and the widget's row are one object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/plugin/Containers.h"

namespace qen {
namespace pui {

// The ten PNG ids of an image-id set and the two SVG ids of a pair; 0 is no image.
using PngIdSet = std::array<uint16_t, 10>;
using SvgIdPair = std::array<uint16_t, 2>;

// The value part of a row that shows one text or image.
class SingleValueRow {
 public:
  virtual ~SingleValueRow() = default;
  virtual std::string id() const { return id_; }
  virtual void setId(const std::string& id) { id_ = id; }
  virtual std::string text() const { return text_; }
  virtual void setText(const std::string& text) { text_ = text; }
  virtual bool editable() const { return editable_; }
  virtual void setEditable(bool editable) { editable_ = editable; }
  virtual PngIdSet imageIds() const { return imageIds_; }
  virtual void setImageIds(const PngIdSet& ids) { imageIds_ = ids; }
  virtual SvgIdPair svgIds() const { return svgIds_; }
  virtual void setSvgIds(const SvgIdPair& ids) { svgIds_ = ids; }
  virtual bool enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }

 protected:
  SingleValueRow(const std::string& id, const std::string& text, bool editable, bool enabled)
      : id_(id), text_(text), editable_(editable), enabled_(enabled) {}
  SingleValueRow(const SingleValueRow&) = default;
  SingleValueRow& operator=(const SingleValueRow&) = default;

  std::string id_;
  std::string text_;
  bool editable_ = false;
  PngIdSet imageIds_{};
  SvgIdPair svgIds_{};
  bool enabled_ = true;
};

// The value part of a row that shows one value per column. Of the two image vectors at most one is
// filled by the constructors.
class ColumnValuesRow {
 public:
  virtual ~ColumnValuesRow() = default;
  virtual std::string id() const { return id_; }
  virtual void setId(const std::string& id) { id_ = id; }
  virtual std::vector<std::string> columnStrings() const { return columnStrings_; }
  virtual void setColumnStrings(const std::vector<std::string>& strings) { columnStrings_ = strings; }
  virtual std::vector<bool> editableColumns() const { return editableColumns_; }
  virtual void setEditableColumns(const std::vector<bool>& editable) { editableColumns_ = editable; }
  virtual std::vector<PngIdSet> columnImageIds() const { return columnImageIds_; }
  virtual void setColumnImageIds(const std::vector<PngIdSet>& ids) { columnImageIds_ = ids; }
  virtual std::vector<SvgIdPair> columnSvgIds() const { return columnSvgIds_; }
  virtual void setColumnSvgIds(const std::vector<SvgIdPair>& ids) { columnSvgIds_ = ids; }
  virtual bool enabled() const { return enabled_; }
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }

  ColumnValuesRow(const std::string& id, const std::vector<std::string>& strings, const std::vector<PngIdSet>& imageIds,
                  const std::vector<bool>& editable, bool enabled)
      : id_(id), columnStrings_(strings), editableColumns_(editable), columnImageIds_(imageIds), enabled_(enabled) {}
  ColumnValuesRow(const std::string& id, const std::vector<std::string>& strings, const std::vector<SvgIdPair>& svgIds,
                  const std::vector<bool>& editable, bool enabled)
      : id_(id), columnStrings_(strings), editableColumns_(editable), columnSvgIds_(svgIds), enabled_(enabled) {}

 protected:
  ColumnValuesRow(const ColumnValuesRow&) = default;
  ColumnValuesRow& operator=(const ColumnValuesRow&) = default;

  std::string id_;
  std::vector<std::string> columnStrings_;
  std::vector<bool> editableColumns_;
  std::vector<PngIdSet> columnImageIds_;
  std::vector<SvgIdPair> columnSvgIds_;
  bool enabled_ = true;
};

// A row that nests: it owns its children and knows its parent (set by the stores, not owned).
template <class Values, class Self>
class NestedRow : public Values {
 public:
  // Owned child rows in display order.
  utils::Vector<Self*> children;

  // Deletes the children; their parent links go with them.
  ~NestedRow() override {
    parent_ = nullptr;
    for (Self*& child : children.items()) {
      if (child) child->parent_ = nullptr;
      delete child;  // a row owns its children
      child = nullptr;
    }
  }
  virtual Self* parent() const { return parent_; }
  // The ids from the top-level ancestor down to this row.
  virtual std::vector<std::string> idPath() const {
    std::vector<std::string> path;
    for (const NestedRow* row = this; row; row = row->parent()) path.insert(path.begin(), row->id());
    return path;
  }
  virtual bool expanded() const { return expanded_; }
  virtual void setExpanded(bool expanded) { expanded_ = expanded; }
  void setParent(Self* parent) { parent_ = parent; }

 protected:
  template <class... Args>
  explicit NestedRow(bool expanded, Args&&... values) : Values(std::forward<Args>(values)...), expanded_(expanded) {}
  // The values and the expanded flag; no children, no parent.
  NestedRow(const NestedRow& other) : Values(other), expanded_(other.expanded_) {}
  NestedRow& operator=(const NestedRow&) = delete;

 private:
  bool expanded_ = false;
  Self* parent_ = nullptr;
};

class BaseEntryData : public SingleValueRow {
 public:
  BaseEntryData(const std::string& id, const std::string& text, bool editable, bool enabled)
      : SingleValueRow(id, text, editable, enabled) {}
  BaseEntryData(const BaseEntryData&) = default;
  virtual BaseEntryData* clone() const = 0;
};

class BaseColumnEntryData : public ColumnValuesRow {
 public:
  using ColumnValuesRow::ColumnValuesRow;
  BaseColumnEntryData(const BaseColumnEntryData&) = default;
  virtual BaseColumnEntryData* clone() const = 0;
};

class BaseTreeEntryData : public NestedRow<SingleValueRow, BaseTreeEntryData> {
 public:
  BaseTreeEntryData(const std::string& id, const std::string& text, bool editable, bool enabled, bool expanded)
      : NestedRow(expanded, id, text, editable, enabled) {}
  BaseTreeEntryData(const std::string& id, const PngIdSet& imageIds, bool enabled, bool expanded)
      : NestedRow(expanded, id, std::string(), false, enabled) {
    imageIds_ = imageIds;
  }
  BaseTreeEntryData(const std::string& id, const SvgIdPair& svgIds, bool enabled, bool expanded)
      : NestedRow(expanded, id, std::string(), false, enabled) {
    svgIds_ = svgIds;
  }
  BaseTreeEntryData(const BaseTreeEntryData&) = default;
  virtual BaseTreeEntryData* clone() const = 0;
};

class BaseTreeColumnEntryData : public NestedRow<ColumnValuesRow, BaseTreeColumnEntryData> {
 public:
  BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& strings,
                          const std::vector<PngIdSet>& imageIds, const std::vector<bool>& editable, bool enabled,
                          bool expanded)
      : NestedRow(expanded, id, strings, imageIds, editable, enabled) {}
  BaseTreeColumnEntryData(const std::string& id, const std::vector<std::string>& strings,
                          const std::vector<SvgIdPair>& svgIds, const std::vector<bool>& editable, bool enabled,
                          bool expanded)
      : NestedRow(expanded, id, strings, svgIds, editable, enabled) {}
  BaseTreeColumnEntryData(const BaseTreeColumnEntryData&) = default;
  virtual BaseTreeColumnEntryData* clone() const = 0;
};

// A record with the public entry's user data: one value for single-value rows, one per column for
// column rows. A clone copies the row without children and parent.
template <class Base, class UserData>
class WithUserData : public Base {
 public:
  using Base::Base;
  WithUserData(const WithUserData&) = default;
  WithUserData* clone() const override { return new WithUserData(*this); }
  virtual UserData userData() const { return userData_; }
  virtual void setUserData(const UserData& data) { userData_ = data; }

 private:
  UserData userData_{};
};

// Before a nested row that a public entry owns goes: every native tree whose items carry it is
// filled again from its view's rows, which no longer reach it, so that no item keeps it.
void forgetNativeTreeRow(const void* row);

template <class T>
using EntryData = WithUserData<BaseEntryData, T>;
template <class T>
using TreeEntryData = WithUserData<BaseTreeEntryData, T>;
using ColumnEntryData = WithUserData<BaseColumnEntryData, std::vector<void*>>;
using TreeColumnEntryData = WithUserData<BaseTreeColumnEntryData, std::vector<void*>>;

}  // namespace pui
}  // namespace qen
