/*
 * Keeps a file format value: a host handle, or a name with registration data. Copying it copies
 * every field, and comparing it uses the handle whenever either side has one.
 */
#include "core/art/FileFormat.h"

#include "core/host/SuitePointers.h"

namespace qen {
namespace core {

FileFormat::FileFormat() : data(std::make_unique<__IntFileFormatData>()) {}

FileFormat::FileFormat(HostFileFormatHandle format) : FileFormat() {
  aip::hostSuite<AIFileFormatSuite>();
  data->format = format;
}

FileFormat::FileFormat(const FileFormat& other) : FileFormat() { *this = other; }

FileFormat::~FileFormat() = default;

FileFormat& FileFormat::operator=(const FileFormat& other) {
  // Self-assignment, or either side without data, leaves this value unchanged.
  if (this == &other || !data || !other.data) return *this;
  data->format = other.data->format;
  data->name = other.data->name;
  data->firstValue = other.data->firstValue;
  data->secondValue = other.data->secondValue;
  // The registration data is copied into a new AddData, so the two values never share it and
  // changing one leaves the other alone.
  data->addData.reset(other.data->addData ? new AddData(*other.data->addData) : nullptr);
  return *this;
}

bool FileFormat::isEmpty() const {
  if (!data) return true;
  if (data->format) return false;
  // Without a handle, a name "x" with registration data but firstValue 0 is still empty.
  return data->name.empty() || !data->addData || data->firstValue == 0;
}

HostFileFormatHandle FileFormat::hostFileFormat() const { return data ? data->format : nullptr; }

bool FileFormat::operator==(const FileFormat& other) const {
  if (!data || !other.data) return !data && !other.data;
  if (data->format || other.data->format) return data->format == other.data->format;
  return data->name == other.data->name;
}

bool FileFormat::operator!=(const FileFormat& other) const { return !(*this == other); }

}  // namespace core
}  // namespace qen
