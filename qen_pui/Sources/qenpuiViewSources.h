// The views' event sources in the UI plug-in data: the view whose edit, expansion or cell click
// callback runs or ran last.
#pragma once

#include <cstdint>

#include "qen_pui/Sources/qenpuiBasePlugin.h"
#include "qen_pui/Sources/qenpuiEventWidgets.h"

namespace qen {
namespace pui {

enum class ViewEvent { edit = 0, expand = 1, cellClick = 2 };

// Records the view as the event's source; nothing without the UI plug-in data.
inline void recordViewSource(ViewEvent event, Widget* view) {
  if (UIPluginData* data = uiPluginData()) data->viewNotifySources[static_cast<int>(event)] = view;
}
inline Widget* viewSource(ViewEvent event) {
  const UIPluginData* data = uiPluginData();
  return data ? data->viewNotifySources[static_cast<int>(event)] : nullptr;
}

// Runs the slot's callback with `field` naming the entry meanwhile.
template <class Entry>
void runWithEntry(EventSlot& slot, Entry*& field, Entry* entry) {
  field = entry;
  struct Reset {
    Entry*& field;
    ~Reset() { field = nullptr; }
  } reset{field};
  slot.run();
}

// A cell event of the column views: the view recorded as the event's source, the entry and column
// readable while the callback runs.
template <class Entry>
void runCellEvent(ViewEvent event, Widget* view, EventSlot& slot, Entry*& entryField, int32_t& columnField,
                  Entry* entry, int32_t column) {
  recordViewSource(event, view);
  columnField = column;
  runWithEntry(slot, entryField, entry);
  columnField = -1;
}

// Raises a UI plug-in data flag for the scope, restoring its value after.
class RaisedFlag {
 public:
  explicit RaisedFlag(uint8_t UIPluginData::*flag) : data_(uiPluginData()), flag_(flag) {
    if (!data_) return;
    saved_ = data_->*flag_;
    data_->*flag_ = 1;
  }
  ~RaisedFlag() {
    if (data_) data_->*flag_ = saved_;
  }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  UIPluginData* data_;
  uint8_t UIPluginData::*flag_;
  uint8_t saved_ = 0;
};

}  // namespace pui
}  // namespace qen
