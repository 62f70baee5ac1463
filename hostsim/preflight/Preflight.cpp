#include "hostsim/preflight/Preflight.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utility>

#include "hostsim/Command.h"
#include "hostsim/DocumentOpenOptions.h"
#include "hostsim/pdf/PdfSave.h"
#include "hostsim/preflight/FileList.h"
#include "hostsim/preflight/JobRunner.h"
#include "hostsim/preflight/PluginScan.h"
#include "hostsim/preflight/PreflightReport.h"
#include "hostsim/preflight/ReportCodec.h"
#include "hostsim/preflight/ReportText.h"
#include "hostsim/preflight/WarmUp.h"

namespace hostsim {
namespace preflight {

namespace {

struct Settings {
  std::string pluginPath;
  std::vector<std::string> paths;
  size_t jobs = 0;
  double timeout = 120;
  std::string json;
  std::string pictures;
  double resolution = 100;
  // Every PDF opens as a CMYK document, as the press prints it, unless --color-model says otherwise.
  DocumentOpenOptions openOptions = [] {
    DocumentOpenOptions options;
    options.colorModel = 2;
    return options;
  }();
  bool skipLockedHidden = false;
  std::string fix;
  bool fixAll = false;
  bool verbose = false;
  bool table = false;
  bool help = false;
};

bool parseNumber(const std::string& text, double& value) {
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && !*end && value == value;
}

struct Option {
  const char* name;
  const char* value;  // null for an option without a value
  const char* help;
  std::string (*apply)(const std::string& value, Settings& settings);
};

// clang-format off
const Option kOptions[] = {
    {"--jobs", "N", "check up to N files at once, each in its own process (default: the number of cores)",
     [](const std::string& value, Settings& s) {
       double jobs = 0;
       if (!parseNumber(value, jobs) || jobs < 1 || jobs > 1024 || jobs != static_cast<size_t>(jobs))
         return "--jobs needs a number of processes from 1 to 1024, not \"" + value + "\"";
       s.jobs = static_cast<size_t>(jobs);
       return std::string();
     }},
    {"--timeout", "S", "a file whose check runs longer than S seconds is stopped and reported as not read (default 120)",
     [](const std::string& value, Settings& s) {
       if (!parseNumber(value, s.timeout) || !(s.timeout > 0) || s.timeout > 86400)
         return "--timeout needs seconds above 0 and at most 86400, not \"" + value + "\"";
       return std::string();
     }},
    {"--json", "FILE", "write the report as JSON to FILE (docs/preflight.schema.json)",
     [](const std::string& value, Settings& s) { s.json = value; return std::string(); }},
    {"--pictures", "DIR", "write a PNG of each page with a hit into DIR, each hit outlined and numbered (with --fix, each mended page of the mended file too)",
     [](const std::string& value, Settings& s) { s.pictures = value; return std::string(); }},
    {"--resolution", "DPI", "the pictures' resolution in pixels per inch (default 100)",
     [](const std::string& value, Settings& s) {
       if (!parseNumber(value, s.resolution) || s.resolution < 10 || s.resolution > 1200)
         return "--resolution needs pixels per inch from 10 to 1200, not \"" + value + "\"";
       return std::string();
     }},
    {"--fix", "DIR", "mend each file with hits into DIR/NAME.pdf (DIR outside the folders checked; NAME no file checked has): the hits' white paints that vanish on press no longer overprint",
     [](const std::string& value, Settings& s) { s.fix = value; return std::string(); }},
    {"--fix-all", nullptr, "with --fix, mend every hit, also those that knock out already",
     [](const std::string&, Settings& s) { s.fixAll = true; return std::string(); }},
    {"--color-model", "CMYK|RGB", "the colour mode each PDF opens in (default CMYK, as the press prints it)",
     [](const std::string& value, Settings& s) {
       if (value != "CMYK" && value != "RGB") return "--color-model is CMYK or RGB, not \"" + value + "\"";
       s.openOptions.colorModel = value == "CMYK" ? 2 : 1;
       return std::string();
     }},
    {"--pages", "LIST", "check only these pages of each PDF (e.g. 1-3,7)",
     [](const std::string& value, Settings& s) { return parsePageList(value, s.openOptions.pages); }},
    {"--verbose", nullptr, "give a line for every file, the clean ones too",
     [](const std::string&, Settings& s) { s.verbose = true; return std::string(); }},
    {"--table", nullptr, "end with a table of all files, their result first",
     [](const std::string&, Settings& s) { s.table = true; return std::string(); }},
    {"--skip-locked-hidden", nullptr, "have the plug-in skip locked or hidden items",
     [](const std::string&, Settings& s) { s.skipLockedHidden = true; return std::string(); }},
    {"--plugin", "FILE", "the plug-in library to load (default: the built MELQ)",
     [](const std::string& value, Settings& s) { s.pluginPath = value; return std::string(); }},
    {"--help", nullptr, "print this text",
     [](const std::string&, Settings& s) { s.help = true; return std::string(); }},
};
// clang-format on

std::string parse(const std::vector<std::string>& args, Settings& settings) {
  for (size_t i = 0; i < args.size(); ++i) {
    const Option* option = nullptr;
    for (const Option& known : kOptions)
      if (args[i] == known.name) option = &known;
    if (!option) {
      if (args[i].rfind("--", 0) == 0) return "unknown option " + args[i];
      settings.paths.push_back(args[i]);
      continue;
    }
    std::string value;
    if (option->value) {
      if (i + 1 >= args.size()) return args[i] + " needs a value";
      value = args[++i];
    }
    const std::string wrong = option->apply(value, settings);
    if (!wrong.empty()) return wrong;
  }
  if (settings.help) return std::string();
  if (settings.paths.empty()) return "--preflight needs a file or folder";
  return std::string();
}

ChildHook& childHook() {
  static ChildHook hook;
  return hook;
}

// Writes `bytes` to the job's report descriptor, as much as it takes.
void writeBytes(int fd, const std::string& bytes) {
  for (size_t written = 0; written < bytes.size();) {
    const ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;
    written += static_cast<size_t>(count);
  }
}

// A check's report to the runner, in the form ReportCodec gives it, on the job's report descriptor.
void writeReport(int fd, const FileReport& report) { writeBytes(fd, encodeReport(report)); }

// The heap a worker grows at once, on its first check, in huge pages: address space, the memory
// taken only as it is used.
constexpr size_t kWorkerHeap = size_t(64) << 20;

// The check of one file in a worker process: its report on `reportFd`.
int checkInChild(const PluginScanSettings& settings, int reportFd) {
  static const bool grown = growHeapInHugePages(kWorkerHeap);
  static_cast<void>(grown);
  PluginScanSettings check = settings;
  if (childHook()) childHook()(check);
  check.abandon = [reportFd](const FileReport& report) { writeReport(reportFd, report); };
  check.notify = [reportFd](const CheckNotice& notice) { writeBytes(reportFd, encodeNotice(notice)); };
  writeReport(reportFd, scanWithPlugin(check));
  return 0;
}

// How much of each of a child's streams the runner keeps, as the messages give it.
std::string outputLimitText() { return std::to_string(JobRunner::kOutputLimit >> 20) + " MiB"; }

// The last line of a text that has one.
std::string lastLine(const std::string& text) {
  const size_t end = text.find_last_not_of("\n");
  if (end == std::string::npos) return std::string();
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// The report of a child process from `bytes`, what it wrote past its notices: the one it wrote, else
// why there is none; `finished` whether the check ran to its end.
FileReport reportOf(const std::string& file, const JobResult& result, const std::string& bytes, bool& finished) {
  FileReport report;
  std::string why = result.failure;
  finished = false;
  if (why.empty()) {
    std::string fault;
    if (decodeReport(bytes, report, fault)) {
      finished = true;
      report.file = file;
      report.seconds = result.seconds;
      return report;
    }
    why = result.reportCut ? "its report ran past " + outputLimitText()
          : bytes.empty()  ? "it ended with status " + std::to_string(result.status) + " and no report"
                           : "its report could not be read: " + fault;
  }
  report.file = file;
  report.outcome = FileOutcome::NotRead;
  report.message = "the check failed: " + why;
  const std::string last = lastLine(result.err);
  if (!last.empty()) report.message += " (" + last + ")";
  report.seconds = result.seconds;
  return report;
}

// The report of a check that has ended, and what it left settled: the temporary file of a save its
// killed worker left is removed, then a check that did not run to its end reports the mend whose
// file took the name of `fixFile` (the target is that temporary file, by device and inode; the
// temporary file is removed first, so that no rename the worker began can follow), and each picture
// the check told of that its report does not list is removed.
FileReport settledReport(const std::string& file, const std::string& fixFile, const JobResult& result) {
  if (!fixFile.empty() && result.worker > 0) ::unlink(pdfSaveTemporary(fixFile, result.worker).c_str());
  std::vector<CheckNotice> notices;
  const std::string bytes = takeNotices(result.report, notices);
  bool finished = false;
  FileReport report = reportOf(file, result, bytes, finished);
  struct stat target {};
  for (const CheckNotice& notice : notices) {
    if (finished || !notice.mend || fixFile.empty() || ::lstat(fixFile.c_str(), &target) != 0 ||
        target.st_dev != notice.device || target.st_ino != notice.inode)
      continue;
    report.mend = notice.mend;
    report.mend->pictures.clear();
  }
  std::set<std::string> listed(report.pictures.begin(), report.pictures.end());
  if (report.mend) listed.insert(report.mend->pictures.begin(), report.mend->pictures.end());
  for (const CheckNotice& notice : notices)
    if (!notice.picture.empty() && !listed.count(notice.picture)) ::unlink(notice.picture.c_str());
  return report;
}

// The file --fix writes the mend of the file named `name` to.
std::string mendedFile(const std::string& folder, const std::string& name) { return folder + "/" + name + ".pdf"; }

// A name for each file's pictures and mended file: its file name without the extension, made unique
// with "-2", "-3", and with --fix (`fix`, the folder) never the name of a file listed, by device and
// inode, so that no mend is written over a file given or found.
std::vector<std::string> outputNames(const std::vector<ListedFile>& files, const std::string& fix) {
  std::set<std::pair<dev_t, ino_t>> listed;
  for (const ListedFile& file : files) {
    struct stat info {};
    if (::stat(file.path.c_str(), &info) == 0) listed.insert({info.st_dev, info.st_ino});
  }
  const auto isListed = [&](const std::string& name) {
    struct stat info {};
    return !fix.empty() && ::stat(mendedFile(fix, name).c_str(), &info) == 0 &&
           listed.count({info.st_dev, info.st_ino}) > 0;
  };
  std::vector<std::string> names;
  std::set<std::string> taken;
  for (const ListedFile& file : files) {
    // The name without its extension (".pdf" alone leaves none).
    std::string stem = std::filesystem::path(file.path).filename().string();
    stem = stem.substr(0, stem.rfind('.'));
    if (stem.empty()) stem = "file";
    std::string name = stem;
    for (int n = 2; isListed(name) || !taken.insert(name).second; ++n) name = stem + "-" + std::to_string(n);
    names.push_back(name);
  }
  return names;
}

// Prints each file's lines once every file before it is printed, and the progress line on a terminal.
class OrderedPrinter {
 public:
  OrderedPrinter(std::vector<std::optional<FileReport>>& reports, std::ostream& out, std::ostream& err, bool terminal,
                 bool verbose)
      : reports_(reports), out_(out), err_(err), terminal_(terminal), verbose_(verbose) {}

  void finished(size_t index, FileReport report) {
    hits_ += report.hits.size() + report.hitsNotListed;
    ++done_;
    reports_[index] = std::move(report);
    clearProgress();
    for (; next_ < reports_.size() && reports_[next_]; ++next_) out_ << fileText(*reports_[next_], verbose_);
    noteLoss();
    if (terminal_ && done_ < reports_.size()) {
      err_ << "\r" << progressText(done_, reports_.size(), hits_) << std::flush;
      shown_ = true;
    }
  }
  // After a stop: the lines of each file whose check ended that are not printed yet, in order.
  void rest() {
    clearProgress();
    for (; next_ < reports_.size(); ++next_)
      if (reports_[next_]) out_ << fileText(*reports_[next_], verbose_);
    noteLoss();
  }
  void clearProgress() {
    if (!shown_) return;
    err_ << "\r\033[K" << std::flush;
    shown_ = false;
  }
  // Why what was written to the output did not all reach it; "" while it did.
  const std::string& lost() {
    noteLoss();
    return lost_;
  }

 private:
  std::vector<std::optional<FileReport>>& reports_;
  std::ostream& out_;
  std::ostream& err_;
  bool terminal_;
  bool verbose_;
  size_t next_ = 0;
  size_t done_ = 0;
  size_t hits_ = 0;
  bool shown_ = false;
  std::string lost_;

  // The cause of the output's first failure, taken as soon as it shows.
  void noteLoss() {
    out_.flush();
    if (!out_ && lost_.empty()) lost_ = std::strerror(errno ? errno : EIO);
  }
};

// Each line a child wrote to its standard output (what a library printed) and error output, naming
// its file, and a line for each of them that ran past the runner's limit.
std::string childErrorText(const std::string& file, const JobResult& result) {
  std::string out;
  const struct {
    const std::string& text;
    bool cut;
    const char* name;
  } streams[] = {{result.out, result.outCut, "output"}, {result.err, result.errCut, "error output"}};
  for (const auto& stream : streams) {
    std::istringstream lines(stream.text);
    for (std::string line; std::getline(lines, line);) out += "hostsim: " + shownName(file) + ": " + line + "\n";
    if (stream.cut)
      out += "hostsim: " + shownName(file) + ": its " + stream.name + " ran past " + outputLimitText() +
             "; the rest is not shown\n";
  }
  return out;
}

// Why the report cannot be written to the file --json names; "" when it can. The file is made
// (empty) when it does not exist.
std::string jsonFileProblem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return "--json: cannot write " + shownName(path) + ": " + std::strerror(errno);
  ::close(fd);
  return std::string();
}

// Why no file can be written into the folder `option` names; "" when one can. The folder is made
// when it does not exist.
std::string folderProblem(const std::string& option, const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::string wrong = option + ": cannot write into " + shownName(folder) + ": ";
  if (error) return wrong + error.message();
  std::string probe = folder + "/.preflight-XXXXXX";
  const int fd = ::mkstemp(&probe[0]);
  if (fd < 0) return wrong + std::strerror(errno);
  ::close(fd);
  ::unlink(probe.c_str());
  return std::string();
}

// Why --fix cannot write into `fix`, a folder whose files are checked or one inside it (by device and
// inode): the mended files would be taken for originals on the next run. "" when it is outside them.
std::string fixFolderProblem(const std::string& fix, const std::vector<std::string>& paths) {
  std::map<std::pair<dev_t, ino_t>, std::string> checked;
  for (const std::string& path : paths) {
    struct stat info {};
    if (!path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
      checked.emplace(std::make_pair(info.st_dev, info.st_ino), path);
  }
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(std::filesystem::absolute(fix, error), error);
  for (std::filesystem::path at = folder; !error && !at.empty(); at = at.parent_path()) {
    struct stat info {};
    const auto found = ::stat(at.c_str(), &info) == 0 ? checked.find({info.st_dev, info.st_ino}) : checked.end();
    if (found != checked.end())
      return "--fix: " + shownName(fix) + (at == folder ? " is" : " is inside") + " the folder " +
             shownName(found->second) + ", whose files are checked: mend into a folder outside it";
    if (at == at.parent_path()) break;
  }
  return std::string();
}

// The folder the checks' hosts make their application data in (in memory where the system can),
// removed with what it holds when the run ends: also what a check stopped at its time-out, or one
// that crashed, left there. "" when it cannot be made.
class ChecksFolder {
 public:
  ChecksFolder() {
    std::error_code error;
    std::string base = appDataFolder();
    if (base.empty()) base = std::filesystem::temp_directory_path(error).string();
    std::string pattern = base + "/hostsim-preflight-XXXXXX";
    if (!error && ::mkdtemp(&pattern[0])) path_ = pattern;
  }
  ~ChecksFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
  }
  ChecksFolder(const ChecksFolder&) = delete;
  ChecksFolder& operator=(const ChecksFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void setChildHook(ChildHook hook) { childHook() = std::move(hook); }

std::string preflightUsage() {
  std::string usage =
      "usage: hostsim --preflight [options] FILE|FOLDER...\n"
      "  checks each file (and each PDF in a folder, recursively) for white paths and text set to overprint\n"
      "  with the plug-in; exit status 0: nothing found, 1: something found, 2: a file not read or not\n"
      "  checked, a mend not written, a bad command line, or a report that could not be written\n";
  for (const Option& option : kOptions) {
    std::string head = std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : "");
    head.resize(std::max<size_t>(head.size() + 2, 26), ' ');
    std::vector<std::string> words = {head};
    std::istringstream help(option.help);
    for (std::string word; help >> word;) words.push_back(word);
    words[0].pop_back();
    usage += wrapped(words, " ", 26);
  }
  return usage;
}

namespace {

int runChecks(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
              std::ostream& err, StopSignals& stop) {
  const auto started = std::chrono::steady_clock::now();
  openStandardStreams();
  Settings settings;
  settings.pluginPath = defaults.pluginPath;
  const std::string wrong = parse(args, settings);
  if (settings.help) {
    out << preflightUsage();
    return 0;
  }
  if (!wrong.empty()) {
    err << "hostsim: " << wrong << "\n" << preflightUsage();
    return kNotAllChecked;
  }
  if (settings.jobs == 0) settings.jobs = std::max(1u, std::thread::hardware_concurrency());
  // The outputs are known to be writable before any file is checked.
  std::string problem;
  if (!settings.json.empty()) problem = jsonFileProblem(settings.json);
  if (problem.empty() && !settings.pictures.empty()) problem = folderProblem("--pictures", settings.pictures);
  if (problem.empty() && !settings.fix.empty()) problem = fixFolderProblem(settings.fix, settings.paths);
  if (problem.empty() && !settings.fix.empty()) problem = folderProblem("--fix", settings.fix);
  if (!problem.empty()) {
    err << "hostsim: " << problem << "\n";
    return kNotAllChecked;
  }

  std::vector<std::string> notes;
  const std::vector<ListedFile> files = listFiles(settings.paths, notes);
  for (const std::string& note : notes) err << "hostsim: " << shownName(note) << "\n";
  if (files.empty()) {
    err << "hostsim: no file to check\n";
    return kNotAllChecked;
  }
  const std::vector<std::string> names = outputNames(files, settings.fix);
  std::vector<std::optional<FileReport>> reports(files.size());
  OrderedPrinter printer(reports, out, err, defaults.terminal, settings.verbose);

  const ChecksFolder checksFolder;
  // A file that cannot be read is reported without a process of its own.
  std::vector<PluginScanSettings> checks;
  std::vector<size_t> fileOfJob;
  for (size_t i = 0; i < files.size(); ++i) {
    if (!files[i].problem.empty()) {
      FileReport report;
      report.file = files[i].path;
      report.outcome = files[i].skipped ? FileOutcome::Skipped : FileOutcome::NotRead;
      report.message = files[i].problem;
      printer.finished(i, std::move(report));
      continue;
    }
    PluginScanSettings check;
    check.pluginPath = settings.pluginPath;
    check.file = files[i].path;
    check.openOptions = settings.openOptions;
    check.skipLockedHidden = settings.skipLockedHidden;
    check.picturesFolder = settings.pictures;
    check.pictureName = names[i];
    check.pictureResolution = settings.resolution;
    check.fixFile = settings.fix.empty() ? std::string() : mendedFile(settings.fix, names[i]);
    check.fixAll = settings.fixAll;
    check.temporaryFolder = checksFolder.path();
    checks.push_back(std::move(check));
    fileOfJob.push_back(i);
  }
  if (!checks.empty()) {
    const std::string cold = warmUpChecks(settings.pluginPath);
    if (!cold.empty()) err << "hostsim: " << cold << "\n";
  }
  JobRunner runner(settings.jobs, settings.timeout);
  runner.run(
      checks.size(), [&checks](size_t job, int reportFd) { return checkInChild(checks[job], reportFd); },
      [&](size_t job, JobResult& result) {
        const size_t index = fileOfJob[job];
        if ((!result.out.empty() || !result.err.empty()) && result.failure.empty()) {
          printer.clearProgress();
          err << childErrorText(files[index].path, result) << std::flush;
        }
        printer.finished(index, settledReport(files[index].path, checks[job].fixFile, result));
      },
      &stop);
  if (stop.caught()) {
    printer.rest();
    return kNotAllChecked;
  }
  printer.clearProgress();

  std::vector<FileReport> all;
  for (std::optional<FileReport>& report : reports) all.push_back(std::move(*report));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  if (settings.table) out << "\n" << tableText(all);
  out << "\n" << summaryText(all, seconds);
  int status = exitStatusOf(all);
  if (!printer.lost().empty()) {
    err << "hostsim: the report could not be written to the standard output: " << printer.lost() << "\n";
    status = kNotAllChecked;
  }
  if (!settings.json.empty()) {
    std::ofstream json(settings.json);
    json << reportJsonText(all, seconds, status) << "\n";
    if (!json) {
      err << "hostsim: --json: cannot write " << shownName(settings.json) << "\n";
      status = kNotAllChecked;
    }
  }
  return status;
}

}  // namespace

int runPreflight(const std::vector<std::string>& args, const CommandDefaults& defaults, std::ostream& out,
                 std::ostream& err) {
  // A run stopped by a signal removes what it made for itself (its folder, a save's temporary file)
  // and ends by that signal, the lines printed before as they are. Its pipe takes no standard
  // stream's number.
  openStandardStreams();
  StopSignals stop;
  const int status = runChecks(args, defaults, out, err, stop);
  out.flush();
  err.flush();
  std::fflush(nullptr);
  stop.raiseCaught();
  return status;
}

}  // namespace preflight
}  // namespace hostsim
