// Checks the column view and list view handle tests share: the ids of a view's entry list, and
// handles of one view released in every order.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/ui/Widget.h"

namespace testsupport {

// The listed ids in list order ("null" for an empty element).
template <class View>
std::vector<std::string> listedIds(const View& view) {
  std::vector<std::string> ids;
  if (const auto* listed = view.entries())
    for (const auto& each : *listed) ids.push_back(each ? each->id() : "null");
  return ids;
}

// Three handles of one view made by `make` (the first, its clone and `secondHandle(first)`) and a
// listed entry's handle are released in each order; between the releases every live handle pushes
// the entry `more(step)`, selects, updates and reads the selected entry, the first clears its
// entries and `touch` changes the held entry.
template <class View, class Make, class SecondHandle, class More, class Touch>
void releaseHandlesInEveryOrder(Make make, SecondHandle secondHandle, More more, Touch touch) {
  std::vector<int> order{0, 1, 2, 3};
  do {
    std::unique_ptr<View> first = make();
    std::vector<std::unique_ptr<qen::core::Widget>> held;
    held.emplace_back(first->clone());
    held.emplace_back(secondHandle(*first));
    auto listed = std::make_unique<decltype(first->entryWithID("b"))>(first->entryWithID("b"));
    for (int step : order) {
      switch (step) {
        case 0: first.reset(); break;
        case 1: held[0].reset(); break;
        case 2: held[1].reset(); break;
        default: listed.reset(); break;
      }
      for (auto& each : held)
        if (auto* view = dynamic_cast<View*>(each.get())) {
          view->pushEntry(more(step));
          view->selectIndex(0);
          view->update();
          std::unique_ptr<typename decltype(first->entryWithID(""))::element_type> selected(view->selectedEntry());
        }
      if (first) first->clearEntries();
      if (listed && *listed) touch(**listed);
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace testsupport
