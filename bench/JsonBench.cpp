// Parse and write throughput of the framework's JSON reader and writer beside RapidJSON and
// nlohmann-json, on the same texts: preferences files of about 2 kB, 200 kB and 20 MB of nested
// objects, arrays, strings and numbers, pretty-printed as the framework writes them (tabs, CR LF).
// Writing is pretty-printed with tabs; its rate counts the bytes written. Parsing also reports the
// heap the tree holds. Tables at the end set the three libraries' figures side by side.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "core/prefs/jsonText.h"

namespace {

struct QenJson {
  static constexpr const char* name = "qen::json";
  using Tree = qen::json::NodeHolder;
  static Tree parse(const std::string& text) { return Tree(qen::json::parse(text)); }
  static bool valid(const Tree& tree) { return tree != nullptr; }
  static std::string write(const Tree& tree) { return qen::json::toText(tree.get(), true, 0); }
};

struct RapidJson {
  static constexpr const char* name = "RapidJSON";
  using Tree = std::unique_ptr<rapidjson::Document>;
  static Tree parse(const std::string& text) {
    Tree tree(new rapidjson::Document);
    tree->Parse(text.data(), text.size());
    return tree;
  }
  static bool valid(const Tree& tree) { return !tree->HasParseError(); }
  static std::string write(const Tree& tree) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent('\t', 1);
    tree->Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
  }
};

struct NlohmannJson {
  static constexpr const char* name = "nlohmann-json";
  using Tree = nlohmann::json;
  static Tree parse(const std::string& text) { return nlohmann::json::parse(text, nullptr, false); }
  static bool valid(const Tree& tree) { return !tree.is_discarded(); }
  static std::string write(const Tree& tree) { return tree.dump(1, '\t'); }
};

// A preferences file as the product keeps it.
std::string preferencesText() {
  return "{\r\n\t\"Prefs\":\r\n\t{\r\n\t\t\"SaveCount\":42,\r\n\t\t\"__vn\":3,\r\n\t\t\"__vs\":\"2.1.0\",\r\n"
         "\t\t\"autoVCheck\":true,\r\n\t\t\"serialReport\":false,\r\n\t\t\"skipLockedHidden\":true,\r\n"
         "\t\t\"vCheckDue\":\"2024-06-11\",\r\n\t\t\"vCheckFreq\":30,\r\n\t\t\"window\":\r\n\t\t{\r\n"
         "\t\t\t\"__origin\":\r\n\t\t\t{\r\n\t\t\t\t\"__x\":120.5,\r\n\t\t\t\t\"__y\":88.25\r\n\t\t\t},\r\n"
         "\t\t\t\"__size\":\r\n\t\t\t{\r\n\t\t\t\t\"__h\":300.0,\r\n\t\t\t\t\"__w\":420.0\r\n\t\t\t}\r\n"
         "\t\t}\r\n\t}\r\n}";
}

// Nested objects and arrays of words, integers and reals, written out until the text reaches the
// size; the same seed gives the same text.
class DocumentMaker {
 public:
  // Compact text of about `size` bytes: {"Prefs": [...]}.
  std::string make(size_t size) {
    text_ = "{\"Prefs\":[";
    const size_t start = text_.size();
    while (text_.size() < size) {
      if (text_.size() > start) text_ += ',';
      value(4);
    }
    text_ += "]}";
    return text_;
  }

 private:
  int pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

  void word() {
    text_ += '"';
    for (int n = 3 + pick(12); n > 0; --n) text_ += pick(6) == 0 ? ' ' : static_cast<char>('a' + pick(26));
    text_ += '"';
  }

  void value(int depth) {
    switch (depth > 0 ? pick(5) : pick(3)) {
      case 0: word(); break;
      case 1: text_ += std::to_string(static_cast<int64_t>(random_() % 2000000000) - 1000000000); break;
      case 2: text_ += std::to_string(pick(100000)) + '.' + std::to_string(pick(1000)); break;
      case 3:
        text_ += '[';
        for (int n = 1 + pick(8); n > 0; --n) {
          value(depth - 1);
          if (n > 1) text_ += ',';
        }
        text_ += ']';
        break;
      default:
        text_ += '{';
        for (int n = 1 + pick(8); n > 0; --n) {
          text_ += "\"k" + std::to_string(n) + '"' + ':';
          value(depth - 1);
          if (n > 1) text_ += ',';
        }
        text_ += '}';
        break;
    }
  }

  std::mt19937_64 random_{20240611};
  std::string text_;
};

// A generated preferences text of about `size` bytes once pretty-printed by the framework's writer.
std::string prettyPreferences(size_t size) {
  // Pretty printing makes text of this kind about 1.8 times as long.
  const qen::json::NodeHolder tree(qen::json::parse(DocumentMaker().make(size * 10 / 18)));
  return qen::json::toText(tree.get(), true, 0);
}

