/*
 * Looks through the host's menu groups for one of the maker's shared groups by name, and makes a
 * new group under a built-in group when none is found.
 */
#include "product/pm/pmMenus.h"

#include <memory>

#include "core/host/Illustrator.h"

namespace pm {

void sharedMenuGroup(const std::string& name, qen::core::BuiltinMenuGroup builtinGroup, qen::core::MenuGroup& found) {
  qen::core::Illustrator* app = qen::core::Illustrator::instance();
  const int32_t count = app->menuGroupCount();
  for (int32_t index = 0; index < count; ++index) {
    qen::core::MenuGroup* raw = nullptr;
    app->menuGroup(index, raw);
    // Owns the wrapper the host hands out, deleting it after each look; found keeps a copy.
    const std::unique_ptr<qen::core::MenuGroup> group(raw);
    if (group && !group->isEmpty() && group->text() == name) {
      found = *group;
      return;
    }
  }
  found = qen::core::MenuGroup(builtinGroup, name, 0, false, false, false);
}

}  // namespace pm
