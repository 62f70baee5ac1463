// The entry stores: the part of a list-like widget that holds its rows, finds them, inserts,
// removes and moves them and keeps the selection while no native control exists. Flat stores name
// rows by id and index, tree stores by paths; both are the one core of qenpuiEntryStoreCore.h.
// After each change a store calls the widget's `update`: a flat store's runs `syncNative` (each
// widget rebuilds its native list there), a tree store's re-links the parent pointers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qen_pui/Sources/qenpuiEntryStoreCore.h"
#include "qen_pui/Sources/qenpuiWidget.h"

namespace qen {
namespace pui {

// Clones of the rows (null slots kept), for a copied widget's own store.
template <class Rows>
Rows cloneRows(const Rows* source) {
  Rows copies;
  if (source)
    for (const auto* row : source->items()) copies.pushBack(row ? row->clone() : nullptr);
  return copies;
}

// Clones of nested rows with their whole subtrees (null rows left out).
template <class Rows>
Rows cloneTrees(const Rows* source) {
  Rows copies;
  if (!source) return copies;
  for (const auto* row : source->items()) {
    if (!row) continue;
    auto* copy = row->clone();
    copy->children = cloneTrees(&row->children);
    copies.pushBack(copy);
  }
  return copies;
}

// Rows named by id; the selection by index (-1 for none) or id.
template <class Record>
class FlatEntryStore : public virtual Widget {
 public:
  using Rows = utils::Vector<Record*>;

  virtual int32_t selectedIndex() { return -1; }
  virtual bool selectIndex(int32_t index) { return core_.selectIndexPath({index}); }
  virtual std::string selectedId() {
    const Record* row = core_.at({selectedIndex()});
    return row ? row->id() : std::string();
  }
  virtual bool selectId(const std::string& id) {
    IndexPath indices;
    if (!core_.pendSelection({id}, false, indices)) return false;
    selectIndex(indices.front());
    return true;
  }
  // The store keeps the rows.
  virtual Rows* entries() const { return core_.rows(); }
  virtual bool hasEntry(const std::string& id) const { return core_.find({id}) != nullptr; }
  virtual Record* entryById(const std::string& id) const { return core_.find({id}); }
  virtual void setEntries(const Rows& rows, bool deleteOld) {
    replaceEntries(rows, deleteOld);
    update();
  }
  // True when the store took the row; a refused row (null, or its id held) stays with the caller.
  virtual bool pushEntry(Record* entry) {
    if (!core_.append(entry)) return false;
    update();
    return true;
  }
  // The caller takes the last row.
  virtual Record* popEntry() {
    Record* row = core_.takeLast();
    if (row) update();
    return row;
  }
  // After the first row with the anchor id (first for an empty one); a refused row stays with the
  // caller.
  virtual bool insertEntry(Record* entry, const std::string& anchorId) {
    if (!core_.insert(entry, {anchorId})) return false;
    update();
    return true;
  }
  // Takes this very row out (the caller keeps it); false when the store does not hold it.
  bool takeEntry(Record* entry) {
    if (!core_.take(entry)) return false;
    update();
    return true;
  }
  // The caller takes the row.
  virtual Record* removeEntry(const std::string& id) {
    Record* row = core_.remove({id});
    if (row) update();
    return row;
  }
  virtual bool moveEntry(const std::string& id, const std::string& anchorId) {
    bool moved = false;
    const bool result = core_.move({id}, {anchorId}, moved);
    if (moved) update();
    return result;
  }
  virtual void clearEntries(bool deleteOld) { setEntries(Rows(), deleteOld); }
  virtual void syncNative() {}
  virtual void replaceEntries(const Rows& rows, bool deleteOld) { core_.replace(rows, deleteOld); }

  void update() override { syncNative(); }

 protected:
  FlatEntryStore(uint32_t kind, const aip::Rect& frame, const std::string& text) : Widget(kind, frame, text) {}

  int32_t storedIndex() const { return core_.storedIndexPath().empty() ? -1 : core_.storedIndexPath().front(); }
  std::string pendingId() const { return core_.pendingIdPath().empty() ? std::string() : core_.pendingIdPath()[0]; }

  EntryStoreCore<Record> core_;
};

// Rows named by paths from the top level down; the selection by index, id (or text) path.
template <class Record>
class TreeEntryStore : public virtual Widget {
 public:
  using Rows = utils::Vector<Record*>;

