// The public entries of list views, popup menus, combo boxes and flyouts: small handles on shared
// data that owns the platform row. A widget the entry is added to keeps that very row, so a change
// made through any copy of the entry is the widget's at its next update.
#pragma once

#include <string>

#include "core/ui/EntryHandle.h"
#include "qen_pui/Sources/qenpuiEntryData.h"

namespace qen {
namespace core {

struct __IntListEntryData {
  explicit __IntListEntryData(pui::EntryData<void*>* platform) : platform(platform) {}
  __IntListEntryData(const __IntListEntryData&) = delete;
  __IntListEntryData& operator=(const __IntListEntryData&) = delete;
  virtual ~__IntListEntryData() { delete platform; }  // the record owns its platform row
  pui::EntryData<void*>* platform;
};
struct __IntListEntryContainer : __IntHandleContainer<__IntListEntryData> {};

class ListEntry
    : protected EntryHandle<__IntListEntryData, __IntListEntryContainer, &__IntCoreGlobals::listEntryRegistry> {
 public:
  // Empty for an empty id or while the plug-in does not run.
  ListEntry(const std::string& id, const std::string& text, void* userData, bool enabled, bool editable);
  ListEntry(const ListEntry& other);
  virtual ~ListEntry();
  virtual ListEntry& operator=(const ListEntry& other);

  virtual bool isEmpty() const;
  virtual std::string id() const;
  virtual void setID(const std::string& id);
  virtual std::string text() const;
  virtual void setText(const std::string& text);
  virtual bool enabled() const;
  virtual void setEnabled(bool enabled);
  virtual bool editable() const;
  virtual void setEditable(bool editable);
  virtual void* userData() const;
  virtual void setUserData(void* data);
  virtual bool operator==(const ListEntry& other) const;
  virtual bool operator!=(const ListEntry& other) const;

  // Framework-internal: the platform row the widgets keep, or null.
  pui::EntryData<void*>* platformData() const;
};

// The platform row of a list or popup entry, or null.
inline pui::EntryData<void*>* accessEntryData(const ListEntry& entry) { return entry.platformData(); }

// An entry of popup menus, combo boxes and flyouts: never editable.
class PopupEntry : public ListEntry {
 public:
  PopupEntry(const std::string& id, const std::string& text, void* userData, bool enabled);
  PopupEntry(const PopupEntry& other);
  ~PopupEntry() override;
  bool editable() const override;
  void setEditable(bool editable) override;
  virtual PopupEntry& operator=(const PopupEntry& other);
  virtual bool operator==(const PopupEntry& other) const;
  virtual bool operator!=(const PopupEntry& other) const;
};

}  // namespace core
}  // namespace qen
