// "AI Document List Suite" and "AI Document Suite" over the open documents.
#include "hostsim/suites/DocumentSuites.h"

#include "hostsim/Host.h"
#include "platform/host/AIDocumentListSuite.h"
#include "platform/host/AIDocumentSuite.h"

namespace hostsim {

namespace {

HostErr countDocuments(int32_t* count) {
  Host& host = Host::current();
  DocumentListLog& log = host.state<DocumentListLog>();
  if (HostErr error = enterEntry(host, log, "AI Document List Suite", 0)) return error;
  if (!count) return invalidCall(log);
  *count = static_cast<int32_t>(host.state<DocumentListState>().documents.size());
  return kHostNoErr;
}

HostErr getCurrentDocument(HostDocumentHandle* document) {
  Host& host = Host::current();
  DocumentLog& log = host.state<DocumentLog>();
  if (HostErr error = enterEntry(host, log, "AI Document Suite", 20)) return error;
  if (!document) return invalidCall(log);
  *document = DocumentListState::handleOf(host.state<DocumentListState>().current);
  return kHostNoErr;
}

void install(Host& host) {
  AIDocumentListSuite list;
  list.CountDocuments = &countDocuments;
  host.provide(list);

  AIDocumentSuite documents;
  documents.GetCurrentDocument = &getCurrentDocument;
  host.provide(documents);
}

HOSTSIM_SUITES(install);

}  // namespace

}  // namespace hostsim
