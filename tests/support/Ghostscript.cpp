/*
 * Renders PDFs with the Ghostscript found on PATH and reads the results back as rasters. render
 * splits the page range over several gs processes run side by side and waits for every one. Only
 * then does it read each page's output: a raw CMYK file of four bytes per pixel or, for
 * separations, one TIFF per plate. readPlates finds those TIFFs beside the page's file and
 * plateInk decodes them. Each process numbers its own files from 001, so render maps page numbers
 * back per part. Failures come back as text in Render::error, never as exceptions.
 */
#include "tests/support/Ghostscript.h"
#include "tests/support/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace testgs {

namespace {

// Reads the whole file as bytes; a missing file gives an empty string, which the callers' size
// checks then report.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One Ghostscript process rendering pages [first, last] into `outputPattern`, its messages into
// `logPath`; its process id, or -1 when it could not start.
pid_t startRender(const std::string& gs, const RenderRequest& request, int first, int last,
                  const std::string& outputPattern, const std::string& logPath) {
  // -dNOPAUSE and -dBATCH make gs render without prompting and exit after the files. bitcmyk with
  // 256 gray values gives one byte per colorant, the four bytes per pixel that render checks.
  // tiffsep with no compression writes the uncompressed plates plateInk accepts.
  std::vector<std::string> args = {
      gs,
      "-q",
      "-dNOPAUSE",
      "-dBATCH",
      "-dSAFER",
      request.separations ? "-sDEVICE=tiffsep" : "-sDEVICE=bitcmyk",
      request.separations ? "-sCompression=none" : "-dGrayValues=256",
      request.overprint == Overprint::Simulate ? "-dOverprint=/simulate" : "-dOverprint=/disable",
      "-r" + std::to_string(request.resolution),
      "-dFirstPage=" + std::to_string(first),
      "-dLastPage=" + std::to_string(last),
      "-sOutputFile=" + outputPattern};
  if (request.outputIntent) args.push_back("-dUsePDFX3Profile");
  if (request.separations && !request.spotColorants.empty()) {
    std::string names;
    for (const std::string& name : request.spotColorants) names += "(" + name + ") ";
    // -c runs this PostScript before -f returns to file operands, so the separation names are set
    // before the first page is rendered.
    args.insert(args.end(), {"-c", "<< /SeparationColorNames [" + names + "] >> setpagedevice", "-f"});
  }
  args.push_back(request.path);
  args.insert(args.end(), request.morePaths.begin(), request.morePaths.end());
  return testsupport::spawnWithOutput(args, logPath);
}

// A value of the TIFF file's first directory: its count and first value, or, for several, their
// offset in the file. Little-endian files only, as Ghostscript writes them.
struct TiffEntry {
  uint32_t count = 0;
  uint32_t value = 0;
  int size = 4;  // of each value: 2 for SHORT, 4 for LONG
};

// Reads `size` bytes at `at` as a little-endian number, taking the highest byte first into the
// shift; bytes past the end read as 0, so a truncated file yields zeros instead of an out-of-range
// read. Bytes 08 00 00 00 give 8.
uint32_t little(const std::string& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | static_cast<uint8_t>(at + static_cast<size_t>(i) < bytes.size() ? bytes[at + i] : 0);
  return value;
}

// The ink of an uncompressed 8-bit gray TIFF of one plate (0 none), or "" with `error` set.
std::vector<uint8_t> plateInk(const std::string& bytes, int width, int height, std::string& error) {
  std::map<uint16_t, TiffEntry> entries;
  if (bytes.compare(0, 4, std::string("II*\0", 4)) != 0) {
    error = "not a little-endian TIFF";
    return {};
  }
  // Bytes 4 to 7 of the header give the first directory's offset; its first two bytes count its
  // 12-byte entries, each a tag, a type, a count, then the value itself or an offset to the
  // values.
  const uint32_t directory = little(bytes, 4, 4);
  const uint32_t count = little(bytes, directory, 2);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = directory + 2 + i * 12;
    const uint32_t type = little(bytes, at + 2, 2);
    TiffEntry entry;
    entry.count = little(bytes, at + 4, 4);
    // Type 3 is SHORT; any other type is read as 4 bytes. A single value sits in the entry itself,
    // while several leave an offset there.
    entry.size = type == 3 ? 2 : 4;
    entry.value = little(bytes, at + 8, entry.count == 1 ? entry.size : 4);
    entries[static_cast<uint16_t>(little(bytes, at, 2))] = entry;
  }
  const auto value = [&entries](uint16_t tag) { return entries.count(tag) ? entries[tag].value : 0; };
  // Tags 256 and 257 are width and height, 258 bits per sample, 259 compression (1 is none), 277
  // samples per pixel; a missing tag reads as 0 and so fails the check.
  if (value(256) != static_cast<uint32_t>(width) || value(257) != static_cast<uint32_t>(height) || value(258) != 8 ||
      value(259) != 1 || value(277) != 1) {
    error = "not an uncompressed 8-bit plate of " + std::to_string(width) + " x " + std::to_string(height);
    return {};
  }
  // Each strip's offset and length, inline for one strip.
  const TiffEntry offsets = entries[273], lengths = entries[279];
  std::string ink;
  // Answers a strip's i-th offset or length. Two SHORTs 8 and 300 are packed as 8 | 300 << 16, the
  // first in the low half.
  const auto element = [&bytes](const TiffEntry& entry, uint32_t i) {
    if (entry.count == 1) return entry.value;
    // Two SHORTs fit in the entry itself.
    if (entry.count * static_cast<uint32_t>(entry.size) <= 4) return i == 0 ? entry.value & 0xFFFF : entry.value >> 16;
    return little(bytes, entry.value + i * static_cast<uint32_t>(entry.size), entry.size);
  };
  for (uint32_t i = 0; i < offsets.count; ++i) {
    const uint32_t offset = element(offsets, i);
    const uint32_t length = element(lengths, i);
    // A strip running past the end stops the loop; the size check below then reports the short
    // plate.
    if (offset + static_cast<size_t>(length) > bytes.size()) break;
    ink += bytes.substr(offset, length);
  }
  // A 100 x 50 plate needs exactly 5000 bytes across all its strips.
  if (ink.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    error = "a plate's strips do not fill it";
    return {};
  }
  // BlackIsZero: 255 is no ink.
  std::vector<uint8_t> plate(ink.size());
  // A stored 255 becomes 0 (no ink), a stored 0 becomes 255 (full ink).
  for (size_t i = 0; i < ink.size(); ++i) plate[i] = static_cast<uint8_t>(255 - static_cast<uint8_t>(ink[i]));
  return plate;
}

