// How a path art is painted: dash, fill and stroke styles and the path style holding them, each
// with a Map of one flag per field telling whether the field's value is known. Plain values.
#pragma once

#include <cstdint>

#include "core/art/ArtColor.h"
#include "platform/host/AIPathStyleSuite.h"

namespace qen {
namespace core {

class DashStyle {
 public:
  class Map {
   public:
    // Every flag set to `known`.
    explicit Map(bool known);
    virtual ~Map() = default;
    bool lengths[6];
    bool count;
    bool offset;
  };

  DashStyle();
  virtual ~DashStyle() = default;

  // All six are kept whatever the count.
  double lengths[6];
  int16_t count;
  double offset;
};

class FillStyle {
 public:
  class Map {
   public:
    explicit Map(bool known);
    virtual ~Map() = default;
    bool color;
    bool overprint;
  };

  FillStyle();
  virtual ~FillStyle() = default;

  ArtColor color;
  bool overprint;
};

class StrokeStyle {
 public:
  enum Cap : int32_t { CapButt = 100, CapRound = 110, CapProjecting = 120 };
  enum Join : int32_t { JoinMiter = 100, JoinRound = 110, JoinBevel = 120 };

  class Map {
   public:
    explicit Map(bool known);
    virtual ~Map() = default;
    bool color;
    bool overprint;
    bool width;
    DashStyle::Map dash;
    bool cap;
    bool join;
    bool miterLimit;
  };

  StrokeStyle();
  virtual ~StrokeStyle() = default;

  ArtColor color;
  bool overprint;
  double width;
  DashStyle dash;
  int32_t cap;
  int32_t join;
  double miterLimit;
};

class PathStyle {
 public:
  class Map {
   public:
    explicit Map(bool known);
    virtual ~Map() = default;
    bool fillPaint;
    FillStyle::Map fill;
    bool strokePaint;
    StrokeStyle::Map stroke;
    bool evenOdd;
    bool resolution;
  };

  PathStyle();
  virtual ~PathStyle() = default;

  bool fillPaint;
  FillStyle fill;
  bool strokePaint;
  StrokeStyle stroke;
  bool evenOdd;
  double resolution;
};

PathStyle pathStyleFromHost(const HostPathStyle& host);

}  // namespace core
}  // namespace qen
