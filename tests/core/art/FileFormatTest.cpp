/*
 * Tests the identity and emptiness rules of qen::core::FileFormat over the host suites fixture. A
 * format made from a host handle equals another exactly when the handles match, whatever their
 * names. A format without a handle is compared by its name, case-sensitively, and is empty unless
 * it has a name, registration data in addData and a non-zero first value. Copying, by assignment
 * or by construction, gives the copy its own registration data, which outlives the source.
 */
#include "core/art/FileFormat.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/core/host/HostSuitesFixture.h"

using qen::core::FileFormat;

namespace {

class FileFormatTest : public testsupport::HostSuites {
 protected:
  // Makes host handles from plain integers; these tests use them only to compare formats and to
  // read the handle back.
  static HostFileFormatHandle handle(uintptr_t value) { return reinterpret_cast<HostFileFormatHandle>(value); }
  // A value without handle, named and described as given.
  static FileFormat described(const std::string& name, bool withData, int32_t firstValue) {
    FileFormat format;
    format.data->name = name;
    format.data->firstValue = firstValue;
    if (withData) format.data->addData.reset(new FileFormat::AddData());
    return format;
  }
};

TEST_F(FileFormatTest, AHandleMakesAFormatThatEqualsOthersOfTheSameHandleWhateverTheirNames) {
  FileFormat first(handle(0x10));
  FileFormat second(handle(0x10));
  first.data->name = "One";
  second.data->name = "Two";
  EXPECT_FALSE(first.isEmpty());
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(first != FileFormat(handle(0x20)));
  // A format made from a handle differs from one without a handle even when both carry the same
  // name.
  EXPECT_TRUE(first != described("One", true, 1));  // one handle decides
  EXPECT_EQ(first.hostFileFormat(), handle(0x10));
}

TEST_F(FileFormatTest, WithoutAHandleTheNameDecidesEqualityAndTheDescriptionEmptiness) {
  struct Case {
    const char* name;
    bool withData;
    int32_t firstValue;
    bool empty;
  };
  const Case cases[] = {
      {"PDF", true, 1, false},
      {"", true, 1, true},
      {"PDF", false, 1, true},
      {"PDF", true, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(described(c.name, c.withData, c.firstValue).isEmpty(), c.empty) << c.name;
  EXPECT_TRUE(FileFormat().isEmpty());
  // Without handles only the name counts: no data with first value 0 still equals data with first
  // value 7.
  EXPECT_TRUE(described("A", false, 0) == described("A", true, 7));
  EXPECT_TRUE(described("A", false, 0) != described("a", false, 0));
  EXPECT_TRUE(FileFormat() == FileFormat());
}

TEST_F(FileFormatTest, AssignmentCopiesTheRegistrationDataIndependently) {
  std::unique_ptr<FileFormat> source(new FileFormat());
  source->data->name = "Vector";
  source->data->firstValue = 3;
  source->data->secondValue = -4;
  source->data->addData.reset(new FileFormat::AddData());
  source->data->addData->firstValue = 5;
  source->data->addData->text = "Vector drawing";
  source->data->addData->texts = {"vd", "vdx"};
  FileFormat copy;
  // The target already owns registration data before the assignment, so the assignment has to
  // replace it with a copy of the source's.
  copy.data->addData.reset(new FileFormat::AddData());
  copy = *source;
  FileFormat constructed(*source);
  // The source is destroyed before the checks, so the copies must hold their own data rather than
  // point into the source.
  source.reset();
  for (const FileFormat* format : {&copy, &constructed}) {
    ASSERT_NE(format->data->addData, nullptr);
    EXPECT_EQ(format->data->name, "Vector");
    EXPECT_EQ(format->data->secondValue, -4);
    EXPECT_EQ(format->data->addData->text, "Vector drawing");
    EXPECT_EQ(format->data->addData->texts, (std::vector<std::string>{"vd", "vdx"}));
    EXPECT_FALSE(format->isEmpty());
  }
  // Assigning a default format clears addData to null, which makes the format empty.
  copy = FileFormat();
  EXPECT_EQ(copy.data->addData, nullptr);
  EXPECT_TRUE(copy.isEmpty());
}

}  // namespace
