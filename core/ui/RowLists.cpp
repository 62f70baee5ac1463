/*
 * Column views and list views share RowListWidget: the widget record's kindLink holds a vector of
 * shared entries, and the platform view shows rows built from them by Self::rowsOf. Every edit
 * builds a full value list and goes through setEntries, which makes new shared copies, hands their
 * rows to the view and only then replaces the stored vector. Entries are found by id, first match
 * first; adding refuses empty entries and ids already listed.
 */
#include "core/ui/RowLists.h"

#include "core/ui/ColumnView.h"
#include "core/ui/ListView.h"
#include "core/ui/WidgetHandleDefinitions.h"
#include "qen_pui/Sources/qenpuiColumnView.h"
#include "qen_pui/Sources/qenpuiHierarchicalView.h"

namespace qen {
namespace core {

namespace {

// Value copies of the non-null entries, in order.
template <class Entry>
std::vector<Entry> entriesOf(const std::vector<std::shared_ptr<Entry>>& list) {
  std::vector<Entry> all;
  for (const std::shared_ptr<Entry>& each : list)
    if (each) all.push_back(*each);
  return all;
}

}  // namespace

// Null when the handle has no record or no platform view; methods that call typed() after a
// non-null list rely on this.
template <class Self, class Platform, class Entry>
typename RowListWidget<Self, Platform, Entry>::Entries* RowListWidget<Self, Platform, Entry>::list() const {
  __IntWidgetData* widgetData = this->data();
  return widgetData && this->typed() ? listOf(*widgetData) : nullptr;
}

// Points into the stored vector, so it is valid only until the vector changes.
template <class Self, class Platform, class Entry>
std::shared_ptr<Entry>* RowListWidget<Self, Platform, Entry>::firstListed(const std::string& id) const {
  if (Entries* listed = list())
    for (std::shared_ptr<Entry>& entry : *listed)
      if (entry && entry->id() == id) return &entry;
  return nullptr;
}

// A heap copy the caller owns, or null when no entry has the id.
template <class Self, class Platform, class Entry>
Entry* RowListWidget<Self, Platform, Entry>::listedCopy(const std::string& id) const {
  std::shared_ptr<Entry>* found = firstListed(id);
  return found ? new Entry(**found) : nullptr;
}

// Sets up a new list on a record, as on the copy made by duplicate, then fills it through
// setEntries, which needs the list to exist.
template <class Self, class Platform, class Entry>
void RowListWidget<Self, Platform, Entry>::startList(const std::vector<Entry>& entries) {
  __IntWidgetData* widgetData = this->data();
  if (!widgetData) return;
  widgetData->kindLink = new Entries();
  setEntries(entries);
}

template <class Self, class Platform, class Entry>
Widget* RowListWidget<Self, Platform, Entry>::duplicate() const {
  // The copy gets no rows from the widget; each entry is copied with Self::duplicateOf before the
  // copy starts its own list.
  Self* copy = this->duplicateWithoutRows();
  if (!copy) return nullptr;
  std::vector<Entry> entries;
  if (const Entries* listed = list())
    for (const std::shared_ptr<Entry>& entry : *listed)
      if (entry) entries.push_back(Self::duplicateOf(*entry));
  copy->startList(entries);
  return copy;
}

template <class Self, class Platform, class Entry>
void RowListWidget<Self, Platform, Entry>::update() {
  Entries* listed = list();
  if (!listed) return;
  auto& self = static_cast<Self&>(*this);
  // The selection is kept by id: with "b" selected, the rows are rebuilt and "b" is selected again
  // when it still exists.
  const std::string selected = self.selectedID();
  this->typed()->setEntries(Self::rowsOf(*listed), Self::kViewOwnsRows);
  Widget::update();
  self.selectID(selected);
}

template <class Self, class Platform, class Entry>
void RowListWidget<Self, Platform, Entry>::clearSelection() {
  if (Platform* view = this->typed()) view->clearSelection();
}

template <class Self, class Platform, class Entry>
bool RowListWidget<Self, Platform, Entry>::hasEntry(const std::string& id) const {
  return firstListed(id) != nullptr;
}

template <class Self, class Platform, class Entry>
std::shared_ptr<Entry> RowListWidget<Self, Platform, Entry>::entryWithID(const std::string& id) const {
  std::shared_ptr<Entry>* found = firstListed(id);
  return found ? *found : std::shared_ptr<Entry>();
}

template <class Self, class Platform, class Entry>
void RowListWidget<Self, Platform, Entry>::setEntries(const std::vector<Entry>& entries) {
  Entries* listed = list();
  if (!listed) return;
  Entries copies;
  for (const Entry& entry : entries) copies.push_back(std::make_shared<Entry>(entry));
  // The view takes the new rows before the old entries are dropped, as the old rows may belong to
  // them.
  this->typed()->setEntries(Self::rowsOf(copies), Self::kViewOwnsRows);
  *listed = copies;
}

template <class Self, class Platform, class Entry>
bool RowListWidget<Self, Platform, Entry>::pushEntry(const Entry& entry) {
  Entries* listed = list();
  // Example: pushing id "c" onto ["a", "b"] rebuilds ["a", "b", "c"]; pushing "a" again returns
  // false.
  if (!listed || entry.isEmpty() || hasEntry(entry.id())) return false;
  std::vector<Entry> all = entriesOf(*listed);
  all.push_back(entry);
  setEntries(all);
  return true;
}

template <class Self, class Platform, class Entry>
bool RowListWidget<Self, Platform, Entry>::popEntry(Entry& out) {
  Entries* listed = list();
  if (!listed || listed->empty()) return false;
  // Held here so it outlives setEntries; a null last entry still counts as popped and leaves out
  // unchanged.
  const std::shared_ptr<Entry> last = listed->back();
  std::vector<Entry> rest = entriesOf(*listed);
  rest.pop_back();
  setEntries(rest);
  if (last) out = *last;
  return true;
}

template <class Self, class Platform, class Entry>
bool RowListWidget<Self, Platform, Entry>::insertEntry(const std::string& afterId, const Entry& entry) {
  Entries* listed = list();
  if (!listed || entry.isEmpty() || !hasEntry(afterId) || hasEntry(entry.id())) return false;
  std::shared_ptr<Entry>* after = firstListed(afterId);
  if (!after) return false;
  std::vector<Entry> all;
  for (std::shared_ptr<Entry>& each : *listed) {
    if (each) all.push_back(*each);
    // Goes right after the first entry with afterId: [a, b, c] with afterId "b" gives [a, b, x,
    // c]. The address test holds because the vector does not change during the loop.
    if (&each == after) all.push_back(entry);
  }
  setEntries(all);
  return true;
}

template <class Self, class Platform, class Entry>
bool RowListWidget<Self, Platform, Entry>::removeEntry(const std::string& id, Entry& out) {
  Entries* listed = list();
  if (!listed || listed->empty() || !hasEntry(id)) return false;
  std::shared_ptr<Entry>* found = firstListed(id);
  if (!found) return false;
  const std::shared_ptr<Entry> removed = *found;
  // The index comes from the pointer's distance to the vector's start; removed keeps the entry
  // alive until the view has its new rows.
  listed->erase(listed->begin() + (found - listed->data()));
  setEntries(entriesOf(*listed));
  out = *removed;
  return true;
}

template <class Self, class Platform, class Entry>
void RowListWidget<Self, Platform, Entry>::clearEntries() {
  // Column rows belong to the entries: the view lets go of them before the entries go.
  if (Entries* listed = list()) {
    this->typed()->clearEntries(Self::kViewOwnsRows);
    listed->clear();
  }
}

// The two row lists and their widget handles are instantiated here, where the template bodies are
// visible.
template class WidgetHandle<ColumnView, pui::ColumnView>;
template class WidgetHandle<ListView, pui::HierarchicalView>;
template class RowListWidget<ColumnView, pui::ColumnView, ColumnEntry>;
template class RowListWidget<ListView, pui::HierarchicalView, ListEntry>;

}  // namespace core
}  // namespace qen
