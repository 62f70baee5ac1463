// The tree view behind the public hierarchical view (and, with the flat-list flag, the public list
// view): entries with one text or image each, expanded and collapsed, one selection named by an index
// path, texts edited in place and entries reordered by dragging. The native tree is never patched:
// every change that ends in `update` deletes its items and inserts the whole tree again, keeping the
// scroll position and the selected entry.
#pragma once

#include <cstdint>
#include <string>

#include "qen_pui/Sources/qenpuiCustomEvents.h"
#include "qen_pui/Sources/qenpuiEntryStores.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

class WinMfcHierarchicalView;

class HierarchicalView : public HierarchicalEntriesWidget,
                         public FocusableWidget,
                         public BlurrableWidget,
                         public ReorderableWidget,
                         public ValueChangedWidget,
                         public CustomEventsWidget {
 public:
  // An empty tree; `flatList` marks the view behind a public list view.
  explicit HierarchicalView(const aip::Rect& frame, bool flatList = false);
  // The frame, clones of the entries with their subtrees and the selection; no callbacks.
  HierarchicalView(const HierarchicalView& other);
  ~HierarchicalView() override;

  Widget* clone() const override;
  virtual HierarchicalView* duplicate() const;

  IndexPath selectedIndexPath() override;
  // Selects without a value-changed callback; false when the path names no entry or native item.
  bool selectIndexPath(const IndexPath& path) override;
  bool selectIdPath(const IdPath& path) override;
  bool selectTextPath(const IdPath& path) override;
  // For an entry showing an image, the decimal id of its scale-1 image of the current theme.
  IdPath selectedTextPath() override;
  // Deselects the native item without a value-changed callback; nothing without one.
  virtual void clearSelection();

  virtual core::Callback* expandCallback() const { return expandSlot_.callback(); }
  virtual void setExpandCallback(core::Callback* callback) { expandSlot_.setCallback(callback); }
  virtual BaseTreeEntryData* expandedEntry() const { return expandedEntry_; }
  virtual core::Callback* textEditedCallback() const { return textEditedSlot_.callback(); }
  virtual void setTextEditedCallback(core::Callback* callback) { textEditedSlot_.setCallback(callback); }
  virtual BaseTreeEntryData* editedEntry() const { return editedEntry_; }

  // The last element of the selected text path.
  std::string text() override;
  void setText(const std::string&) override {}
  // Relinks the entries and refills the native tree.
  void update() override;
  void appearanceChanged() override;
  void createNative(Window* window) override;

  // Set on a view made for a public list view.
  bool flatList() const { return flatList_; }
  bool rebuilding() const { return rebuilding_; }

  // For the native tree: the entry at an index path, the stored selection, and the callbacks with
  // the entry they concern.
  BaseTreeEntryData* entryAt(const IndexPath& path) const { return core_.at(path); }
  void storeSelection(const IndexPath& path);
  void fireExpanded(BaseTreeEntryData* entry);
  void fireTextEdited(BaseTreeEntryData* entry);
  WinMfcHierarchicalView* native() const;

 private:
  // Empties the native tree and inserts the entries again.
  void fillNative();

  EventSlot expandSlot_;
  EventSlot textEditedSlot_;
  BaseTreeEntryData* editedEntry_ = nullptr;
  BaseTreeEntryData* expandedEntry_ = nullptr;
  // The ids of the selected entry, which a rebuild selects again.
  IdPath selectedIds_;
  bool rebuilding_ = false;
  bool flatList_ = false;
};

// The id shown instead of a text: the scale-1 image id of the current theme's set, 0 for none.
uint16_t treeEntryImageId(const PngIdSet& ids);

}  // namespace pui
}  // namespace qen
