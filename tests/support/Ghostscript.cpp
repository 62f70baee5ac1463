#include "tests/support/Ghostscript.h"
#include "tests/support/Spawn.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

extern char** environ;

namespace testgs {

namespace {

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One Ghostscript process rendering pages [first, last] into `outputPattern`, its messages into
// `logPath`; its process id, or -1 when it could not start.
pid_t startRender(const std::string& gs, const RenderRequest& request, int first, int last,
                  const std::string& outputPattern, const std::string& logPath) {
  std::vector<std::string> args = {
      gs,
      "-q",
      "-dNOPAUSE",
      "-dBATCH",
      "-dSAFER",
      "-sDEVICE=bitcmyk",
      "-dGrayValues=256",
      request.overprint == Overprint::Simulate ? "-dOverprint=/simulate" : "-dOverprint=/disable",
      "-r" + std::to_string(request.resolution),
      "-dFirstPage=" + std::to_string(first),
      "-dLastPage=" + std::to_string(last),
      "-sOutputFile=" + outputPattern,
      request.path};
  return testsupport::spawnWithOutput(args, logPath);
}

}  // namespace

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
  const int width = request.widthPoints * request.resolution / 72;
  const int height = request.heightPoints * request.resolution / 72;
  const int count = std::max(1, std::min(request.processes, pageCount));
  struct Part {
    int first, last;
    pid_t pid;
    std::string pattern, log;
  };
  std::vector<Part> parts;
  for (int i = 0; i < count; ++i) {
    const int first = 1 + pageCount * i / count;
    const int last = pageCount * (i + 1) / count;
    const std::string stem = request.workFolder + "/part" + std::to_string(i);
    parts.push_back(Part{first, last, -1, stem + "-%03d.cmyk", stem + ".log"});
    parts.back().pid = startRender(gs, request, first, last, parts.back().pattern, parts.back().log);
  }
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
      std::snprintf(name, sizeof name, "-%03d.cmyk", page - part.first + 1);
      const std::string file = part.pattern.substr(0, part.pattern.size() - 10) + name;
      const std::string bytes = readFile(file);
      if (bytes.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        result.error = file + " holds " + std::to_string(bytes.size()) + " bytes, not a page of " +
                       std::to_string(width) + " x " + std::to_string(height) + " pixels";
        return result;
      }
      result.pages.push_back(Raster{width, height, std::vector<uint8_t>(bytes.begin(), bytes.end())});
    }
  }
  return result;
}

}  // namespace testgs
