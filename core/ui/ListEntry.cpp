/*
 * Entry handles over a shared record that owns one platform row. A row is made only for a nonempty
 * id while the plug-in runs. Every accessor goes through `platformData()` and returns an empty
 * string, false or null when there is no row. PopupEntry forces editability to false both at
 * construction and through its overrides.
 */
#include "core/ui/ListEntry.h"

namespace qen {
namespace core {

namespace {

__IntListEntryData* liveData(const std::string& id, const std::string& text, void* userData, bool enabled,
                             bool editable, bool running) {
  // Returning null yields an empty entry: isEmpty() is true and every setter does nothing.
  if (id.empty() || !running) return nullptr;
  // The platform constructor takes editable before enabled, the reverse of this function's
  // parameter order.
  auto* platform = new pui::EntryData<void*>(id, text, editable, enabled);
  platform->setUserData(userData);
  // The record takes ownership of the row and deletes it in its destructor.
  return new __IntListEntryData(platform);
}

}  // namespace

ListEntry::ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled, bool editable)
    : EntryHandle(liveData(id, text, userData, enabled, editable, running())) {}
ListEntry::ListEntry(const ListEntry& other) : EntryHandle(other) {}
ListEntry::~ListEntry() = default;

ListEntry& ListEntry::operator=(const ListEntry& other) {
  assign(other);
  return *this;
}

pui::EntryData<void*>* ListEntry::platformData() const {
  // The dynamic_cast yields null if the record's row is not an EntryData<void*>.
  return data() ? dynamic_cast<pui::EntryData<void*>*>(data()->platform) : nullptr;
}

bool ListEntry::isEmpty() const { return platformData() == nullptr; }

std::string ListEntry::id() const { return platformData() ? platformData()->id() : std::string(); }
void ListEntry::setID(const std::string& id) {
  if (auto* row = platformData()) row->setId(id);
}
std::string ListEntry::text() const { return platformData() ? platformData()->text() : std::string(); }
void ListEntry::setText(const std::string& text) {
  if (auto* row = platformData()) row->setText(text);
}
bool ListEntry::enabled() const { return platformData() && platformData()->enabled(); }
void ListEntry::setEnabled(bool enabled) {
  if (auto* row = platformData()) row->setEnabled(enabled);
}
bool ListEntry::editable() const { return platformData() && platformData()->editable(); }
void ListEntry::setEditable(bool editable) {
  if (auto* row = platformData()) row->setEditable(editable);
}
void* ListEntry::userData() const { return platformData() ? platformData()->userData() : nullptr; }
void ListEntry::setUserData(void* data) {
  if (auto* row = platformData()) row->setUserData(data);
}

// Equality is decided by the base handle's `equals`, not by comparing ids or texts.
bool ListEntry::operator==(const ListEntry& other) const { return equals(other); }
bool ListEntry::operator!=(const ListEntry& other) const { return !(*this == other); }

PopupEntry::PopupEntry(const std::string& id, const std::string& text, void* userData, bool enabled)
    : ListEntry(id, text, userData, enabled, false) {}
PopupEntry::PopupEntry(const PopupEntry& other) : ListEntry(other) {}
PopupEntry::~PopupEntry() = default;
bool PopupEntry::editable() const { return false; }
// The argument is ignored, so the row's editable flag stays false as set at construction.
void PopupEntry::setEditable(bool) {}
PopupEntry& PopupEntry::operator=(const PopupEntry& other) {
  ListEntry::operator=(other);
  return *this;
}
bool PopupEntry::operator==(const PopupEntry& other) const { return ListEntry::operator==(other); }
bool PopupEntry::operator!=(const PopupEntry& other) const { return ListEntry::operator!=(other); }

}  // namespace core
}  // namespace qen
