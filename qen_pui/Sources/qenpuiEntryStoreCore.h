// The rules every entry store follows, written once over paths: a flat store is a tree whose rows
// have no children and whose paths have one component. Rows are found by id (or text) path, the
// first match winning and null slots skipped; the selection is an index path with the id or text
// path that named it until it became indices. The core never deletes a row it is handed and
// refuses: a refused row stays with the caller.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/plugin/Containers.h"
#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiEntryData.h"

namespace qen {
namespace pui {

using IdPath = std::vector<std::string>;
using IndexPath = std::vector<int32_t>;

// What a store needs to know of its row class: whether rows nest, and the UI plug-in data's flag
// under which the store deletes its rows when it goes.
template <class Record>
struct RowTraits;
template <>
struct RowTraits<BaseEntryData> {
  static constexpr bool nested = false;
  static constexpr uint8_t UIPluginData::*ownsRows = &UIPluginData::flatStoreOwnsRows;
};
template <>
struct RowTraits<BaseColumnEntryData> {
  static constexpr bool nested = false;
  static constexpr uint8_t UIPluginData::*ownsRows = &UIPluginData::columnStoreOwnsRows;
};
template <>
struct RowTraits<BaseTreeEntryData> {
  static constexpr bool nested = true;
  static constexpr uint8_t UIPluginData::*ownsRows = &UIPluginData::treeStoreOwnsRows;
};
template <>
struct RowTraits<BaseTreeColumnEntryData> {
  static constexpr bool nested = true;
  static constexpr uint8_t UIPluginData::*ownsRows = &UIPluginData::treeColumnStoreOwnsRows;
};

template <class Record>
class EntryStoreCore {
 public:
  using Rows = utils::Vector<Record*>;
  using Traits = RowTraits<Record>;

  EntryStoreCore() : rows_(new Rows()) {}
  // Deletes the rows (with their subtrees) only while the family's flag is set.
  ~EntryStoreCore() {
    UIPluginData* data = uiPluginData();
    if (data && data->*Traits::ownsRows) deleteRows();
  }
  EntryStoreCore(const EntryStoreCore&) = delete;
  EntryStoreCore& operator=(const EntryStoreCore&) = delete;

  Rows* rows() const { return rows_.get(); }

  // The row named by the path of ids (or of texts), or null; an empty path names nothing.
  Record* find(const IdPath& path, bool byText = false) const {
    const Rows* level = rows_.get();
    Record* found = nullptr;
    for (const std::string& key : path) {
      found = level ? firstWith(*level, key, byText) : nullptr;
      if (!found) return nullptr;
      level = childrenOf(found);
    }
    return found;
  }

  // The row at the index path, or null for a path out of range or through a null slot.
  Record* at(const IndexPath& path) const {
    const Rows* level = rows_.get();
    Record* found = nullptr;
    for (int32_t index : path) {
      if (!level || index < 0 || static_cast<size_t>(index) >= level->size()) return nullptr;
      found = level->items()[static_cast<size_t>(index)];
      if (!found) return nullptr;
      level = childrenOf(found);
    }
    return found;
  }

  // The id (or text) path along the index path; empty when it names no row.
  IdPath keysAlong(const IndexPath& path, bool byText) const {
    IdPath keys;
    for (size_t depth = 1; depth <= path.size(); ++depth) {
      const Record* row = at(IndexPath(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(depth)));
      if (!row) return IdPath();
      keys.push_back(keyOf(*row, byText));
    }
    return keys;
  }

  const IndexPath& storedIndexPath() const { return storedIndexPath_; }
  const IdPath& pendingIdPath() const { return pendingIdPath_; }
  const IdPath& pendingTextPath() const { return pendingTextPath_; }

  // Stores the selection when the path names a row; the pending paths are cleared.
  bool selectIndexPath(const IndexPath& path) {
    if (path.empty() || !at(path)) return false;
    storedIndexPath_ = path;
    pendingIdPath_.clear();
    pendingTextPath_.clear();
    return true;
  }

  // Starts a selection by ids (or texts): false when no row has the path; else the path is pending,
  // the other selection forms are cleared and `indices` names the row.
  bool pendSelection(const IdPath& path, bool byText, IndexPath& indices) {
    if (!find(path, byText)) return false;
    storedIndexPath_.clear();
    (byText ? pendingIdPath_ : pendingTextPath_).clear();
    (byText ? pendingTextPath_ : pendingIdPath_) = path;
    indices = indicesOf(path, byText);
    return true;
  }

  // A pending text path with no index, as the combo box keeps its free text.
  void pendText(const IdPath& path) {
    storedIndexPath_.clear();
    pendingIdPath_.clear();
    pendingTextPath_ = path;
  }

  void clearSelection() {
    storedIndexPath_.clear();
    pendingIdPath_.clear();
    pendingTextPath_.clear();
  }

  // Adds the row after the sibling the anchor's last id names (first when that id is empty or the
  // anchor is empty) under the row the other ids name. Refused, and left with the caller, when the
  // row is null, its siblings-to-be hold its id, or the anchor names nothing.
  bool insert(Record* row, const IdPath& anchor) {
    if (!row) return false;
    Rows* siblings = siblingsFor(anchor);
    if (!siblings || firstWith(*siblings, row->id(), false)) return false;
    std::vector<Record*>& items = siblings->items();
    auto position = items.begin();
    if (!anchor.empty() && !anchor.back().empty()) {
      position = std::find_if(items.begin(), items.end(), [&](Record* each) { return matches(each, anchor.back()); });
      if (position == items.end()) return false;
      ++position;
    }
    items.insert(position, row);
    linkUnder(row, anchor);
    return true;
  }

