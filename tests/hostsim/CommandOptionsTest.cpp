// The hostsim command's option table: the README documents exactly its options, and each step the
// user script knows is one of them.
#include "hostsim/CommandOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// The options named in the first column of the option table of the README's Commands section (the
// preflight's own options have a table of their own before it).
std::set<std::string> readmeOptions() {
  std::ifstream readme(std::string(QEN_SOURCE_DIR) + "/README.md");
  std::set<std::string> names;
  const std::regex option("`(--[a-z][a-z-]*)");
  bool commands = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.rfind("## ", 0) == 0) commands = line == "## Commands";
    if (!commands || line.rfind("| `--", 0) != 0) continue;
    const std::string first = line.substr(0, line.find(" | "));
    for (std::sregex_iterator it(first.begin(), first.end(), option), end; it != end; ++it) names.insert((*it)[1]);
    // "`--stress N [--seed S]`": an option inside another's cell.
    const size_t bracket = first.find("[--");
    if (bracket != std::string::npos) names.insert(first.substr(bracket + 1, first.find(' ', bracket) - bracket - 1));
  }
  return names;
}

TEST(CommandOptions, TheReadmeListsEveryOptionAndNoOther) {
  std::set<std::string> table;
  for (const hostsim::CommandOption& option : hostsim::commandOptions()) EXPECT_TRUE(table.insert(option.name).second);
  EXPECT_EQ(readmeOptions(), table);
}

TEST(CommandOptions, EveryStepOfTheUserScriptIsAnOption) {
  for (const char* step : {"--menu", "--open", "--notify", "--press", "--type", "--click", "--double-click",
                           "--click-at", "--with", "--advance", "--expect", "--screenshot"}) {
    EXPECT_TRUE(hostsim::UserScript::isStep(step)) << step;
    bool listed = false;
    for (const hostsim::CommandOption& option : hostsim::commandOptions())
      listed = listed || step == std::string(option.name);
    EXPECT_TRUE(listed) << step;
  }
}

TEST(CommandOptions, TheUsageShowsEachOptionWithItsValue) {
  const std::string usage = hostsim::commandUsage();
  for (const char* line : {"  --log StartupLog ", "  --strict ", "  --theme light|dark ", "  --click-at X,Y "})
    EXPECT_NE(usage.find(line), std::string::npos) << line;
}

}  // namespace
