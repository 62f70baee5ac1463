// A fixed sample of real PDF files (sample.txt, from the corpus beside the repository) opened in the
// in-memory host, one case per file: each opens, with a page for every art, or is refused with a
// cause that names the file, as the corpus's expectations (corpus-expected.tsv, which
// scripts/pdf-corpus --scan --update writes) record it: opened with its pages and objects (and the
// first place it was read only in part), or refused with its cause. Under the sanitizers a crash, a leak or any report
// fails the program. Without the corpus every case says where it looked and is skipped.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/DocumentFile.h"
#include "hostsim/Host.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"

namespace {

// QEN_PDF_CORPUS names the corpus folder; by default it is shared/corpus/pdf beside the repository.
std::filesystem::path corpusFolder() {
  if (const char* folder = std::getenv("QEN_PDF_CORPUS"); folder && *folder) return folder;
  return std::filesystem::path(QEN_SOURCE_DIR).parent_path() / "shared" / "corpus" / "pdf";
}

// The sample's paths, relative to the corpus folder, in the order listed.
std::vector<std::string> samplePaths() {
  std::vector<std::string> paths;
  std::ifstream list(QEN_SOURCE_DIR "/tests/hostsim/pdf/corpus/sample.txt");
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') paths.push_back(line);
  return paths;
}

// A file's recorded outcome: "opened" with its pages and objects (its cause the first place it was
// read only in part, as the host's warning gives it), or "refused" with its cause (the file named
// FILE).
struct Expected {
  std::string verdict;
  std::string pages;
  std::string objects;
  std::string cause;
};

// The expectations by file name under the corpus folder.
std::map<std::string, Expected> expectations() {
  std::map<std::string, Expected> records;
  std::ifstream file(QEN_SOURCE_DIR "/tests/hostsim/pdf/corpus/corpus-expected.tsv");
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream text(line);
    for (std::string field; std::getline(text, field, '\t');) fields.push_back(field);
    fields.resize(6);
    records[fields[0]] = Expected{fields[1], fields[2], fields[3], fields[5]};
  }
  return records;
}

// The cause as the corpus run records it: its first line, with tabs as blanks, no trailing blanks,
// and the file named FILE.
std::string recordedCause(std::string error, const std::string& path) {
  error = error.substr(0, error.find('\n'));
  for (char& c : error)
    if (c == '\t') c = ' ';
  while (!error.empty() && std::isspace(static_cast<unsigned char>(error.back()))) error.pop_back();
  for (size_t at; (at = error.find(path)) != std::string::npos;) error.replace(at, path.size(), "FILE");
  return error;
}

bool finite(const HostRealRect& box) {
  return std::isfinite(box.left) && std::isfinite(box.top) && std::isfinite(box.right) && std::isfinite(box.bottom);
}

class PdfCorpusSample : public ::testing::TestWithParam<std::string> {};

TEST(PdfCorpusSampleList, HoldsAHundredFiles) { EXPECT_EQ(samplePaths().size(), 100u); }

TEST_P(PdfCorpusSample, OpensOrIsRefusedWithACauseNamingTheFile) {
  const std::filesystem::path folder = corpusFolder();
  if (!std::filesystem::is_directory(folder))
    GTEST_SKIP() << "no PDF corpus at " << folder.string() << " (QEN_PDF_CORPUS names another folder)";
  const std::string path = (folder / GetParam()).string();
  ASSERT_TRUE(std::filesystem::is_regular_file(path)) << "the corpus lacks a file of the sample: " << path;

  static const std::map<std::string, Expected> recorded = expectations();
  const auto found = recorded.find(GetParam());
  ASSERT_NE(found, recorded.end()) << "no expectation for " << GetParam()
                                   << " (scripts/pdf-corpus --scan --update records them)";
  const Expected& expected = found->second;

  hostsim::Host host;
  std::string error;
  const hostsim::HostDocument* document = hostsim::openDocumentFile(host, path, &error);
  if (!document) {
    EXPECT_NE(error.find(path), std::string::npos) << "the cause does not name the file: " << error;
    EXPECT_GT(error.size(), path.size() + 2) << "no cause beside the file's name: " << error;
    EXPECT_EQ("refused: " + recordedCause(error, path), expected.verdict + ": " + expected.cause);
    return;
  }
  EXPECT_TRUE(error.empty()) << error;
  const int32_t pages = static_cast<int32_t>(document->artboards.size());
  EXPECT_EQ(
      "opened: " + std::to_string(pages) + " pages, " + std::to_string(document->artwork.allArt().size()) + " objects",
      expected.verdict + ": " + expected.pages + " pages, " + expected.objects + " objects");
  EXPECT_EQ(document->readInPart.empty()
                ? std::string()
                : recordedCause(path + ": read in part: " + document->readInPart.front(), path),
            expected.cause);
  ASSERT_GE(pages, 1);
  for (const hostsim::HostArt* art : document->artwork.allArt()) {
    EXPECT_TRUE(art->page >= 1 && art->page <= pages)
        << "\"" << art->name << "\" on page " << art->page << " of " << pages;
    EXPECT_TRUE(finite(art->pageBounds)) << "\"" << art->name << "\" has bounds that are not finite";
  }
}

// A case's name: its position in the sample and the file's name, letters and digits only.
std::string caseName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = std::to_string(info.index) + "_";
  const std::string file = std::filesystem::path(info.param).stem().string();
  for (char c : file) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Corpus, PdfCorpusSample, ::testing::ValuesIn(samplePaths()), caseName);

}  // namespace