// The plates of the page Ghostscript wrote as `file` ("…-001.tif"): `…-001(Cyan).tif` and so on.
std::string readPlates(const std::string& file, Raster& raster) {
  const std::filesystem::path path(file);
  // Plate files share the page file's stem followed by the colorant in parentheses, so the
  // composite page file, which has no parenthesis, is skipped.
  const std::string stem = path.stem().string() + "(";
  for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
    const std::string name = entry.path().filename().string();
    // Five is the length of ")" plus ".tif": for part0-001(Cyan).tif the stem part0-001( is 10
    // characters and the name 19, so the colorant is the 4 characters Cyan.
    if (name.compare(0, stem.size(), stem) != 0 || name.size() < stem.size() + 5) continue;
    const std::string colorant = name.substr(stem.size(), name.size() - stem.size() - 5);
    std::string error;
    raster.plates[colorant] = plateInk(readFile(entry.path().string()), raster.width, raster.height, error);
    // The first unreadable plate ends the search, reporting its file name; plates already read
    // stay in the raster.
    if (!error.empty()) return name + ": " + error;
  }
  return raster.plates.empty() ? file + " has no plates" : std::string();
}

}  // namespace

// Clips the box to the raster like box does; a colorant without a plate yields zeros of the
// clipped size, so lengths compare equal either way. Each plate row is `width` bytes.
std::vector<uint8_t> Raster::plateBox(const std::string& colorant, int x0, int y0, int x1, int y1) const {
  const auto found = plates.find(colorant);
  std::vector<uint8_t> bytes;
  for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, width); ++x)
      bytes.push_back(found == plates.end() ? 0 : found->second[static_cast<size_t>(y) * width + x]);
  return bytes;
}