void setRate(benchmark::State& state, size_t bytes) {
  state.counters["MB/s"] =
      benchmark::Counter(static_cast<double>(bytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

// Bytes of blocks of one size that this thread holds from the framework's pools.
template <size_t Size>
size_t pooledBytes() {
  return static_cast<size_t>(qen::json::BlockPool<Size>::blocksHeld()) * Size;
}

// Heap bytes in use, as the C library counts them, with the blocks the framework's JSON nodes and
// small member lists hold from its pools (freed blocks are reused, so new slabs would not show).
size_t heapInUse() {
  return mallinfo2().uordblks + pooledBytes<sizeof(qen::json::Node)>() + pooledBytes<4 * sizeof(void*)>() +
         pooledBytes<8 * sizeof(void*)>();
}

template <class Library>
void parseText(benchmark::State& state, const std::string* text) {
  const size_t before = heapInUse();
  {
    auto tree = Library::parse(*text);
    state.counters["tree MB"] = static_cast<double>(heapInUse() - before) / 1e6;
    if (!Library::valid(tree)) state.SkipWithError("the text does not parse");
  }
  for (auto _ : state) {
    auto tree = Library::parse(*text);
    benchmark::DoNotOptimize(tree);
  }
  setRate(state, text->size());
}

template <class Library>
void writeText(benchmark::State& state, const std::string* text) {
  const auto tree = Library::parse(*text);
  if (!Library::valid(tree)) state.SkipWithError("the text does not parse");
  size_t written = 0;
  for (auto _ : state) {
    std::string out = Library::write(tree);
    written = out.size();
    benchmark::DoNotOptimize(out);
  }
  setRate(state, written);
}

template <class Library>
void add(const std::string& row, bool parsing, const std::string* text) {
  benchmark::RegisterBenchmark((row + "/" + Library::name).c_str(), parsing ? parseText<Library> : writeText<Library>,
                               text);
}

// The console output, then one row per operation and document with a column per library.
class SideBySideReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Single runs, or the medians of repetitions.
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.error_occurred || (run.run_type != Run::RT_Iteration && !median)) continue;
      const std::string name = run.run_name.str();
      const size_t slash = name.rfind('/');
      auto rate = run.counters.find("MB/s");
      if (slash == std::string::npos || rate == run.counters.end()) continue;
      const std::string row = name.substr(0, slash);
      if (rates_.find(row) == rates_.end()) rows_.push_back(row);
      rates_[row][name.substr(slash + 1)] = rate->second.value;
      auto tree = run.counters.find("tree MB");
      if (tree != run.counters.end()) trees_[row][name.substr(slash + 1)] = tree->second.value;
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    table("throughput (MB/s)", rates_, false);
    table("tree (MB)", trees_, true);
  }

 private:
  using Figures = std::map<std::string, std::map<std::string, double>>;

  // One row per operation and text, a column per library, then the framework's figure over each of
  // the others' (time ratios for throughput, size ratios for trees).
  void table(const char* title, Figures& figures, bool sizes) {
    const char* libraries[] = {QenJson::name, RapidJson::name, NlohmannJson::name};
    std::printf("\n%-34s", title);
    for (const char* library : libraries) std::printf("%16s", library);
    std::printf("%14s%14s\n", "x RapidJSON", "x nlohmann");
    for (const std::string& row : rows_) {
      if (figures.find(row) == figures.end()) continue;
      std::map<std::string, double>& columns = figures[row];
      std::printf("%-34s", row.c_str());
      for (const char* library : libraries) {
        auto figure = columns.find(library);
        if (figure == columns.end())
          std::printf("%16s", "-");
        else
          std::printf("%16.2f", figure->second);
      }
      const double own = columns[QenJson::name];
      const Limits limits = limitsOf(row, sizes);
      bool met = true;
      for (size_t other = 0; other < 2; ++other) {
        const double theirs = columns[libraries[other + 1]];
        if (own > 0 && theirs > 0) {
          const double ratio = sizes ? own / theirs : theirs / own;
          std::printf("%13.2fx", ratio);
          if (limits[other] > 0 && ratio > limits[other]) met = false;
        } else {
          std::printf("%14s", "-");
        }
      }
      char goal[64] = "";
      for (size_t other = 0; other < 2; ++other) {
        if (limits[other] <= 0) continue;
        const size_t used = std::strlen(goal);
        std::snprintf(goal + used, sizeof goal - used, "%s<= %.1fx %s", used ? ", " : "", limits[other],
                      other ? "nlohmann" : "RapidJSON");
      }
      std::printf("  goal %-32s %s\n", goal, met ? "met" : "NOT MET");
    }
  }

  // The largest ratios kept from the last round, over RapidJSON and over nlohmann (0: none): parse time
  // 2.5x RapidJSON's and half nlohmann's, write time 1.5x RapidJSON's, tree memory 3x RapidJSON's.
  using Limits = std::array<double, 2>;
  static Limits limitsOf(const std::string& row, bool sizes) {
    if (sizes) return {3.0, 0};
    return row.compare(0, 5, "parse") == 0 ? Limits{2.5, 0.5} : Limits{1.5, 0};
  }

  std::vector<std::string> rows_;
  Figures rates_;
  Figures trees_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  static const std::string preferences = preferencesText();
  static const std::string small = prettyPreferences(2000);
  static const std::string medium = prettyPreferences(200000);
  static const std::string large = prettyPreferences(20000000);
  const std::pair<std::string, const std::string*> texts[] = {
      {"product prefs (" + std::to_string(preferences.size()) + " B)", &preferences},
      {"prefs (" + std::to_string(small.size() / 1000) + " kB)", &small},
      {"prefs (" + std::to_string(medium.size() / 1000) + " kB)", &medium},
      {"prefs (" + std::to_string(large.size() / 1000000) + " MB)", &large}};
  for (const auto& text : texts) {
    for (bool parsing : {true, false}) {
      const std::string row = (parsing ? "parse " : "write ") + text.first;
      add<QenJson>(row, parsing, text.second);
      add<RapidJson>(row, parsing, text.second);
      add<NlohmannJson>(row, parsing, text.second);
    }
  }
  SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
