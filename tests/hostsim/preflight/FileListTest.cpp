// The files a preflight checks: files as named, folders searched for PDF files recursively.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/preflight/FileList.h"
#include "tests/support/TestOutput.h"

namespace {

namespace fs = std::filesystem;
using hostsim::preflight::ListedFile;
using hostsim::preflight::listFiles;

void touch(const std::string& path) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path) << "%PDF-1.4\n";
}

std::vector<std::string> pathsOf(const std::vector<ListedFile>& files) {
  std::vector<std::string> paths;
  for (const ListedFile& file : files) paths.push_back(file.path + (file.problem.empty() ? "" : " !"));
  return paths;
}

TEST(PreflightFileList, FoldersGiveTheirPdfFilesRecursivelyInPathOrderBesideTheFilesNamed) {
  const std::string root = testsupport::scratchFolder("preflight-files");
  ASSERT_FALSE(root.empty());
  for (const char* file : {"b.pdf", "a/z.PDF", "a/deeper/y.pdf", "notes.txt", "a/doc.json", "c/readme.md"})
    touch(root + "/" + file);
  fs::create_directories(root + "/empty");
  // A link back up is not followed into a loop.
  fs::create_directory_symlink(root, root + "/a/loop");

  std::vector<std::string> notes;
  const std::vector<ListedFile> files =
      listFiles({root + "/notes.txt", root, root + "/missing.pdf", root + "/empty", root + "/c"}, notes);
  EXPECT_EQ(pathsOf(files), (std::vector<std::string>{root + "/notes.txt", root + "/a/deeper/y.pdf", root + "/a/z.PDF",
                                                      root + "/b.pdf", root + "/missing.pdf !"}));
  EXPECT_NE(files.back().problem.find("No such file or directory"), std::string::npos) << files.back().problem;
  EXPECT_EQ(notes, (std::vector<std::string>{"the folder " + root + "/empty holds no PDF file",
                                             "the folder " + root + "/c holds no PDF file"}));
  fs::remove_all(root);
}

// A file named again, by another spelling of its path, through a folder or a link, is listed once,
// where it was first named.
TEST(PreflightFileList, AFileNamedTwiceIsListedOnce) {
  const std::string root = testsupport::scratchFolder("preflight-twice");
  ASSERT_FALSE(root.empty());
  touch(root + "/in/x.pdf");
  touch(root + "/in/y.pdf");
  fs::create_symlink("x.pdf", root + "/in/z.pdf");
  std::vector<std::string> notes;
  const std::vector<ListedFile> files = listFiles(
      {root + "/in/y.pdf", root + "/in/./x.pdf", root + "/in", root + "/in/z.pdf", root + "//in/x.pdf"}, notes);
  EXPECT_EQ(pathsOf(files), (std::vector<std::string>{root + "/in/y.pdf", root + "/in/./x.pdf"}));
  fs::remove_all(root);
}

}  // namespace
