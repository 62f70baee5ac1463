// How a document file is opened: the command line's --pages and --color-model (for a PDF) and the
// size limit of a JSON file. Every opening of a run (--document, --open, the stress run) takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace hostsim {

constexpr size_t kDocumentSizeLimit = size_t{64} << 20;

struct DocumentOpenOptions {
  // A PDF's pages to open, as ranges [first, last] of page numbers (1 the first); empty: every page.
  std::vector<std::pair<int32_t, int32_t>> pages;
  // A PDF's document colour mode (1 RGB, 2 CMYK); -1: the one its colours give.
  int16_t colorModel = -1;
  // The largest JSON file read, in bytes.
  size_t sizeLimit = kDocumentSizeLimit;
};

// Parses a page list such as "1-3,7" into `pages`; "" or what is wrong with it.
std::string parsePageList(const std::string& text, std::vector<std::pair<int32_t, int32_t>>& pages);

// The pages of `ranges` that a document of `count` pages has, in order, each once (those past its
// last are not); every page when `ranges` is empty.
std::vector<int32_t> pagesOf(const std::vector<std::pair<int32_t, int32_t>>& ranges, int32_t count);

}  // namespace hostsim
