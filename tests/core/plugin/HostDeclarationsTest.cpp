// The framework's mapping tables against what the host declares: every name and pair the framework
// maps is one the host defines, and every host art type and attribute bit has the framework's code.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/art/Art.h"
#include "core/plugin/BuiltinMenuGroupList.h"
#include "core/plugin/EnumConverters.h"
#include "core/plugin/MessageTypeList.h"
#include "core/plugin/NotifierTypeList.h"
#include "platform/host/HostArt.h"
#include "platform/host/HostMenuGroups.h"
#include "platform/host/HostMessagePairs.h"
#include "platform/host/HostNotifierNames.h"

namespace {

using Pair = std::pair<std::string, std::string>;

// A framework table row: the numeric code and the host name it maps to.
struct Coded {
  int32_t code;
  std::string name;
};

// Expanding QEN_NOTIFIER_TYPES with FRAMEWORK_ROW yields one {code, name} initializer per row; the
// macro stays defined for the menu-group table and is removed after it.
const std::vector<Coded> kFrameworkNotifiers = {
#define FRAMEWORK_ROW(code, name) {code, name},
    QEN_NOTIFIER_TYPES(FRAMEWORK_ROW)};
const std::vector<Coded> kFrameworkMenuGroups = {QEN_BUILTIN_MENU_GROUPS(FRAMEWORK_ROW)};
#undef FRAMEWORK_ROW

// Gathers every notifier name the host declares: plain names as listed, plus each command name
// twice, once with kHostCommandNotifierBefore and once with kHostCommandNotifierAfter in front.
// Because the result is a set, a name declared twice counts once.
std::set<std::string> hostNotifiers() {
  std::set<std::string> names = {
#define HOST_NOTIFIER(name) name,
      QEN_HOST_NOTIFIERS(HOST_NOTIFIER)
#undef HOST_NOTIFIER
  };
  const std::vector<std::string> commands = {
#define HOST_COMMAND(command) command,
      QEN_HOST_COMMAND_NOTIFIERS(HOST_COMMAND)
#undef HOST_COMMAND
  };
  for (const std::string& command : commands) {
    names.insert(kHostCommandNotifierBefore + command);
    names.insert(kHostCommandNotifierAfter + command);
  }
  return names;
}

TEST(HostDeclarations, EveryNotifierTheFrameworkMapsIsOneTheHostSends) {
  const std::set<std::string> host = hostNotifiers();
  // A set count is 0 or 1, so 1u means the framework's name is among the host's; the code is
  // printed with any failure.
  for (const Coded& row : kFrameworkNotifiers) EXPECT_EQ(host.count(row.name), 1u) << row.code << " " << row.name;
  // The one host notifier the framework leaves out.
  EXPECT_EQ(host.size(), kFrameworkNotifiers.size() + 1);
  // The size check only shows that there is one more name, and this line pins down which one it
  // is.
  EXPECT_EQ(host.count("AI Command Notifier: Before Alt/Option Drag Copy"), 1u);
}

TEST(HostDeclarations, TheBuiltinMenuGroupsAreTheHostsInItsOrder) {
  const std::vector<std::string> host = {
#define HOST_GROUP(name) name,
      QEN_HOST_MENU_GROUPS(HOST_GROUP)
#undef HOST_GROUP
  };
  // Sizes are asserted first so the indexed loop cannot read past either vector, and order
  // matters: row i must match host row i.
  ASSERT_EQ(kFrameworkMenuGroups.size(), host.size());
  for (size_t i = 0; i < host.size(); ++i) {
    EXPECT_EQ(kFrameworkMenuGroups[i].name, host[i]) << kFrameworkMenuGroups[i].code;
    // The converter must agree with the table: the name built from each code must be the host's
    // name at the same position.
    EXPECT_EQ(qen::core::builtinMenuGroupName(qen::core::BuiltinMenuGroup(kFrameworkMenuGroups[i].code)), host[i]);
  }
}

TEST(HostDeclarations, TheMessageTypesAreTheHostsPairsEachInOneFamily) {
  const std::vector<Pair> host = {
#define HOST_PAIR(caller, selector) {caller, selector},
      QEN_HOST_MESSAGE_PAIRS(HOST_PAIR)
#undef HOST_PAIR
  };
  const HostMessageFamily families[] = {
#define HOST_FAMILY(family, first, last) family,
      QEN_HOST_MESSAGE_FAMILIES(HOST_FAMILY)
#undef HOST_FAMILY
  };
  const std::vector<std::pair<int32_t, Pair>> framework = {
#define FRAMEWORK_PAIR(code, caller, selector) {code, {caller, selector}},
      QEN_MESSAGE_TYPES(FRAMEWORK_PAIR)
#undef FRAMEWORK_PAIR
  };
  // Pairs are compared position by position, so the framework's list must follow the host's order.
  ASSERT_EQ(framework.size(), host.size());
  for (size_t i = 0; i < host.size(); ++i) {
    const int32_t code = framework[i].first;
    EXPECT_EQ(framework[i].second, host[i]) << code;
    size_t holding = 0;
    // holding counts how many host families claim the code; the next check requires exactly one.
    for (const HostMessageFamily& family : families) holding += family.contains(code) ? 1 : 0;
    // 81 sits between the file format family's steps of 10.
    EXPECT_EQ(holding, code == 81 ? 0u : 1u) << code;
  }
}

TEST(HostDeclarations, EveryHostArtTypeAndAttributeBitHasTheFrameworksCode) {
  // artTypeFromHost must not answer 0 for any of these host art types.
  for (const HostArtType type :
       {kHostGroupArt, kHostPathArt, kHostCompoundPathArt, kHostPlacedArt, kHostRasterArt, kHostPluginGroupArt,
        kHostMeshArt, kHostTextFrameArt, kHostSymbolArt, kHostForeignArt, kHostLegacyTextArt})
    EXPECT_NE(qen::core::artTypeFromHost(type), 0) << type;
  // The union of every host attribute bit listed here; artAttributesToHost applied to 0xFFF, the
  // twelve low framework bits, must give exactly this union.
  const int32_t hostBits = kHostArtSelected | kHostArtLocked | kHostArtHidden | kHostArtFullySelected |
                           kHostArtAttribute10 | kHostArtAttribute20 | kHostArtAttribute200 | kHostArtAttribute400 |
                           kHostArtAttribute800 | kHostArtClipMask | kHostArtAttribute10000 | kHostArtAttribute40000;
  EXPECT_EQ(qen::core::artAttributesToHost(0xFFF), hostBits);
  const std::pair<int32_t, int32_t> named[] = {{qen::core::SelectedArtAttr, kHostArtSelected},
                                               {qen::core::FullySelectedArtAttr, kHostArtFullySelected},
                                               {qen::core::LockedArtAttr, kHostArtLocked},
                                               {qen::core::HiddenArtAttr, kHostArtHidden}};
  // The four named framework attributes must each map to their single matching host bit.
  for (const auto& bit : named) EXPECT_EQ(qen::core::artAttributesToHost(bit.first), bit.second) << bit.first;
}

}  // namespace
