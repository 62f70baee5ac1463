#include "hostsim/pdfsave/PdfSaveModule.h"

// qpdf's shared pointers are the standard ones.
#define POINTERHOLDER_TRANSITION 4

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFFormFieldObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/DocumentOverprint.h"
#include "hostsim/pdf/PdfContentTokens.h"
#include "hostsim/pdf/PdfOrigin.h"
#include "hostsim/suites/ArtModel.h"
#include "hostsim/suites/DocumentSuites.h"

namespace hostsim {

namespace {

// What cannot be saved; caught where the save refuses.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An art to bracket: its operator and its overprints (fill 1, stroke 2) now and in the file.
struct ArtChange {
  const HostArt* art = nullptr;
  uint32_t op = 0;
  int now = 0;
  int before = 0;
};

// What changes in one use of a content stream: its art, and the forms it draws that were copied.
struct UseEdits {
  std::vector<ArtChange> arts;
  std::vector<std::pair<uint32_t, QPDFObjectHandle>> copiedForms;  // by the Do operator
  std::string named;  // the first art changed through it, for a refusal to name
};

// Bytes [from, to) replaced by `text`; insertions at one place keep the order they were added in.
struct ByteEdit {
  size_t from = 0;
  size_t to = 0;
  std::string text;
};

std::string applied(const std::string& bytes, std::vector<ByteEdit> edits) {
  std::stable_sort(edits.begin(), edits.end(), [](const ByteEdit& a, const ByteEdit& b) { return a.from < b.from; });
  std::string out;
  out.reserve(bytes.size() + edits.size() * 16);
  size_t at = 0;
  for (const ByteEdit& edit : edits) {
    out.append(bytes, at, edit.from - at);
    out += edit.text;
    at = std::max(at, edit.to);
  }
  out.append(bytes, at, std::string::npos);
  return out;
}

std::string decoded(QPDFObjectHandle stream) {
  const std::shared_ptr<Buffer> data = stream.getStreamData(qpdf_dl_all);
  return std::string(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()) + "\n";
}

// A name `prefix`N the dictionary does not hold yet, without its slash.
std::string freeName(QPDFObjectHandle dictionary, const std::string& prefix) {
  for (int n = 1;; ++n) {
    const std::string name = prefix + std::to_string(n);
    if (!dictionary.hasKey("/" + name)) return name;
  }
}

// A dictionary of its own for `resources` (a copy of it, or a new one) and of its sub-dictionary.
QPDFObjectHandle ownDictionary(QPDFObjectHandle dictionary) {
  return dictionary.isDictionary() ? dictionary.shallowCopy() : QPDFObjectHandle::newDictionary();
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

class Saver {
 public:
  Saver(QPDF& pdf, const PdfOrigin& origin) : pdf_(pdf), origin_(origin) {}

  void add(const ArtChange& change) {
    UseEdits& edits = edits_[change.art->sourceUse];
    if (edits.named.empty()) edits.named = "\"" + change.art->name + "\"";
    edits.arts.push_back(change);
  }

  // Writes every use with edits into the file's objects, the forms drawn first.
  void apply(PdfSaveResult& result) {
    while (!edits_.empty()) {
      const auto next = edits_.begin();
      const uint32_t use = next->first;
      UseEdits edits = std::move(next->second);
      edits_.erase(next);
      write(use, edits, result);
    }
  }

 private:
  const PdfContentUse& useAt(uint32_t use) const {
    if (use == 0 || use > origin_.uses.size()) throw Refusal("a content stream the import did not record");
    return origin_.uses[use - 1];
  }
  QPDFObjectHandle page(const PdfContentUse& use) {
    const std::vector<QPDFObjectHandle>& pages = pdf_.getAllPages();
    if (use.page < 1 || static_cast<size_t>(use.page) > pages.size())
      throw Refusal("page " + std::to_string(use.page) + " is not in the file");
    return pages[static_cast<size_t>(use.page - 1)];
  }
  QPDFObjectHandle form(const PdfContentUse& use) {
    QPDFObjectHandle object = pdf_.getObject(use.formObject, use.formGeneration);
    if (!object.isStream())
      throw Refusal("the form " + std::to_string(use.formObject) + " " + std::to_string(use.formGeneration) +
                    " R is no longer a stream");
    return object;
  }
  // The resources the use's content was drawn with: a form's own, else those of what drew it.
  QPDFObjectHandle resourcesOf(uint32_t index) {
    const PdfContentUse& use = useAt(index);
    if (use.formObject == 0) return QPDFPageObjectHelper(page(use)).getAttribute("/Resources", false);
    QPDFObjectHandle own = form(use).getDict().getKey("/Resources");
    return own.isDictionary() ? own : resourcesOf(use.parent);
  }

  // The ExtGState that sets both overprints (fill 1, stroke 2), one object for the whole file.
  QPDFObjectHandle extGState(int overprints) {
    QPDFObjectHandle& state = states_[overprints];
    if (!state.isInitialized()) {
      state = pdf_.makeIndirectObject(QPDFObjectHandle::parse(std::string("<< /Type /ExtGState /op ") +
                                                              (overprints & 1 ? "true" : "false") + " /OP " +
                                                              (overprints & 2 ? "true" : "false") + " >>"));
    }
    return state;
  }

  void write(uint32_t index, const UseEdits& edits, PdfSaveResult& result) {
    const PdfContentUse& use = useAt(index);
    const bool isForm = use.formObject != 0;
    QPDFObjectHandle source = isForm ? form(use) : page(use);
    std::string bytes;
    if (isForm) {
      bytes = decoded(source);
    } else {
      QPDFObjectHandle contents = source.getKey("/Contents");
      if (contents.isArray()) {
        for (int i = 0; i < contents.getArrayNItems(); ++i)
          if (contents.getArrayItem(i).isStream()) bytes += decoded(contents.getArrayItem(i));
      } else if (contents.isStream()) {
        bytes = decoded(contents);
      }
    }
    const PdfContentTokens tokens = tokenizeContent(bytes);
    // The bytes the import read, and so the operators it named with their operands.
    if (tokens.digest != use.digest)
      throw Refusal(edits.named + ": its content stream does not read as it did when the file was opened");
    const std::vector<PdfContentOperator>& ops = tokens.operators;
    QPDFObjectHandle resources = ownDictionary(resourcesOf(index));
    QPDFObjectHandle states = ownDictionary(resources.getKey("/ExtGState"));
    std::map<int, std::string> stateNames;
    const auto stateNamed = [&](int overprints) {
      std::string& name = stateNames[overprints];
      if (name.empty()) {
        name = freeName(states, "GS");
        states.replaceKey("/" + name, extGState(overprints));
      }
      return name;
    };
    std::vector<ByteEdit> byteEdits;
    for (const ArtChange& change : edits.arts) {
      const bool text = change.art->type == kHostTextFrameArt;
      const uint8_t wanted = text ? kPdfTextShow : kPdfPathPaint | kPdfShadingPaint;
      if (change.op >= ops.size() || !(ops[change.op].classes & wanted))
        throw Refusal("\"" + change.art->name + "\": the file no longer paints it where the import found it");
      // Nothing may stand between a path's construction and its painting.
      size_t first = change.op;
      while (!text && first > 0 && (ops[first - 1].classes & kPdfPathConstruction)) --first;
      byteEdits.push_back(
          ByteEdit{ops[first].operandsStart, ops[first].operandsStart, "\n/" + stateNamed(change.now) + " gs\n"});
      byteEdits.push_back(
          ByteEdit{ops[change.op].end, ops[change.op].end, "\n/" + stateNamed(change.before) + " gs\n"});
      ++result.changedArt;
    }
    QPDFObjectHandle forms;
    for (const auto& copied : edits.copiedForms) {
      if (copied.first >= ops.size() || !(ops[copied.first].classes & kPdfXObject))
        throw Refusal("a form is no longer drawn where the import found it");
      if (!forms.isInitialized()) forms = ownDictionary(resources.getKey("/XObject"));
      const std::string name = freeName(forms, "Fm");
      forms.replaceKey("/" + name, copied.second);
      const PdfContentOperator& drawing = ops[copied.first];
      byteEdits.push_back(ByteEdit{drawing.operandsStart, drawing.start, "\n/" + name + " "});
    }
    if (forms.isInitialized()) resources.replaceKey("/XObject", forms);
    if (!stateNames.empty()) resources.replaceKey("/ExtGState", states);
    const std::string changed = applied(bytes, byteEdits);
    QPDFObjectHandle stream = pdf_.newStream(changed);
    ++result.changedStreams;
    if (!isForm) {
      source.replaceKey("/Contents", stream);
      source.replaceKey("/Resources", resources);
      return;
    }
    // A copy of the form for this drawing alone.
    QPDFObjectHandle dictionary = source.getDict();
    for (const std::string& key : dictionary.getKeys())
      if (key != "/Length" && key != "/Filter" && key != "/DecodeParms")
        stream.getDict().replaceKey(key, dictionary.getKey(key));
    stream.getDict().replaceKey("/Resources", resources);
    ++result.copiedForms;
    UseEdits& drawing = edits_[use.parent];
    if (drawing.named.empty()) drawing.named = edits.named;
    drawing.copiedForms.emplace_back(use.doOperator, stream);
  }

  QPDF& pdf_;
  const PdfOrigin& origin_;
  std::map<uint32_t, UseEdits, std::greater<uint32_t>> edits_;  // the forms drawn before what draws them
  std::map<int, QPDFObjectHandle> states_;
};

// The temporary file of a save, removed unless it was renamed.
class Temporary {
 public:
  explicit Temporary(std::string path) : path_(std::move(path)) {}
  ~Temporary() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  const std::string& path() const { return path_; }
  void renamed() { path_.clear(); }

 private:
  std::string path_;
};

// Closes the stream when it goes.
struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

[[noreturn]] void cannot(const std::string& what) { throw Refusal(what + ": " + std::strerror(errno)); }

// Writes the file to a temporary file beside `path`, syncs it and, when `check` keeps it, renames it
// to `path`, then syncs the folder: `path` is the old file or the whole new one, never a part. The
// temporary file is made as any new file is, the process's file mode mask applied by the system.
void writeFile(QPDF& pdf, const std::string& path, const PdfSaveCheck& check) {
  Temporary temporary(pdfSaveTemporary(path, ::getpid()));
  int fd = ::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // One there already was left by an earlier process of this number, which has ended.
  if (fd < 0 && errno == EEXIST && ::unlink(temporary.path().c_str()) == 0)
    fd = ::open(temporary.path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const std::string failed = "cannot write " + path;
  if (fd < 0) cannot(failed);
  std::unique_ptr<FILE, FileCloser> file(::fdopen(fd, "wb"));
  if (!file) {
    const int why = errno;
    ::close(fd);
    errno = why;
    cannot(failed);
  }
  QPDFWriter writer(pdf);
  writer.setOutputFile(temporary.path().c_str(), file.get(), false);
  writer.write();
  if (std::fflush(file.get()) != 0 || ::fsync(fd) != 0 || std::fclose(file.release()) != 0) cannot(failed);
  if (check) {
    const std::string refused = check(temporary.path());
    if (!refused.empty()) throw Refusal(refused);
  }
  if (std::rename(temporary.path().c_str(), path.c_str()) != 0) cannot(failed);
  temporary.renamed();
  const std::string parent = std::filesystem::path(path).parent_path().string();
  const int folder = ::open(parent.empty() ? "." : parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folder >= 0 && ::fsync(folder) == 0;
  const int why = errno;
  if (folder >= 0) ::close(folder);
  errno = why;
  if (!synced) cannot("cannot sync the folder of " + path);
}

// The certification's permission (DocMDP /P: 1 no changes, 2 forms filled and signed, 3 also
// annotations); 0 when the file is not certified.
int certifiedPermission(QPDF& pdf) {
  // Each step a dictionary, as qpdf warns of a key looked up in anything else.
  const auto key = [](QPDFObjectHandle dictionary, const char* name) {
    return dictionary.isDictionary() ? dictionary.getKey(name) : QPDFObjectHandle::newNull();
  };
  QPDFObjectHandle references = key(key(key(pdf.getRoot(), "/Perms"), "/DocMDP"), "/Reference");
  for (int i = 0; references.isArray() && i < references.getArrayNItems(); ++i) {
    QPDFObjectHandle reference = references.getArrayItem(i);
    if (!key(reference, "/TransformMethod").isNameAndEquals("/DocMDP")) continue;
    QPDFObjectHandle permission = key(key(reference, "/TransformParams"), "/P");
    return permission.isInteger() ? permission.getIntValueAsInt() : 2;
  }
  return 0;
}

// The signature fields that hold a signature: the file is written whole, so none covers the copy.
std::vector<std::string> signedFields(QPDF& pdf) {
  std::vector<std::string> names;
  QPDFAcroFormDocumentHelper form(pdf);
  if (!form.hasAcroForm()) return names;
  for (QPDFFormFieldObjectHelper& field : form.getFormFields()) {
    if (field.getFieldType() != "/Sig" || !field.getValue().isDictionary()) continue;
    const std::string name = field.getFullyQualifiedName();
    names.push_back(name.empty() ? field.getObjectHandle().unparse() : name);
  }
  return names;
}

// Writes `document` to `path`, as `savePdfDocument` says.
bool save(Host& host, const HostDocument& document, const std::string& path, std::string* error, PdfSaveResult* result,
          const PdfSaveCheck& check) {
  PdfSaveResult counts;
  try {
    if (!document.pdfOrigin)
      throw Refusal("the document \"" + document.name +
                    "\" was not opened from a PDF, and only such a document is saved as PDF");
    const PdfOrigin& origin = *document.pdfOrigin;
    if (!document.readInPart.empty()) {
      std::string where;
      for (const std::string& part : document.readInPart) where += (where.empty() ? "" : "; ") + part;
      throw Refusal("its content was read only in part (" + where + ")");
    }
    if (sameFile(origin.path, path)) throw Refusal(path + " is the file the document was opened from");
    std::vector<ArtChange> changes;
    for (const HostArt* art : origin.changed) {
      if (art->disposed) throw Refusal("\"" + art->name + "\" was deleted, which the save cannot write");
      const ArtOverprints now = artOverprints(host, *art);
      ArtChange change;
      change.art = art;
      change.op = art->sourceOperator;
      change.before = art->sourceOverprints;
      change.now = ((now.fillPainted ? now.fill : (change.before & 1) != 0) ? 1 : 0) |
                   ((now.strokePainted ? now.stroke : (change.before & 2) != 0) ? 2 : 0);
      if (change.now == change.before) continue;
      if (art->sourceUse == 0)
        throw Refusal("\"" + art->name + "\": the save cannot tell which operator of the file paints it");
      changes.push_back(change);
    }
    // In paint order, for the same file from the same changes.
    std::sort(changes.begin(), changes.end(), [](const ArtChange& a, const ArtChange& b) {
      return a.art->sourceUse != b.art->sourceUse ? a.art->sourceUse < b.art->sourceUse : a.op < b.op;
    });

    if (pdfFileStamp(origin.path) != origin.file)
      throw Refusal(origin.path + " changed after it was opened; only the file as it was read is saved into");
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(origin.path.c_str());
    if (pdf.isEncrypted() && !pdf.allowModifyOther())
      throw Refusal("the file is encrypted and its permissions do not allow changes");
    if (certifiedPermission(pdf) == 1)
      throw Refusal("the file is certified and its certification does not allow changes");
    counts.signatures = signedFields(pdf);
    Saver saver(pdf, origin);
    for (const ArtChange& change : changes) saver.add(change);
    saver.apply(counts);

    // Known to the check, which runs before the written file takes its name.
    if (result) *result = counts;
    writeFile(pdf, path, check);
    return true;
  } catch (const std::exception& failure) {  // a refusal, qpdf's, or memory running out
    if (error) *error = failure.what();
    return false;
  }
}

}  // namespace

}  // namespace hostsim

bool hostsimSavePdfDocument(hostsim::Host& host, const hostsim::HostDocument& document, const std::string& path,
                            std::string* error, hostsim::PdfSaveResult* result, const hostsim::PdfSaveCheck& check) {
  return hostsim::save(host, document, path, error, result, check);
}
