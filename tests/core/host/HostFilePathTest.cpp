/*
 * Tests HostFilePath against the simulated file path suite. Paths are built from a zero-filled
 * file spec or from a host string, then asked for their full path, file name, flag and emptiness.
 * The HostSuites fixture counts live handles, calls per entry and invalid calls. With those counts
 * the tests check that every handle is given back. They also check how each failing entry shows
 * up: as a thrown ai::Error with the host's code, or as a silently empty holder.
 */
#include "core/host/HostFilePath.h"

#include <cstring>

#include "core/host/aiError.h"
#include "hostsim/suites/FilePathSuite.h"
#include "hostsim/suites/UnicodeStringSuite.h"
#include "platform/host/SuiteList.h"
#include "tests/core/host/HostSuitesFixture.h"

namespace {

using hostsim::FilePathState;
using qen::aip::HostFilePath;

constexpr const char* kPaths = kHostSuiteName<AIFilePathSuite>;
constexpr HostErr kRefused = hostFourCC("FAIL");

// Zero-fills the spec and copies at most the buffer size minus one, so the last byte stays NUL and
// a longer path is cut short.
HostFileSpec specOf(const std::string& path) {
  HostFileSpec spec;
  std::memset(&spec, 0, sizeof spec);
  std::strncpy(spec.bytes, path.c_str(), sizeof spec.bytes - 1);
  return spec;
}

class HostFilePaths : public testsupport::HostSuites {};

TEST_F(HostFilePaths, APathAnswersItsFullPathAndFileName) {
  {
    const HostFilePath fromSpec = HostFilePath::fromFileSpec(specOf("/plugins/MELQ Test.aip"));
    EXPECT_FALSE(fromSpec.isEmpty());
    EXPECT_EQ(qen::aip::hostStringToUtf8(fromSpec.fullPath(0)), "/plugins/MELQ Test.aip");
    EXPECT_EQ(qen::aip::hostStringToUtf8(fromSpec.fileName(0)), "MELQ Test.aip");

    const HostFilePath fromText = HostFilePath::fromHostString(qen::aip::utf8ToHostString("C:\\a\\b.txt"), 1, 0);
    EXPECT_EQ(qen::aip::hostStringToUtf8(fromText.fileName(0)), "b.txt");
  }
  // These counts are checked after the block closes, so they include the holders' destructors:
  // every path and every host string made for the answers was given back.
  EXPECT_EQ(state<FilePathState>().liveCount(), 0u);
  EXPECT_EQ(state<hostsim::UnicodeStringState>().liveCount(), 0u);
  EXPECT_EQ(state<FilePathState>().invalidCalls, 0);
}

TEST_F(HostFilePaths, EmptyPaths) {
  HostFilePath path;
  EXPECT_TRUE(path.isEmpty());
  // makeEmpty on a holder without a handle makes one, which is why handle() is non-null
  // afterwards.
  path.makeEmpty();
  EXPECT_NE(path.handle(), nullptr);
  EXPECT_TRUE(path.isEmpty());
  ASSERT_TRUE(hostsim::setFilePathText(host, path.handle(), "/tmp/x"));
  EXPECT_FALSE(path.isEmpty());
  path.makeEmpty();  // the same path, emptied
  EXPECT_TRUE(path.isEmpty());
  // Only one path is live: the second makeEmpty reused the existing handle instead of making
  // another.
  EXPECT_EQ(state<FilePathState>().liveCount(), 1u);
}

TEST_F(HostFilePaths, PathFlagPassesTheHostsAnswerOn) {
  EXPECT_EQ(HostFilePath::fromFileSpec(specOf(QEN_SOURCE_DIR "/CMakeLists.txt")).pathFlag(), 1);
  EXPECT_EQ(HostFilePath::fromFileSpec(specOf(QEN_SOURCE_DIR "/no such file")).pathFlag(), 0);
}

TEST_F(HostFilePaths, HostFailuresThrowWhereMarked) {
  HostFilePath path = HostFilePath::fromFileSpec(specOf("/a/b"));
  // Entries 15, 17 and 20 are the ones reached by fromHostString, fileName and fullPath. Each
  // failure must surface as ai::Error with the host's code, and clearFailures resets the host
  // before the next entry.
  for (int entry : {15, 17, 20}) {
    SCOPED_TRACE(entry);
    host.failEntry(kPaths, entry, kRefused);
    try {
      if (entry == 15) HostFilePath::fromHostString(qen::aip::utf8ToHostString("/x"), 1, 0);
      if (entry == 17) path.fileName(0);
      if (entry == 20) path.fullPath(0);
      ADD_FAILURE() << "no exception";
    } catch (const ai::Error& error) {
      EXPECT_EQ(error.code(), kRefused);
    }
    host.clearFailures();
  }
  // No error check: the holder simply stays empty.
  host.failEntry(kPaths, 16, kRefused);
  // Entry 16 is reached by fromFileSpec; its failure leaves a null handle instead of throwing.
  EXPECT_EQ(HostFilePath::fromFileSpec(specOf("/a")).handle(), nullptr);
}

TEST_F(HostFilePaths, AFailedReleaseNeverLeavesTheDestructor) {
  auto path = std::make_unique<HostFilePath>(HostFilePath::fromFileSpec(specOf("/a")));
  host.failEntry(kPaths, 1, kRefused);
  EXPECT_NO_THROW(path.reset());
  // The release was attempted exactly once even though it failed.
  EXPECT_EQ(state<FilePathState>().count(1), 1);
}

TEST_F(HostFilePaths, WithoutTheSuiteAPathIsEmpty) {
  // With version 8 of the suite refused, fromFileSpec yields a null handle and fullPath gives
  // empty text instead of throwing.
  host.refuseSuite(kPaths, 8);
  const HostFilePath path = HostFilePath::fromFileSpec(specOf("/a"));
  EXPECT_EQ(path.handle(), nullptr);
  EXPECT_TRUE(path.isEmpty());
  EXPECT_EQ(qen::aip::hostStringToUtf8(path.fullPath(0)), "");
}

}  // namespace
