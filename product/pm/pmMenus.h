// The maker's menu groups, shared by all of the maker's plug-ins.
#pragma once

#include <string>

#include "core/plugin/EnumConverters.h"
#include "core/plugin/MenuGroup.h"

namespace pm {

// The first non-empty host group whose name (its header item's text) is `name`, as another of the
// maker's plug-ins may have made it; else a new group of that name under a sub-menu header in
// `builtinGroup`. `group` shares it.
void sharedMenuGroup(const std::string& name, qen::core::BuiltinMenuGroup builtinGroup, qen::core::MenuGroup& group);

}  // namespace pm
