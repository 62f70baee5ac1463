/*
 * Implements tree entries and tree-column entries as shared handles over records that own a
 * platform row. Child lists of handles, reached through `childList()`, are searched and edited by
 * `TreeEntryHandle`'s generic helpers, to which both entry kinds forward their child methods.
 * Structural edits refuse an empty entry and any entry that would make a tree hold itself. The
 * creation helpers build a platform row only for a non-empty id while the framework runs;
 * otherwise the handle is empty and every accessor returns a default.
 */
#include "core/ui/TreeEntry.h"

#include <algorithm>

namespace qen {
namespace core {

// The steps run in order: unlink the row from its parent, let the native tree forget it, release
// the child handles (whose own records may then unlink themselves from this row), clear the parent
// of every child row still held elsewhere, and only then delete the row.
template <class Platform, class Handle>
TreeEntryRecord<Platform, Handle>::~TreeEntryRecord() {
  // Out of its parent's row first, so that a tree showing the row is filled again without it (and
  // without its children, whose records may go next).
  if (auto* parent = platform->parent()) {
    // Erase-remove takes out every occurrence of this row among its siblings, not just the first.
    auto& siblings = parent->children.items();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), platform), siblings.end());
  }
  // The native tree forgets the row before the row is deleted below.
  pui::forgetNativeTreeRow(platform);
  children.reset();
  // Child rows whose records outlive this one would otherwise keep a parent pointer to the row
  // deleted below.
  for (auto* child : platform->children.items())
    if (child) child->setParent(nullptr);
  platform->children.clear();
  delete platform;  // the record owns its platform row
}
// Instantiated for the two record kinds: plain tree rows and tree-column rows.
template struct TreeEntryRecord<pui::TreeEntryData<void*>, TreeEntry>;
template struct TreeEntryRecord<pui::TreeColumnEntryData, TreeColumnEntry>;

