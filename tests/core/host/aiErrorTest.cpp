/*
 * ai::Error carries a host code and a message: the default is "AI Exception " with its trailing
 * space, a copy keeps both, and it can be caught as std::exception.
 */
#include "core/host/aiError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(aiError, CarriesTheHostCodeAndTheDefaultMessage) {
  const ai::Error error(-108);
  EXPECT_EQ(error.code(), -108);
  EXPECT_STREQ(error.what(), "AI Exception ");

  const ai::Error copy(error);
  EXPECT_EQ(copy.code(), -108);
  EXPECT_STREQ(copy.what(), "AI Exception ");
}

TEST(aiError, AGivenMessageIsWhatItSays) {
  const char message[] = "no such art";
  const ai::Error error(1, message);
  // Compares pointers, so what() returns the very array passed in.
  EXPECT_EQ(error.what(), message);
}

TEST(aiError, IsCaughtAsAStandardException) {
  try {
    throw ai::Error(7);
  } catch (const std::exception& caught) {
    EXPECT_EQ(std::string(caught.what()), "AI Exception ");
  }
}

}  // namespace