  virtual IndexPath selectedIndexPath() { return IndexPath(); }
  virtual bool selectIndexPath(const IndexPath& path) { return core_.selectIndexPath(path); }
  virtual IdPath selectedIdPath() { return core_.keysAlong(selectedIndexPath(), false); }
  virtual bool selectIdPath(const IdPath& path) {
    IndexPath indices;
    if (!core_.pendSelection(path, false, indices)) return false;
    selectIndexPath(indices);
    return true;
  }
  virtual Rows* entries() const { return core_.rows(); }
  virtual bool hasEntry(const IdPath& path) const { return core_.find(path) != nullptr; }
  virtual Record* entryByPath(const IdPath& path) const { return core_.find(path); }
  virtual void setEntries(const Rows& rows, bool deleteOld) {
    replaceEntries(rows, deleteOld);
    update();
  }
  // The anchor path names the parent's id path and then the sibling to follow ("" for first); a
  // refused record stays with the caller.
  virtual bool insertEntry(Record* entry, const IdPath& anchorPath) {
    if (!core_.insert(entry, anchorPath)) return false;
    update();
    return true;
  }
  // The caller takes the record with its subtree; its parent link is cleared. No update.
  virtual Record* removeEntry(const IdPath& path) { return core_.remove(path); }
  virtual bool moveEntry(const IdPath& path, const IdPath& anchorPath) {
    bool moved = false;
    const bool result = core_.move(path, anchorPath, moved);
    if (moved) update();
    return result;
  }
  virtual void clearEntries(bool deleteOld) { setEntries(Rows(), deleteOld); }
  virtual void relinkParents() { core_.relinkParents(); }
  virtual void replaceEntries(const Rows& rows, bool deleteOld) { core_.replace(rows, deleteOld); }

  void update() override { relinkParents(); }

 protected:
  TreeEntryStore(uint32_t kind, const aip::Rect& frame, const std::string& text) : Widget(kind, frame, text) {}

  EntryStoreCore<Record> core_;
};

// The column names of the column stores; the count is taken as 16 bits.
class ColumnHeader {
 public:
  explicit ColumnHeader(uint32_t columnCount) : columnNames_(new utils::Vector<std::string>()) {
    for (uint16_t column = 0; column < static_cast<uint16_t>(columnCount); ++column) columnNames_->pushBack("");
  }
  virtual ~ColumnHeader() = default;
  virtual bool headerShown() const { return headerShown_; }
  virtual uint32_t columnCount() const { return static_cast<uint32_t>(columnNames_->size()); }
  // The names while the header is shown, else null.
  virtual utils::Vector<std::string>* columnNames() const { return headerShown_ ? columnNames_.get() : nullptr; }

 protected:
  bool headerShown_ = false;
  std::unique_ptr<utils::Vector<std::string>> columnNames_;
};

// The rows of combo boxes and popup menus, also selected by text.
class EntriesWidget : public FlatEntryStore<BaseEntryData> {
 public:
  virtual std::string selectedText() { return text(); }
  // The first row with the text; a combo box (kind 50) also takes a text no row has.
  virtual bool selectText(const std::string& text);

 protected:
  EntriesWidget(uint32_t kind, const aip::Rect& frame, const std::string& text) : FlatEntryStore(kind, frame, text) {}
  std::string pendingText() const {
    return core_.pendingTextPath().empty() ? std::string() : core_.pendingTextPath()[0];
  }
};

class ColumnEntriesWidget : public FlatEntryStore<BaseColumnEntryData>, public ColumnHeader {
 protected:
  ColumnEntriesWidget(uint32_t kind, const aip::Rect& frame, const std::string& text, uint32_t columnCount)
      : FlatEntryStore(kind, frame, text), ColumnHeader(columnCount) {}
};

class HierarchicalEntriesWidget : public TreeEntryStore<BaseTreeEntryData> {
 public:
  virtual IdPath selectedTextPath() { return core_.keysAlong(selectedIndexPath(), true); }
  virtual bool selectTextPath(const IdPath& path);

 protected:
  HierarchicalEntriesWidget(uint32_t kind, const aip::Rect& frame, const std::string& text)
      : TreeEntryStore(kind, frame, text) {}
};

class HierColumnEntriesWidget : public TreeEntryStore<BaseTreeColumnEntryData>, public ColumnHeader {
 protected:
  HierColumnEntriesWidget(uint32_t kind, const aip::Rect& frame, const std::string& text, uint32_t columnCount)
      : TreeEntryStore(kind, frame, text), ColumnHeader(columnCount) {}
};

}  // namespace pui
}  // namespace qen