namespace {

// Returns a pointer to the first child handle with the id, null for a null list or no match; null
// handles are skipped, and the pointer stays valid only until the list changes.
template <class Handle>
std::shared_ptr<Handle>* firstWithId(std::vector<std::shared_ptr<Handle>>* children, const std::string& id) {
  if (!children) return nullptr;
  for (std::shared_ptr<Handle>& child : *children)
    if (child && child->id() == id) return &child;
  return nullptr;
}

}  // namespace

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::holds(const Self& root, const Self& target) {
  // An empty root never matches, so the search depends on a live entry being found; otherwise it
  // goes depth-first through every child list.
  if (root == target && !root.isEmpty()) return true;
  const auto* children = root.childList();
  if (!children) return false;
  return std::any_of(children->begin(), children->end(),
                     [&](const std::shared_ptr<Self>& child) { return child && holds(*child, target); });
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::wouldCycle(const Self& entry) const {
  // If A has child B, `B.push(A)` asks whether A holds B, finds it among A's children and is
  // refused; `A.push(A)` is refused because the root itself matches.
  return holds(entry, static_cast<const Self&>(*this));
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::hasChildWith(const std::string& id) const {
  // Only the direct children are searched, not their descendants.
  return firstWithId(childList(), id) != nullptr;
}

template <class Self, class Data, class Container, auto Registry>
Self* TreeEntryHandle<Self, Data, Container, Registry>::findChildWith(const std::string& id) const {
  std::shared_ptr<Self>* child = firstWithId(childList(), id);
  // A new handle for the same entry, which the caller owns; null when no child has the id.
  return child ? new Self(**child) : nullptr;
}

template <class Self, class Data, class Container, auto Registry>
uint32_t TreeEntryHandle<Self, Data, Container, Registry>::countChildren() const {
  // An entry without a child list counts 0 children.
  return childList() ? static_cast<uint32_t>(childList()->size()) : 0;
}

template <class Self, class Data, class Container, auto Registry>
Self* TreeEntryHandle<Self, Data, Container, Registry>::childAtIndex(uint32_t index) const {
  // The bound check through `countChildren` also covers a missing child list, so the list is
  // dereferenced only when it exists.
  if (index >= countChildren() || !(*childList())[index]) return nullptr;
  return new Self(*(*childList())[index]);
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::push(const Self& entry) {
  if (!childList() || entry.isEmpty() || wouldCycle(entry)) return false;
  // Unlike `insert`, `push` does not check for a child with the same id, so ids can repeat here.
  childList()->push_back(std::make_shared<Self>(entry));
  return true;
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::pop(Self& out) {
  if (!childList() || childList()->empty() || !childList()->back()) return false;
  // The handle is copied before `pop_back`, which destroys the element `back()` refers to.
  const Self taken(*childList()->back());
  childList()->pop_back();
  out = taken;
  return true;
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::insert(const std::string& afterId, const Self& entry) {
  // Besides the refusals of `push`, a child id already present makes `insert` fail.
  if (entry.isEmpty() || hasChildWith(entry.id()) || !childList() || wouldCycle(entry)) return false;
  auto& children = *childList();
  auto position = children.begin();
  // An empty `afterId` inserts at the front; an `afterId` not found fails with the list unchanged.
  if (!afterId.empty()) {
    std::shared_ptr<Self>* after = firstWithId(&children, afterId);
    if (!after) return false;
    // The element pointer becomes an index: a match at index 1 gives an insert position of index
    // 2, just after it.
    position = children.begin() + (after - children.data()) + 1;
  }
  children.insert(position, std::make_shared<Self>(entry));
  return true;
}

template <class Self, class Data, class Container, auto Registry>
bool TreeEntryHandle<Self, Data, Container, Registry>::remove(const std::string& id, Self& out) {
  // Only the first child with the id is removed, after `out` is given a handle of it.
  std::shared_ptr<Self>* child = firstWithId(childList(), id);
  if (!child) return false;
  out = **child;
  childList()->erase(childList()->begin() + (child - childList()->data()));
  return true;
}

// Both entry kinds get the generic child helpers from these instantiations, each with its own
// registry.
template class TreeEntryHandle<TreeEntry, __IntTreeEntryData, __IntTreeEntryContainer,
                               &__IntCoreGlobals::treeEntryRegistry>;
template class TreeEntryHandle<TreeColumnEntry, __IntTreeColumnEntryData, __IntTreeColumnEntryContainer,
                               &__IntCoreGlobals::treeColumnEntryRegistry>;

// Tree entries.

namespace {

// The value's type picks the platform row: image ids, an SVG pair, or otherwise text, which is the
// only kind given the editable flag. An empty id or a stopped framework gives null and so an empty
// handle.
__IntTreeEntryData* liveTreeData(const std::string& id, const ColumnEntryValue& value, void* userData, bool enabled,
                                 bool expanded, bool editable, bool running) {
  if (id.empty() || !running) return nullptr;
  pui::TreeEntryData<void*>* platform;
  switch (value.type()) {
    case ColumnEntryValue::ImageIDsType:
      platform = new pui::TreeEntryData<void*>(id, columnValues::pngSet(value.imageIDs()), enabled, expanded);
      break;
    case ColumnEntryValue::SVGIDsType:
      platform = new pui::TreeEntryData<void*>(id, pui::SvgIdPair{value.svgIDs().light, value.svgIDs().dark}, enabled,
                                               expanded);
      break;
    default: platform = new pui::TreeEntryData<void*>(id, value.text(), editable, enabled, expanded); break;
  }
  // User data is set after the row is made, whichever kind it is.
  platform->setUserData(userData);
  return new __IntTreeEntryData(platform);
}

}  // namespace

// A null record makes an empty handle.
TreeEntry::TreeEntry() : TreeEntryHandle(nullptr) {}
TreeEntry::TreeEntry(const std::string& id, const ColumnEntryValue& value, void* userData, bool enabled, bool expanded,
                     bool editable)
    : TreeEntryHandle(liveTreeData(id, value, userData, enabled, expanded, editable, running())) {}
TreeEntry::TreeEntry(const TreeEntry& other) : TreeEntryHandle(other) {}
TreeEntry::~TreeEntry() = default;
TreeEntry& TreeEntry::operator=(const TreeEntry& other) {
  assign(other);
  return *this;
}

pui::TreeEntryData<void*>* TreeEntry::platformData() const { return row(); }
// An entry is empty exactly when it has no platform row.
bool TreeEntry::isEmpty() const { return row() == nullptr; }
std::vector<std::string> TreeEntry::idPath() const { return pathOf(); }
std::string TreeEntry::id() const { return row() ? row()->id() : std::string(); }
void TreeEntry::setID(const std::string& id) {
  if (row()) row()->setId(id);
}

// SVG ids take precedence over image ids, and image ids over text: a row with both an SVG pair and
// images reports the SVG pair. An empty handle gives an empty text value.
ColumnEntryValue TreeEntry::value() const {
  if (!row()) return ColumnEntryValue(std::string());
  const pui::SvgIdPair svg = row()->svgIds();
  // Either id of the pair being set is enough for the SVG case.
  if (svg[0] || svg[1]) return ColumnEntryValue(SVGIDs(svg[0], svg[1]));
  // Image ids count only when they include a scale-one image; otherwise the row falls through to
  // text.
  if (columnValues::hasScaleOneImage(row()->imageIds()))
    return ColumnEntryValue(columnValues::imageIDsOf(row()->imageIds()));
  return ColumnEntryValue(row()->text());
}

// Text, image ids and SVG ids are all written from the one converted column, index 0, whichever
// kind the value is.
void TreeEntry::setValue(const ColumnEntryValue& value) {
  if (!row()) return;
  const columnValues::Columns columns = columnValues::toColumns({value});
  row()->setText(columns.texts[0]);
  row()->setImageIds(columns.images[0]);
  row()->setSvgIds(columns.svgs[0]);
}

// An empty handle reports false for each of the flags below.
bool TreeEntry::enabled() const { return row() && row()->enabled(); }
void TreeEntry::setEnabled(bool enabled) {
  if (row()) row()->setEnabled(enabled);
}
bool TreeEntry::expanded() const { return row() && row()->expanded(); }
void TreeEntry::setExpanded(bool expanded) {
  if (row()) row()->setExpanded(expanded);
}
bool TreeEntry::editable() const { return row() && row()->editable(); }
void TreeEntry::setEditable(bool editable) {
  if (row()) row()->setEditable(editable);
}
void* TreeEntry::userData() const { return row() ? row()->userData() : nullptr; }
void TreeEntry::setUserData(void* data) {
  if (row()) row()->setUserData(data);
}
// The child methods below forward to the generic helpers of `TreeEntryHandle`.
bool TreeEntry::hasChild(const std::string& id) const { return hasChildWith(id); }
TreeEntry* TreeEntry::findChild(const std::string& id) const { return findChildWith(id); }
uint32_t TreeEntry::childCount() const { return countChildren(); }
TreeEntry* TreeEntry::childAt(uint32_t index) const { return childAtIndex(index); }
bool TreeEntry::pushChild(const TreeEntry& entry) { return push(entry); }
bool TreeEntry::popChild(TreeEntry& out) { return pop(out); }
bool TreeEntry::insertChild(const std::string& afterId, const TreeEntry& entry) { return insert(afterId, entry); }
bool TreeEntry::removeChild(const std::string& id, TreeEntry& out) { return remove(id, out); }
// Equality is decided by `equals` of the handle base.
bool TreeEntry::operator==(const TreeEntry& other) const { return equals(other); }
bool TreeEntry::operator!=(const TreeEntry& other) const { return !(*this == other); }

// Tree-column entries.

namespace {

// The values become per-column texts, images and SVG ids; SVG ids and user data are set after the
// row is made. An empty id or a stopped framework gives null and so an empty handle.
__IntTreeColumnEntryData* liveTreeColumnData(const std::string& id, const std::vector<ColumnEntryValue>& values,
                                             const std::vector<void*>& userData, bool enabled, bool expanded,
                                             const std::vector<bool>& editable, bool running) {
  if (id.empty() || !running) return nullptr;
  const columnValues::Columns columns = columnValues::toColumns(values);
  auto* platform = new pui::TreeColumnEntryData(id, columns.texts, columns.images, editable, enabled, expanded);
  platform->setColumnSvgIds(columns.svgs);
  platform->setUserData(userData);
  return new __IntTreeColumnEntryData(platform);
}

}  // namespace

// A null record makes an empty handle.
TreeColumnEntry::TreeColumnEntry() : TreeEntryHandle(nullptr) {}
TreeColumnEntry::TreeColumnEntry(const std::string& id, const std::vector<ColumnEntryValue>& values,
                                 const std::vector<void*>& userData, bool enabled, bool expanded,
                                 const std::vector<bool>& editable)
    : TreeEntryHandle(liveTreeColumnData(id, values, userData, enabled, expanded, editable, running())) {}
TreeColumnEntry::TreeColumnEntry(const TreeColumnEntry& other) : TreeEntryHandle(other) {}
TreeColumnEntry::~TreeColumnEntry() = default;
TreeColumnEntry& TreeColumnEntry::operator=(const TreeColumnEntry& other) {
  assign(other);
  return *this;
}

bool TreeColumnEntry::isEmpty() const { return row() == nullptr; }
std::vector<std::string> TreeColumnEntry::idPath() const { return pathOf(); }
std::string TreeColumnEntry::id() const { return row() ? row()->id() : std::string(); }
void TreeColumnEntry::setID(const std::string& id) {
  if (row()) row()->setId(id);
}
std::vector<ColumnEntryValue> TreeColumnEntry::values() const {
  // Values are read back column by column through `readColumns` and converted with `fromColumns`;
  // an empty handle gives an empty vector.
  return row() ? columnValues::fromColumns(columnValues::readColumns(*row())) : std::vector<ColumnEntryValue>();
}
void TreeColumnEntry::setValues(const std::vector<ColumnEntryValue>& values) {
  // The values are converted to columns and written to the row together; an empty handle ignores
  // them.
  if (row()) columnValues::writeColumns(*row(), columnValues::toColumns(values));
}
bool TreeColumnEntry::enabled() const { return row() && row()->enabled(); }
void TreeColumnEntry::setEnabled(bool enabled) {
  if (row()) row()->setEnabled(enabled);
}
bool TreeColumnEntry::expanded() const { return row() && row()->expanded(); }
void TreeColumnEntry::setExpanded(bool expanded) {
  if (row()) row()->setExpanded(expanded);
}
// An empty handle gives an empty vector, not a vector of false flags.
std::vector<bool> TreeColumnEntry::editable() const { return row() ? row()->editableColumns() : std::vector<bool>(); }
void TreeColumnEntry::setEditable(const std::vector<bool>& editable) {
  if (row()) row()->setEditableColumns(editable);
}
std::vector<void*> TreeColumnEntry::userData() const { return row() ? row()->userData() : std::vector<void*>(); }
void TreeColumnEntry::setUserData(const std::vector<void*>& data) {
  if (row()) row()->setUserData(data);
}
// As for tree entries, the child methods forward to the generic helpers.
bool TreeColumnEntry::hasChild(const std::string& id) const { return hasChildWith(id); }
TreeColumnEntry* TreeColumnEntry::findChild(const std::string& id) const { return findChildWith(id); }
uint32_t TreeColumnEntry::childCount() const { return countChildren(); }
TreeColumnEntry* TreeColumnEntry::childAt(uint32_t index) const { return childAtIndex(index); }
bool TreeColumnEntry::pushChild(const TreeColumnEntry& entry) { return push(entry); }
bool TreeColumnEntry::popChild(TreeColumnEntry& out) { return pop(out); }
bool TreeColumnEntry::insertChild(const std::string& afterId, const TreeColumnEntry& entry) {
  return insert(afterId, entry);
}
bool TreeColumnEntry::removeChild(const std::string& id, TreeColumnEntry& out) { return remove(id, out); }
bool TreeColumnEntry::operator==(const TreeColumnEntry& other) const { return equals(other); }
bool TreeColumnEntry::operator!=(const TreeColumnEntry& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qen