  // Appends a top-level row; refused (left with the caller) when null or its id is held.
  bool append(Record* row) {
    if (!row || firstWith(*rows_, row->id(), false)) return false;
    rows_->pushBack(row);
    return true;
  }

  // Takes the last top-level row out; null when there is none.
  Record* takeLast() {
    if (rows_->isEmpty()) return nullptr;
    Record* row = rows_->items().back();
    rows_->popBack();
    unlink(row);
    return row;
  }

  // Takes this very top-level row out (not deleted); false when the store does not hold it.
  bool take(Record* row) {
    std::vector<Record*>& items = rows_->items();
    const auto position = std::find(items.begin(), items.end(), row);
    if (!row || position == items.end()) return false;
    items.erase(position);
    unlink(row);
    return true;
  }

  // Takes the named row out of its parent (not deleted); its parent link is cleared.
  Record* remove(const IdPath& path) {
    if (path.empty()) return nullptr;
    Rows* siblings = siblingsFor(IdPath(path.begin(), path.end() - 1), true);
    if (!siblings) return nullptr;
    std::vector<Record*>& items = siblings->items();
    const auto position =
        std::find_if(items.begin(), items.end(), [&](Record* each) { return matches(each, path.back()); });
    if (position == items.end()) return nullptr;
    Record* row = *position;
    items.erase(position);
    unlink(row);
    return row;
  }

  // Moves the named row to the anchor's place. Equal paths succeed at once; a target that could
  // not take the row (missing, inside the row itself, or holding its id already) is refused before
  // anything moves, so no row is ever lost.
  bool move(const IdPath& path, const IdPath& anchor, bool& moved) {
    moved = false;
    if (path == anchor) return true;
    Record* row = find(path);
    if (rows_->isEmpty() || !row) return false;
    if (!anchor.empty() && !anchor.back().empty() && !find(anchor)) return false;
    if (!canTake(row, path, anchor)) return false;
    remove(path);
    moved = insert(row, anchor);
    return moved;
  }

  // Replaces the rows without any check; the old ones are deleted when asked.
  void replace(const Rows& rows, bool deleteOld) {
    if (deleteOld) deleteRows();
    rows_->clear();
    for (Record* row : rows.items()) rows_->pushBack(row);
  }

  // Sets every row's parent link from the tree's shape.
  void relinkParents() {
    if constexpr (Traits::nested)
      for (Record* row : rows_->items()) relink(nullptr, row);
  }

 private:
  static std::string keyOf(const Record& row, bool byText) {
    if constexpr (std::is_base_of<SingleValueRow, Record>::value) {
      if (byText) return row.text();
    }
    return row.id();
  }
  static bool matches(const Record* row, const std::string& key, bool byText = false) {
    return row && keyOf(*row, byText) == key;
  }
  static Record* firstWith(const Rows& rows, const std::string& key, bool byText) {
    for (Record* row : rows.items())
      if (matches(row, key, byText)) return row;
    return nullptr;
  }
  static Rows* childrenOf(Record* row) {
    if constexpr (Traits::nested) return row ? &row->children : nullptr;
    return nullptr;
  }
  static void unlink(Record* row) {
    if constexpr (Traits::nested)
      if (row) row->setParent(nullptr);
  }
  static void relink(Record* parent, Record* row) {
    if constexpr (Traits::nested) {
      if (!row) return;
      row->setParent(parent);
      for (Record* child : row->children.items()) relink(row, child);
    }
  }

  // The rows an anchor inserts among: the top level for an empty anchor or an empty first id, else
  // the children of the row the anchor's leading ids name (`parentOnly`: all the ids name it).
  Rows* siblingsFor(const IdPath& anchor, bool parentOnly = false) const {
    const size_t parentLength = parentOnly ? anchor.size() : (anchor.empty() ? 0 : anchor.size() - 1);
    if (parentLength == 0 || (!parentOnly && anchor.front().empty())) return rows_.get();
    return childrenOf(find(IdPath(anchor.begin(), anchor.begin() + static_cast<std::ptrdiff_t>(parentLength))));
  }

  void linkUnder(Record* row, const IdPath& anchor) {
    if constexpr (Traits::nested) {
      const bool topLevel = anchor.size() <= 1 || anchor.front().empty();
      relink(topLevel ? nullptr : find(IdPath(anchor.begin(), anchor.end() - 1)), row);
    }
  }

  bool canTake(Record* row, const IdPath& path, const IdPath& anchor) const {
    const bool topLevel = anchor.size() <= 1 || anchor.front().empty();
    const IdPath parent = topLevel ? IdPath() : IdPath(anchor.begin(), anchor.end() - 1);
    if (parent.size() >= path.size() && std::equal(path.begin(), path.end(), parent.begin())) return false;
    const Rows* siblings = siblingsFor(anchor);
    if (!siblings) return false;
    for (const Record* each : siblings->items())
      if (each != row && matches(each, row->id())) return false;
    return true;
  }

  IndexPath indicesOf(const IdPath& path, bool byText) const {
    IndexPath indices;
    const Rows* level = rows_.get();
    for (const std::string& key : path) {
      const std::vector<Record*>& items = level->items();
      const auto position =
          std::find_if(items.begin(), items.end(), [&](Record* each) { return matches(each, key, byText); });
      indices.push_back(static_cast<int32_t>(position - items.begin()));
      level = childrenOf(*position);
    }
    return indices;
  }

  void deleteRows() {
    for (Record*& row : rows_->items()) {
      delete row;  // the rows are the store's own here
      row = nullptr;
    }
  }

  std::unique_ptr<Rows> rows_;
  IndexPath storedIndexPath_;
  IdPath pendingIdPath_;
  IdPath pendingTextPath_;
};

}  // namespace pui
}  // namespace qen
