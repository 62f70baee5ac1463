// The README's commands and pictures: each `scripts/run` command of the README runs as the script
// runs it, and the picture the README shows after a command is what that command draws, within a
// small tolerance for font rendering. The pictures drawn are left in test-output/readme/, ready to
// be copied over docs/ when a change of the UI is meant.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/hostsim/CommandRun.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;

const std::string kSource = QEN_SOURCE_DIR;

// A channel may differ this much (antialiased glyph edges), and this share of the pixels more.
constexpr int kChannelTolerance = 48;
constexpr double kDifferingShare = 0.001;

std::vector<std::string> linesOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The command starting at lines[i], its continued lines ("\" at the end) joined; i moves to its last line.
std::string joinedCommand(const std::vector<std::string>& lines, size_t& i) {
  std::string command = lines[i];
  while (!command.empty() && command.back() == '\\' && i + 1 < lines.size()) {
    command.pop_back();
    command += lines[++i];
  }
  return command;
}

// A shell line's words: blanks separate them, double or single quotes group them and go.
std::vector<std::string> shellWords(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (const char c : line) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inWord = true;
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// A README command: the arguments after `scripts/run` (or `scripts/preflight`), the pictures shown
// after it before the next command (`![caption](docs/NAME.png)`; none, or for scripts/run only the first
// counts, with its caption),
// and for the preflight the output shown after it (the next indented block, without its indent).
struct Road {
  std::string line;
  std::vector<std::string> args;
  std::string caption;
  std::vector<std::string> pictures;
  bool preflight = false;
  std::string output;
};

// The indented block after lines[i] (blank lines inside it kept), without its indent.
std::string nextIndentedBlock(const std::vector<std::string>& lines, size_t i) {
  size_t at = i + 1;
  while (at < lines.size() && lines[at].rfind("    ", 0) != 0) ++at;
  std::string block;
  for (; at < lines.size() && (lines[at].empty() || lines[at].rfind("    ", 0) == 0); ++at)
    block += (lines[at].empty() ? std::string() : lines[at].substr(4)) + "\n";
  while (block.size() >= 2 && block.compare(block.size() - 2, 2, "\n\n") == 0) block.pop_back();
  return block;
}

std::vector<Road> readmeRoads() {
  const std::vector<std::string> lines = linesOf(kSource + "/README.md");
  const std::regex command("^    scripts/(run|preflight)( .*)?$");
  const std::regex image("!\\[([^\\]]+)\\]\\((docs/[^)]+\\.png)\\)");
  std::vector<Road> roads;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::smatch match;
    if (std::regex_match(lines[i], match, command)) {
      Road road;
      road.preflight = match[1] == "preflight";
      road.line = joinedCommand(lines, i);
      road.args = shellWords(road.line);
      road.args.erase(road.args.begin());
      if (road.preflight) road.output = nextIndentedBlock(lines, i);
      roads.push_back(road);
    } else if (!roads.empty() && std::regex_search(lines[i], match, image)) {
      if (roads.back().pictures.empty()) roads.back().caption = match[1];
      roads.back().pictures.push_back(match[2]);
    }
  }
  return roads;
}

// What scripts/run runs for `road`, with the test's plug-in, screenshot and application-data folders:
// the script's hostsim line with its variables replaced, the README's arguments for "$@", and the
// README's relative paths made paths of the source tree.
std::vector<std::string> scriptCommand(const Road& road, const std::string& screenshots, const std::string& appData) {
  const std::vector<std::string> lines = linesOf(kSource + "/scripts/run");
  std::vector<std::string> script;
  for (size_t i = 0; i < lines.size() && script.empty(); ++i)
    if (lines[i].rfind("\"$build/hostsim\"", 0) == 0) script = shellWords(joinedCommand(lines, i));
  if (script.empty()) return script;
  std::vector<std::string> args;
  for (size_t i = 1; i < script.size(); ++i) {
    if (script[i] != "$@") {
      std::string word = script[i];
      replaceAll(word, "$screenshots", screenshots);
      replaceAll(word, "$build", fs::path(QEN_PLUGIN_FILE).parent_path().string());
      replaceAll(word, "$root", kSource);
      args.push_back(word);
      continue;
    }
    for (size_t j = 0; j < road.args.size(); ++j) {
      const std::string& option = road.args[j];
      args.push_back(option);
      if (j + 1 == road.args.size()) break;
      if (option == "--appdata") {
        args.push_back(appData);
        ++j;
      } else if ((option == "--document" || option == "--open" || option == "--web") &&
                 fs::path(road.args[j + 1]).is_relative()) {
        args.push_back(kSource + "/" + road.args[j + 1]);
        ++j;
      }
    }
  }
  return args;
}

// The screenshot of the first window shown whose title or texts hold `caption`, read from the
// printout: "window … shown", its texts, then "screenshot PATH". "" when there is none.
std::string screenshotShowing(const std::string& printout, const std::string& caption) {
  const std::string window = "host: window \"", screenshot = "host: screenshot ";
  for (size_t from = printout.find(window); from != std::string::npos;) {
    const size_t shot = printout.find(screenshot, from);
    if (shot == std::string::npos) break;
    const size_t next = printout.find(window, from + 1);
    if (next < shot) {
      from = next;
      continue;
    }
    if (printout.substr(from, shot - from).find(caption) != std::string::npos) {
      const size_t path = shot + screenshot.size();
      return printout.substr(path, printout.find('\n', path) - path);
    }
    from = next;
  }
  return std::string();
}

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

Surface loadPng(const std::string& path) {
  return Surface(cairo_image_surface_create_from_png(path.c_str()), &cairo_surface_destroy);
}

// "" when the pictures match within the tolerance; otherwise how they differ.
std::string pictureDifference(const std::string& expected, const std::string& drawn) {
  const Surface want = loadPng(expected), got = loadPng(drawn);
  if (cairo_surface_status(want.get()) != CAIRO_STATUS_SUCCESS) return "cannot read " + expected;
  if (cairo_surface_status(got.get()) != CAIRO_STATUS_SUCCESS) return "cannot read " + drawn;
  const int width = cairo_image_surface_get_width(want.get()), height = cairo_image_surface_get_height(want.get());
  if (width != cairo_image_surface_get_width(got.get()) || height != cairo_image_surface_get_height(got.get()))
    return "the size is " + std::to_string(cairo_image_surface_get_width(got.get())) + " x " +
           std::to_string(cairo_image_surface_get_height(got.get())) + ", not " + std::to_string(width) + " x " +
           std::to_string(height);
  // Alpha counts only when both pictures have it (an RGB24 surface leaves its top byte undefined).
  const bool alpha = cairo_image_surface_get_format(want.get()) == CAIRO_FORMAT_ARGB32 &&
                     cairo_image_surface_get_format(got.get()) == CAIRO_FORMAT_ARGB32;
  cairo_surface_flush(want.get());
  cairo_surface_flush(got.get());
  size_t differing = 0;
  for (int y = 0; y < height; ++y) {
    const auto* a = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(want.get()) +
                                                      y * cairo_image_surface_get_stride(want.get()));
    const auto* b = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(got.get()) +
                                                      y * cairo_image_surface_get_stride(got.get()));
    for (int x = 0; x < width; ++x) {
      for (int shift = 0; shift < (alpha ? 32 : 24); shift += 8) {
        if (std::abs(static_cast<int>((a[x] >> shift) & 0xFF) - static_cast<int>((b[x] >> shift) & 0xFF)) >
            kChannelTolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
  if (static_cast<double>(differing) <= kDifferingShare * static_cast<double>(pixels)) return std::string();
  return std::to_string(differing) + " of " + std::to_string(pixels) + " pixels differ";
}

TEST(Readme, EachCommandRunsAndDrawsThePictureShownAfterIt) {
  const std::vector<Road> roads = readmeRoads();
  size_t pictures = 0;
  for (size_t i = 0; i < roads.size(); ++i) {
    const Road& road = roads[i];
    if (road.preflight) continue;
    SCOPED_TRACE(road.line);
    const std::string screenshots = testsupport::testOutputFolder("readme/command-" + std::to_string(i + 1));
    fs::remove_all(screenshots);
    const std::string appData = testsupport::scratchFolder("readme-appdata");
    const std::vector<std::string> args = scriptCommand(road, screenshots, appData);
    ASSERT_FALSE(args.empty()) << "scripts/run runs no \"$build/hostsim\" line";
    const hostsimtest::Outcome outcome = hostsimtest::run(args);
    fs::remove_all(appData);
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
    // An ordinary run writes nothing to the debugger output.
    EXPECT_EQ(outcome.out.find("debugger output:"), std::string::npos) << outcome.out;
    if (road.pictures.empty()) continue;
    ++pictures;
    const std::string& picture = road.pictures.front();
    const std::string drawn = screenshotShowing(outcome.out, road.caption);
    ASSERT_FALSE(drawn.empty()) << "no window shows \"" << road.caption << "\"\n" << outcome.out;
    const std::string fresh = testsupport::testOutputFolder("readme") + "/" + fs::path(picture).filename().string();
    fs::copy_file(drawn, fresh, fs::copy_options::overwrite_existing);
    EXPECT_EQ(pictureDifference(kSource + "/" + picture, fresh), "")
        << picture << " is not what the command draws now: " << fresh
        << " is; copy it over the picture when the change is meant";
  }
  EXPECT_GE(pictures, 1u) << "the README shows no picture after a scripts/run command";
}

// The README's `scripts/preflight` commands run as the script runs them (with the README's paths in the
// source tree and its pictures' folder in the build tree): they print what the README shows after them
// (times aside) and draw the pictures it shows.
TEST(Readme, EachPreflightCommandPrintsWhatItShowsAndDrawsItsPicture) {
  size_t commands = 0;
  for (const Road& road : readmeRoads()) {
    if (!road.preflight) continue;
    SCOPED_TRACE(road.line);
    ++commands;
    const std::string pictures = testsupport::testOutputFolder("readme/preflight");
    fs::remove_all(pictures);
    std::vector<std::string> args = {"--preflight"};
    // The mended files and the pictures go to the test's folders, printed as the README names its own.
    const std::string mended = testsupport::testOutputFolder("readme/mended");
    // A mend over an earlier run's says so: each run starts from an empty folder, as the README's.
    fs::remove_all(mended);
    fs::create_directories(mended);
    std::string readmeMended;
    std::string readmePictures;
    for (size_t j = 0; j < road.args.size(); ++j) {
      if (road.args[j] == "--pictures" && j + 1 < road.args.size()) {
        args.insert(args.end(), {"--pictures", pictures});
        readmePictures = road.args[++j];
      } else if (road.args[j] == "--fix" && j + 1 < road.args.size()) {
        readmeMended = road.args[++j];
        args.insert(args.end(), {"--fix", mended});
      } else {
        args.push_back(road.args[j]);
      }
    }
    hostsim::CommandDefaults defaults;
    defaults.pluginPath = QEN_PLUGIN_FILE;
    std::ostringstream out, err;
    // The README's paths are the source tree's, as the script is run from there.
    const fs::path before = fs::current_path();
    fs::current_path(kSource);
    const int status = hostsim::runCommand(args, defaults, out, err);
    fs::current_path(before);
    EXPECT_EQ(status, 1) << out.str() << err.str();
    // The folders as the README names them.
    std::string printed = out.str();
    const auto renamed = [&printed](const std::string& folder, const std::string& named) {
      for (size_t at = printed.find(folder); !named.empty() && at != std::string::npos;
           at = printed.find(folder, at + named.size()))
        printed.replace(at, folder.size(), named);
    };
    renamed(mended, readmeMended);
    renamed(pictures, readmePictures);
    // Times vary, and a wider one widens its table column; a longer path wraps a line elsewhere: all
    // are left out of the comparison.
    const auto timesAside = [](const std::string& text) {
      static const std::regex times("[0-9]+\\.[0-9][0-9] s");
      static const std::regex wraps("\n +");
      static const std::regex spaces(" +");
      return std::regex_replace(std::regex_replace(std::regex_replace(text, times, "T s"), wraps, " "), spaces, " ");
    };
    EXPECT_EQ(timesAside(printed), timesAside(road.output));
    ASSERT_FALSE(road.pictures.empty()) << "the README shows no picture after the command";
    for (const std::string& picture : road.pictures) {
      const std::string drawn = pictures + "/" + fs::path(picture).filename().string();
      EXPECT_EQ(pictureDifference(kSource + "/" + picture, drawn), "")
          << picture << " is not what the command draws now: " << drawn
          << " is; copy it over the picture when the change is meant";
    }
  }
  EXPECT_GE(commands, 1u) << "the README shows no scripts/preflight command";
}

TEST(Readme, EveryPictureUnderDocsIsShownAfterACommand) {
  std::set<std::string> shown;
  for (const Road& road : readmeRoads()) shown.insert(road.pictures.begin(), road.pictures.end());
  for (const fs::directory_entry& entry : fs::directory_iterator(kSource + "/docs")) {
    if (entry.path().extension() != ".png") continue;
    EXPECT_EQ(shown.count("docs/" + entry.path().filename().string()), 1u)
        << entry.path() << " is not shown after a command of the README, so nothing keeps it true";
  }
}

}  // namespace