// Tries PATH's folders in order for an executable gs; an empty entry means the current folder. An
// unset PATH finds nothing.
std::string program() {
  const char* path = std::getenv("PATH");
  std::istringstream folders(path ? path : "");
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/gs";
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::string();
}

// Clips the box to the raster and copies each row's slice at four bytes per pixel; box(-2, 0, 3,
// 1) on a 10-pixel-wide raster copies pixels 0 to 2 of row 0, 12 bytes.
std::vector<uint8_t> Raster::box(int x0, int y0, int x1, int y1) const {
  std::vector<uint8_t> bytes;
  for (int y = std::max(y0, 0); y < std::min(y1, height); ++y) {
    const auto row = cmyk.begin() + (static_cast<ptrdiff_t>(y) * width + std::max(x0, 0)) * 4;
    bytes.insert(bytes.end(), row, row + (std::min(x1, width) - std::max(x0, 0)) * 4);
  }
  return bytes;
}

Render render(const RenderRequest& request) {
  Render result;
  const std::string gs = program();
  if (gs.empty()) {
    result.error = "gs is not installed";
    return result;
  }
  const int pageCount = request.pageCount;
  // Points are 1/72 inch: 612 points at 36 dpi give 306 pixels; integer division drops any
  // remainder.
  const int width = request.widthPoints * request.resolution / 72;
  const int height = request.heightPoints * request.resolution / 72;
  // Extra files force one process, since their pages follow the first file's in one numbering;
  // otherwise the count runs from 1 up to the page count, so no process gets an empty range.
  const int count = request.morePaths.empty() ? std::max(1, std::min(request.processes, pageCount)) : 1;
  struct Part {
    int first, last;
    pid_t pid;
    std::string pattern, log;
  };
  std::vector<Part> parts;
  for (int i = 0; i < count; ++i) {
    // Splits the pages evenly: 5 pages over 2 processes give pages 1–2 and 3–5.
    const int first = 1 + pageCount * i / count;
    const int last = pageCount * (i + 1) / count;
    const std::string stem = request.workFolder + "/part" + std::to_string(i);
    parts.push_back(Part{first, last, -1, stem + (request.separations ? "-%03d.tif" : "-%03d.cmyk"), stem + ".log"});
    parts.back().pid = startRender(gs, request, first, last, parts.back().pattern, parts.back().log);
  }
  // Waits for every started process, even after one has failed, so none is left unreaped; each
  // failure adds its log to the error.
  for (Part& part : parts) {
    int status = 0;
    if (part.pid < 0) {
      result.error += "gs could not be started; ";
    } else if (waitpid(part.pid, &status, 0) != part.pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      result.error += "gs failed on pages " + std::to_string(part.first) + "-" + std::to_string(part.last) + ": " +
                      readFile(part.log) + "; ";
    }
  }
  if (!result.error.empty()) return result;
  for (const Part& part : parts) {
    for (int page = part.first; page <= part.last; ++page) {
      char name[32];
      // Each process numbers its output from 1, so page 4 in a part covering 3–5 is that part's
      // file -004 minus 2, i.e. -002.
      std::snprintf(name, sizeof name, request.separations ? "-%03d.tif" : "-%03d.cmyk", page - part.first + 1);
      // Cuts the pattern at its last hyphen to get the stem, such as work/part1, then appends the
      // numbered suffix.
      const std::string file = part.pattern.substr(0, part.pattern.rfind('-')) + name;
      if (request.separations) {
        // Plates are read into the raster just pushed, so on an error that partial page remains in
        // the result.
        result.pages.push_back(Raster{width, height, {}, {}});
        result.error = readPlates(file, result.pages.back());
        if (!result.error.empty()) return result;
        continue;
      }
      const std::string bytes = readFile(file);
      // Four bytes per pixel: a 306 x 396 page must be 484704 bytes.
      if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        result.error = file + " holds " + std::to_string(bytes.size()) + " bytes, not a page of " +
                       std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return result;
      }
      result.pages.push_back(Raster{width, height, std::vector<uint8_t>(bytes.begin(), bytes.end()), {}});
    }
  }
  return result;
}

}  // namespace testgs
