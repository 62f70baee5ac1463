// The module that saves PDF through qpdf (`libhostsim_pdf_save.so`), the one part of the host that
// uses qpdf. The host loads it on its first save (hostsim/pdf/PdfSave.cpp), so that a host that only
// reads PDF loads neither qpdf nor the libraries under it.
#pragma once

#include <string>

#include "hostsim/pdf/PdfSave.h"

// What `savePdfDocument` does, under a name the host looks up in the module.
extern "C" __attribute__((visibility("default"))) bool hostsimSavePdfDocument(
    hostsim::Host& host, const hostsim::HostDocument& document, const std::string& path, std::string* error,
    hostsim::PdfSaveResult* result, const hostsim::PdfSaveCheck& check);
