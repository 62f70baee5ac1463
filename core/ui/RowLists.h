// Framework-internal: what the public column view and list view share. Both keep their entries as
// a list of entry handles in the widget data's kind link and give the platform view rows made from
// it (`Self::rowsOf`, owned by the view when `Self::kViewOwnsRows`); the list keeps its order
// while rows are moved by dragging, until `update` gives the view the list's rows again.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/Widget.h"

namespace qen {
namespace core {

template <class Self, class Platform, class Entry>
class RowListWidget : public WidgetHandle<Self, Platform> {
 public:
  using Entries = std::vector<std::shared_ptr<Entry>>;

  // A copy of the platform view without its rows, with a new list of entries like the listed ones.
  Widget* duplicate() const override;
  // Gives the platform view the listed entries' rows again in list order, then selects the row
  // that was selected.
  void update() override;

  virtual void clearSelection();
  // Whether a listed entry has the id.
  virtual bool hasEntry(const std::string& id) const;
  virtual std::shared_ptr<Entry> entryWithID(const std::string& id) const;
  virtual void setEntries(const std::vector<Entry>& entries);
  // False for an empty entry or an id listed.
  virtual bool pushEntry(const Entry& entry);
  virtual bool popEntry(Entry& out);
  virtual bool insertEntry(const std::string& afterId, const Entry& entry);
  virtual bool removeEntry(const std::string& id, Entry& out);
  // The view drops its rows, then the list empties.
  virtual void clearEntries();

  static Entries* listOf(const __IntWidgetData& data) { return static_cast<Entries*>(data.kindLink); }

 protected:
  RowListWidget() = default;
  RowListWidget(const RowListWidget& other) = default;
  RowListWidget& operator=(const RowListWidget& other) = default;

  // The entry list while the platform widget is the view, else null.
  Entries* list() const;
  // The creating constructors' last step: a new list and the entries.
  void startList(const std::vector<Entry>& entries);
  // A new handle of the first listed entry with the id (caller owns), or null.
  Entry* listedCopy(const std::string& id) const;

 private:
  std::shared_ptr<Entry>* firstListed(const std::string& id) const;
};

}  // namespace core
}  // namespace qen
