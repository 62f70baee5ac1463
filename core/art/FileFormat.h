// A value naming one of the host's file formats: its host handle, or a name with the data that
// would describe the format for registration.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/HostTypes.h"

namespace qen {
namespace core {

struct __IntFileFormatData;

class FileFormat {
 public:
  // The data a format is described with for registration; copied member by member.
  struct AddData {
    AddData() = default;
    AddData(const AddData&) = default;
    AddData& operator=(const AddData&) = default;
    virtual ~AddData() = default;

    int32_t firstValue = 0;
    std::string text;
    int32_t secondValue = 0;
    std::vector<std::string> texts;
  };

  // A value with nothing set; the host is not asked for anything.
  FileFormat();
  // The format of a host handle.
  explicit FileFormat(HostFileFormatHandle format);
  FileFormat(const FileFormat& other);
  virtual ~FileFormat();

  // Copies the other's handle, name, values and an independent copy of its registration data.
  virtual FileFormat& operator=(const FileFormat& other);
  // False with a handle; without one, empty unless it has a name, registration data and a non-zero
  // first value.
  virtual bool isEmpty() const;
  virtual HostFileFormatHandle hostFileFormat() const;
  // By handle when either has one, else by name.
  virtual bool operator==(const FileFormat& other) const;
  virtual bool operator!=(const FileFormat& other) const;

  std::unique_ptr<__IntFileFormatData> data;
};

struct __IntFileFormatData {
  __IntFileFormatData() = default;
  virtual ~__IntFileFormatData() = default;
  __IntFileFormatData(const __IntFileFormatData&) = delete;
  __IntFileFormatData& operator=(const __IntFileFormatData&) = delete;

  HostFileFormatHandle format = nullptr;
  std::string name;
  std::unique_ptr<FileFormat::AddData> addData;
  int32_t firstValue = 0;
  int32_t secondValue = 0;
};

}  // namespace core
}  // namespace qen
