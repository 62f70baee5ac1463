// The public flyout: the entries of a host panel's flyout menu, each able to carry a checked state.
// It shows nothing by itself; attached to a panel (Panel::setFlyout) its entries become the host
// menu's items, its callbacks run when the user chooses one, and the host menu keeps the checked
// states. Detached, the flyout keeps the checked states itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopupMenu.h"

namespace qen {
namespace core {

class Flyout;
class Panel;
class __IntPanelWindow;

// The flyout's record beside its entry list.
struct __IntFlyoutData : __IntPopupData {
  __IntFlyoutData();
  // Detaches from the panel first.
  ~__IntFlyoutData() override;

  // Attaches `flyout` to the panel whose record holds `holder`: the panel's own flyout handle, the
  // host menu, the callback and the checked states.
  static void attach(const Flyout& flyout, const Panel& panel, __IntPanelWindow& holder);
  // The platform panel lets go of the flyout's menu, the panel of its handle, and the flyout of
  // the panel.
  static void detach(Flyout& flyout);
  void detach();

  // A handle of the panel the flyout is attached to, or null: it keeps the panel's record.
  std::unique_ptr<Panel> attachedPanel;
  // Checked states by entry id, while not attached.
  std::map<std::string, bool> checkedStates;
};

class Flyout {
 public:
  // A new flyout with the entries, attached to no panel.
  Flyout();
  explicit Flyout(const std::vector<PopupEntry>& entries);
  Flyout(const Flyout& other);
  virtual ~Flyout();

  virtual Flyout& operator=(const Flyout& other);
  virtual int32_t selectedIndex() const;
  virtual std::string selectedID() const;
  virtual std::string selectedText() const;
  // A new handle of the selected entry (caller owns), or null.
  virtual PopupEntry* selectedEntry() const;
  virtual bool selectedUserData(void*& data) const;
  virtual PopupEntries* entries() const;
  virtual void setEntries(const std::vector<PopupEntry>& entries);
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<PopupEntry> entryWithID(const std::string& id) const;
  virtual bool pushEntry(const PopupEntry& entry);
  virtual bool popEntry(PopupEntry& out);
  virtual bool insertEntry(const std::string& afterId, const PopupEntry& entry);
  virtual bool removeEntry(const std::string& id, PopupEntry& out);
  virtual void clearEntries();
  // The attached panel, or null.
  virtual Panel* panel() const;
  virtual void valueChanged();
  virtual Callback* valueChangedCallback() const;
  // Also the attached panel's flyout callback.
  virtual void setValueChangedCallback(const Callback& callback);
  // Kept only by an attached panel: null and no effect otherwise.
  virtual Callback* panelCallback() const;
  virtual void setPanelCallback(const Callback& callback);
  virtual bool entryChecked(const std::string& id) const;
  virtual bool entryChecked(int32_t index) const;
  virtual bool setEntryChecked(const std::string& id, bool checked);
  virtual bool setEntryChecked(int32_t index, bool checked);
  // Rebuilds the attached panel's host menu from the entries, keeping the checked states.
  virtual void updatePanelMenu();

  // Framework-internal: the shared container, and a handle that counts no reference.
  __IntWidgetContainer* container() const { return menu_.container; }
  void forgetContainer() { menu_.container = nullptr; }

 private:
  __IntFlyoutData* record() const;
  // The attached panel's platform panel, or null.
  pui::Panel* attachedPlatform() const;

  // The popup menu behind the flyout, as a popup menu handle.
  PopupMenu menu_;
};

}  // namespace core
}  // namespace qen
