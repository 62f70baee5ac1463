// The host's fonts and typefaces as clients see them. A public font holds one reference to the
// shared implementation font of its host font key; a typeface is a plain value over a host
// typeface key.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/host/AIFontSuite.h"
#include "platform/host/HostTypes.h"
#include "platform/win/WinGdi.h"

namespace qen {
namespace aip {
class Font;
}
namespace core {

class Typeface;

class Font {
 public:
  // Font information by public code (0 for a host value without one); all zero when made.
  struct Info {
    Info() = default;
    Info(const Info&) = default;
    Info& operator=(const Info&) = default;
    virtual ~Info() = default;

    int32_t firstCode = 0;   // 10, 20
    int32_t secondCode = 0;  // 10, 20, 30
    int32_t thirdCode = 0;   // 10 … 150
    bool firstFlags[4] = {false, false, false, false};
    int32_t fourthCode = 0;  // 10 … 40
    bool lastFlags[5] = {false, false, false, false, false};
  };

  // An empty font.
  Font();
  Font(const Font& other);
  virtual ~Font();

  virtual Font& operator=(const Font& other);
  // The same host font, or both empty.
  virtual bool operator==(const Font& other) const;
  virtual bool operator!=(const Font& other) const;
  // Null when empty.
  virtual HostFontKey fontKey() const;
  // All zero when empty or when the host cannot say.
  virtual Info info() const;
  // The font's typeface and its style index within it; false, with both untouched, when empty, when
  // the host fails or names no typeface.
  virtual bool typeface(Typeface& typeface, int32_t& style) const;
  virtual bool hostFlag() const;
  // Each empty when empty or when the host cannot say.
  virtual std::string name() const;
  virtual std::string secondName() const;
  virtual std::string thirdName() const;
  virtual std::string plainName() const;
  // A new GDI font of `size` points owned by the caller; null when empty, before the plug-in's
  // hidden window exists, or when no font can be made.
  virtual HFONT createGdiFont(double size) const;

  // The shared implementation font, or null; the handle keeps its reference.
  aip::Font* impl() const { return font_; }

 private:
  friend Font makeFont(const aip::Font& font);
  // One more reference of the shared font of `font`'s key; the caller keeps its own.
  explicit Font(const aip::Font& font);

  aip::Font* font_ = nullptr;
};

// Framework-internal: the public font of `font`'s host font key.
Font makeFont(const aip::Font& font);

struct __IntTypefaceData {
  __IntTypefaceData() = default;
  virtual ~__IntTypefaceData() = default;
  __IntTypefaceData(const __IntTypefaceData&) = delete;
  __IntTypefaceData& operator=(const __IntTypefaceData&) = delete;

  HostTypefaceKey key = nullptr;
};

class Typeface {
 public:
  // An empty typeface, or one over `key`.
  explicit Typeface(HostTypefaceKey key = nullptr);
  Typeface(const Typeface& other);
  virtual ~Typeface();

  // Copies the other's key.
  virtual Typeface& operator=(const Typeface& other);
  virtual bool isEmpty() const;
  virtual HostTypefaceKey typefaceKey() const;
  virtual bool operator==(const Typeface& other) const;
  virtual bool operator!=(const Typeface& other) const;
  // -1 when empty or when the host cannot say.
  virtual int32_t styleCount() const;
  // A new font owned by the caller; null when empty or when the host has no font at `index`.
  virtual std::unique_ptr<Font> style(int32_t index) const;
  // Empty when empty or when the host cannot say.
  virtual std::string name() const;

  std::unique_ptr<__IntTypefaceData> data;
};

}  // namespace core
}  // namespace qen
