// GDI+ over cairo: graphics on DCs and bitmaps, paths, pens, solid brushes and bitmaps decoded from
// PNG streams. The classes are thin owners of the flat Gdip* objects and keep the last status of each
// call, as the flat functions answer it. Bitmaps hold premultiplied ARGB pixels; colours cross the
// interface unpremultiplied.
#pragma once

#include <cstdint>

#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiTypes.h"
#include "platform/win/ole/Com.h"

using ULONG_PTR = uintptr_t;
using UINT32 = uint32_t;
using INT = int;
using HPALETTE = struct HPALETTE__*;

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using PixelFormat = INT;
using GraphicsState = UINT;

// Each flat call answers one of these. Ok is zero, and it is the one value that LastStatusKeeper
// never records.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
};
using GpStatus = Status;

// SmoothingModeInvalid is the value GetSmoothingMode starts from, so it comes back unchanged if
// the flat call does not write a mode.
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
};

// SourceOver blends drawn pixels with what is already there; SourceCopy replaces them.
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
// Alternate and Winding decide which regions of a self-crossing or nested path count as inside
// when it is filled.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
// Pen always passes UnitWorld, so its width is in world units.
enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2 };

// These numbers pass unchanged to the flat calls. PixelFormat32bppARGB is what Bitmap(width,
// height) uses when no format is given.
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

// Holds one packed ARGB word: alpha in bits 24 to 31, red in 16 to 23, green in 8 to 15 and blue
// in 0 to 7, all unpremultiplied. The default constructor gives opaque black, 0xFF000000, and the
// three-byte constructor forces alpha to 255, so Color(10, 20, 30) holds 0xFF0A141E.
class Color {
 public:
  Color() : argb_(0xFF000000u) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  // Explicit so that a bare integer never turns into a colour by implicit conversion.
  explicit Color(ARGB argb) : argb_(argb) {}
  // Each getter shifts its channel down and keeps only the low byte through the cast.
  BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
  BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(argb_); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // The channels are widened to ARGB before shifting, so alpha does not overflow the int it would
  // otherwise promote to. For example, a 0x80, r 0xFF, g 0x00 and b 0x40 give 0x80FF0040.
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }

 private:
  ARGB argb_;
};

struct Point {
  INT X = 0;
  INT Y = 0;
  Point() = default;
  Point(INT x, INT y) : X(x), Y(y) {}
};

struct PointF {
  REAL X = 0;
  REAL Y = 0;
  PointF() = default;
  PointF(REAL x, REAL y) : X(x), Y(y) {}
};

// Right and bottom are X + Width and Y + Height, one past the last covered column and row.
// Rect(10, 20, 30, 40) has right 40 and bottom 60, and the sums are not checked for overflow.
struct Rect {
  INT X = 0;
  INT Y = 0;
  INT Width = 0;
  INT Height = 0;
  Rect() = default;
  Rect(INT x, INT y, INT width, INT height) : X(x), Y(y), Width(width), Height(height) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
};

struct RectF {
  REAL X = 0;
  REAL Y = 0;
  REAL Width = 0;
  REAL Height = 0;
  RectF() = default;
  RectF(REAL x, REAL y, REAL width, REAL height) : X(x), Y(y), Width(width), Height(height) {}
};

using DebugEventProc = void (*)(int level, char* message);

// GdiplusVersion must stay 1, because GdiplusStartup accepts only that version.
struct GdiplusStartupInput {
  UINT32 GdiplusVersion = 1;
  DebugEventProc DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput {
  void* NotificationHook = nullptr;
  void* NotificationUnhook = nullptr;
};

// Version 1 only; every other call answers GdiplusNotInitialized unless started.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// Takes the token that GdiplusStartup wrote.
void GdiplusShutdown(ULONG_PTR token);

// The flat objects; their layouts are private to the implementation.
struct GpGraphics;
// These are only declared here, so the wrapper classes hold pointers to them and never their
// contents.
struct GpPath;
struct GpImage;
using GpBitmap = GpImage;
struct GpPen;
struct GpBrush;
using GpSolidFill = GpBrush;

namespace DllExports {

// Flat graphics calls. Each one answers a GpStatus, and the creating calls write their new object
// through the last pointer.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics);
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics);
GpStatus GdipDeleteGraphics(GpGraphics* graphics);
GpStatus GdipSetSmoothingMode(GpGraphics* graphics, SmoothingMode mode);
GpStatus GdipGetSmoothingMode(GpGraphics* graphics, SmoothingMode* mode);
GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode);
GpStatus GdipGraphicsClear(GpGraphics* graphics, ARGB color);
GpStatus GdipFillRectangle(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
// Each I-suffixed call takes integer coordinates; its partner without the suffix takes REAL ones.
GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipFillEllipse(GpGraphics* graphics, GpBrush* brush, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipFillEllipseI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height);
GpStatus GdipDrawEllipse(GpGraphics* graphics, GpPen* pen, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawEllipseI(GpGraphics* graphics, GpPen* pen, INT x, INT y, INT width, INT height);
GpStatus GdipFillPath(GpGraphics* graphics, GpBrush* brush, GpPath* path);
GpStatus GdipDrawPath(GpGraphics* graphics, GpPen* pen, GpPath* path);
GpStatus GdipDrawImageRect(GpGraphics* graphics, GpImage* image, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height);

// Flat path calls. A path collects lines, curves and shapes into figures that are later filled or
// stroked.
GpStatus GdipCreatePath(FillMode mode, GpPath** path);
GpStatus GdipDeletePath(GpPath* path);
GpStatus GdipSetPathFillMode(GpPath* path, FillMode mode);
GpStatus GdipGetPathFillMode(GpPath* path, FillMode* mode);
GpStatus GdipGetPointCount(GpPath* path, INT* count);
GpStatus GdipAddPathLine(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2);
GpStatus GdipAddPathBezier(GpPath* path, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4, REAL y4);
GpStatus GdipAddPathBezierI(GpPath* path, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
GpStatus GdipAddPathBeziersI(GpPath* path, const Point* points, INT count);
GpStatus GdipAddPathRectangle(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipAddPathEllipse(GpPath* path, REAL x, REAL y, REAL width, REAL height);
GpStatus GdipStartPathFigure(GpPath* path);
GpStatus GdipClosePathFigure(GpPath* path);

// Flat brush and pen calls. The colour is passed unpremultiplied as a packed ARGB word.
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush);
GpStatus GdipSetSolidFillColor(GpSolidFill* brush, ARGB color);
GpStatus GdipDeleteBrush(GpBrush* brush);
GpStatus GdipCreatePen1(ARGB color, REAL width, Unit unit, GpPen** pen);
GpStatus GdipDeletePen(GpPen* pen);

// PNG bytes from the stream's current position to its end; anything else is UnknownImageFormat.
GpStatus GdipCreateBitmapFromStream(IStream* stream, GpBitmap** bitmap);
GpStatus GdipCreateBitmapFromStreamICM(IStream* stream, GpBitmap** bitmap);
// The bitmap's pixels, opaque (PixelFormat32bppRGB).
GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette, GpBitmap** bitmap);
// A new bitmap of that format, transparent black; `scan0` rows are copied in when given.
// A DIB given by its header and bits: a DIB section's own bits are read as the section stores them,
// other bits as the header describes them (24 or 32 bits per pixel, rows padded to 4 bytes).
GpStatus GdipCreateBitmapFromGdiDib(const BITMAPINFO* info, void* bits, GpBitmap** bitmap);
// A stride of 0 with a null scan0 is what the Bitmap(width, height, format) constructor passes.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0,
                                   GpBitmap** bitmap);
GpStatus GdipCloneBitmapAreaI(INT x, INT y, INT width, INT height, PixelFormat format, GpBitmap* source,
                              GpBitmap** clone);
GpStatus GdipDisposeImage(GpImage* image);
GpStatus GdipGetImageWidth(GpImage* image, UINT* width);
GpStatus GdipGetImageHeight(GpImage* image, UINT* height);
GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format);
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color);
GpStatus GdipBitmapSetPixel(GpBitmap* bitmap, INT x, INT y, ARGB color);
// A 32-bit DIB section of the bitmap composed over the opaque background colour.
GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap* bitmap, HBITMAP* result, ARGB background);

}  // namespace DllExports

// The last status of an object's calls that failed, as every class keeps it; reading it clears it.
class LastStatusKeeper {
 public:
  // The call returns the recorded failure and resets it to Ok, so a second read straight after
  // returns Ok. It is const because lastResult is mutable.
  Status GetLastStatus() const {
    const Status status = lastResult;
    lastResult = Ok;
    return status;
  }

 protected:
  // A success passes straight through and leaves lastResult alone, so an earlier failure survives
  // until it is read. For example, if AddLine fails with InvalidParameter and a later AddLine
  // succeeds, GetLastStatus still returns InvalidParameter once, then Ok.
  Status SetStatus(Status status) const { return status == Ok ? status : (lastResult = status); }
  // Mutable so that const getters such as GetFillMode can still record a failure. Constructors
  // assign to it directly, so a failed creation is recorded too.
  mutable Status lastResult = Ok;
};

// Owns nativeBrush and deletes it in the virtual destructor, so deleting through a Brush pointer
// reaches it. Copies are deleted so that two objects never delete the same handle. The constructor
// is protected, so only subclasses create a brush.
class Brush : public LastStatusKeeper {
 public:
  virtual ~Brush() { DllExports::GdipDeleteBrush(nativeBrush); }
  Brush(const Brush&) = delete;
  Brush& operator=(const Brush&) = delete;

 protected:
  Brush() = default;
  GpBrush* nativeBrush = nullptr;
  // Graphics is a friend so it can hand nativeBrush to the flat fill calls.
  friend class Graphics;
};

class SolidBrush : public Brush {
 public:
  // The creation status goes straight into lastResult, so a failed fill shows on the first
  // GetLastStatus. nativeBrush stays null unless the flat call writes it, and the destructor
  // deletes whatever it holds.
  explicit SolidBrush(const Color& color) {
    lastResult = DllExports::GdipCreateSolidFill(color.GetValue(), &nativeBrush);
  }
  // Changes the colour of the existing brush in place, so shapes filled later use the new colour.
  Status SetColor(const Color& color) {
    return SetStatus(DllExports::GdipSetSolidFillColor(nativeBrush, color.GetValue()));
  }
};

// Owns nativePen and deletes it in its destructor; copying is deleted for the same single-owner
// reason as Brush. The width defaults to 1.0.
class Pen : public LastStatusKeeper {
 public:
  explicit Pen(const Color& color, REAL width = 1.0f) {
    lastResult = DllExports::GdipCreatePen1(color.GetValue(), width, UnitWorld, &nativePen);
  }
  ~Pen() { DllExports::GdipDeletePen(nativePen); }
  Pen(const Pen&) = delete;
  Pen& operator=(const Pen&) = delete;

 protected:
  GpPen* nativePen = nullptr;
  friend class Graphics;
};

// Owns nativePath. Figures are added to it and Graphics later fills or strokes it through FillPath
// and DrawPath.
class GraphicsPath : public LastStatusKeeper {
 public:
  // The fill mode set here is the one FillModeAlternate default unless another is given.
  explicit GraphicsPath(FillMode mode = FillModeAlternate) {
    lastResult = DllExports::GdipCreatePath(mode, &nativePath);
  }
  virtual ~GraphicsPath() { DllExports::GdipDeletePath(nativePath); }
  GraphicsPath(const GraphicsPath&) = delete;
  GraphicsPath& operator=(const GraphicsPath&) = delete;

  Status SetFillMode(FillMode mode) { return SetStatus(DllExports::GdipSetPathFillMode(nativePath, mode)); }
  // Returns FillModeAlternate if the flat call does not write a mode. A failure is still recorded,
  // even though the method is const.
  FillMode GetFillMode() const {
    FillMode mode = FillModeAlternate;
    SetStatus(DllExports::GdipGetPathFillMode(nativePath, &mode));
    return mode;
  }
  // The integer overload converts each coordinate to REAL and uses the float line call, whereas
  // AddBezier keeps integers and uses the I-suffixed call.
  Status AddLine(INT x1, INT y1, INT x2, INT y2) {
    return SetStatus(DllExports::GdipAddPathLine(nativePath, static_cast<REAL>(x1), static_cast<REAL>(y1),
                                                 static_cast<REAL>(x2), static_cast<REAL>(y2)));
  }
  Status AddLine(REAL x1, REAL y1, REAL x2, REAL y2) {
    return SetStatus(DllExports::GdipAddPathLine(nativePath, x1, y1, x2, y2));
  }
  Status AddBezier(INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4) {
    return SetStatus(DllExports::GdipAddPathBezierI(nativePath, x1, y1, x2, y2, x3, y3, x4, y4));
  }
  // Unpacks the four points and forwards them to the integer overload, so the status is recorded
  // once.
  Status AddBezier(const Point& a, const Point& b, const Point& c, const Point& d) {
    return AddBezier(a.X, a.Y, b.X, b.Y, c.X, c.Y, d.X, d.Y);
  }
  // Hands the caller's array and count straight to the flat call, which checks how many points
  // make a valid series.
  Status AddBeziers(const Point* points, INT count) {
    return SetStatus(DllExports::GdipAddPathBeziersI(nativePath, points, count));
  }
  // The integer rectangle is converted to REAL. An int beyond 2^24 in magnitude rounds in that
  // conversion, and this applies to AddEllipse as well.
  Status AddRectangle(const Rect& rect) {
    return SetStatus(DllExports::GdipAddPathRectangle(nativePath, static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                                                      static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height)));
  }
  Status AddEllipse(const Rect& rect) {
    return SetStatus(DllExports::GdipAddPathEllipse(nativePath, static_cast<REAL>(rect.X), static_cast<REAL>(rect.Y),
                                                    static_cast<REAL>(rect.Width), static_cast<REAL>(rect.Height)));
  }
  // StartFigure begins a new figure without closing the current one; CloseFigure joins the current
  // figure's last point back to its first.
  Status StartFigure() { return SetStatus(DllExports::GdipStartPathFigure(nativePath)); }
  Status CloseFigure() { return SetStatus(DllExports::GdipClosePathFigure(nativePath)); }
  // Returns 0 if the flat call does not write a count; the failure is kept for GetLastStatus.
  INT GetPointCount() const {
    INT count = 0;
    SetStatus(DllExports::GdipGetPointCount(nativePath, &count));
    return count;
  }

 protected:
  GpPath* nativePath = nullptr;
  friend class Graphics;
};

// Owns nativeImage and disposes of it in the virtual destructor, so deleting a Bitmap through an
// Image pointer frees it. The getters return 0 when the flat call writes nothing.
class Image : public LastStatusKeeper {
 public:
  virtual ~Image() { DllExports::GdipDisposeImage(nativeImage); }
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  UINT GetWidth() {
    UINT width = 0;
    SetStatus(DllExports::GdipGetImageWidth(nativeImage, &width));
    return width;
  }
  UINT GetHeight() {
    UINT height = 0;
    SetStatus(DllExports::GdipGetImageHeight(nativeImage, &height));
    return height;
  }
  PixelFormat GetPixelFormat() {
    PixelFormat format = 0;
    SetStatus(DllExports::GdipGetImagePixelFormat(nativeImage, &format));
    return format;
  }

 protected:
  Image() = default;
  // Adopts an image that was already created, together with the status of its creation. Clone uses
  // this for its new bitmap.
  Image(GpImage* image, Status status) : nativeImage(image) { lastResult = status; }
  GpImage* nativeImage = nullptr;
  friend class Graphics;
};

// Each public constructor records its flat call's status in lastResult, so the caller checks
// GetLastStatus before using the bitmap. The pixels are kept premultiplied.
class Bitmap : public Image {
 public:
  // useIcm chooses the ICM flat variant; otherwise the plain one reads PNG bytes from the stream's
  // current position.
  explicit Bitmap(IStream* stream, BOOL useIcm = FALSE) {
    lastResult = useIcm ? DllExports::GdipCreateBitmapFromStreamICM(stream, &nativeImage)
                        : DllExports::GdipCreateBitmapFromStream(stream, &nativeImage);
  }
  // The palette is passed through to the flat call, and the resulting pixels are opaque.
  Bitmap(HBITMAP bitmap, HPALETTE palette) {
    lastResult = DllExports::GdipCreateBitmapFromHBITMAP(bitmap, palette, &nativeImage);
  }
  Bitmap(const BITMAPINFO* info, void* bits) {
    lastResult = DllExports::GdipCreateBitmapFromGdiDib(info, bits, &nativeImage);
  }
  // Passes stride 0 and no pixels, so the new bitmap starts transparent black in the given format.
  Bitmap(INT width, INT height, PixelFormat format = PixelFormat32bppARGB) {
    lastResult = DllExports::GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &nativeImage);
  }
  Bitmap(INT width, INT height, INT stride, PixelFormat format, BYTE* scan0) {
    lastResult = DllExports::GdipCreateBitmapFromScan0(width, height, stride, format, scan0, &nativeImage);
  }
  // Always a new bitmap; its GetLastStatus tells whether it was made. The caller deletes it.
  static Bitmap* FromStream(IStream* stream, BOOL useIcm = FALSE) { return new Bitmap(stream, useIcm); }
  // Like FromStream, these always return a new object whose status must be checked, and the caller
  // deletes it.
  static Bitmap* FromHBITMAP(HBITMAP bitmap, HPALETTE palette) { return new Bitmap(bitmap, palette); }
  static Bitmap* FromBITMAPINFO(const BITMAPINFO* info, void* bits) { return new Bitmap(info, bits); }

  Bitmap* Clone(const Rect& rect, PixelFormat format) { return Clone(rect.X, rect.Y, rect.Width, rect.Height, format); }
  // On failure, the call returns nullptr and records the status on this source bitmap. On success,
  // it returns a new Bitmap that adopts the clone with status Ok, and the caller deletes it.
  Bitmap* Clone(INT x, INT y, INT width, INT height, PixelFormat format) {
    GpBitmap* clone = nullptr;
    const Status status = SetStatus(DllExports::GdipCloneBitmapAreaI(x, y, width, height, format, nativeImage, &clone));
    return status == Ok ? new Bitmap(clone, status) : nullptr;
  }
  // color may be null. It is written only when the flat call succeeds, and it receives the
  // unpremultiplied value.
  Status GetPixel(INT x, INT y, Color* color) {
    ARGB value = 0;
    const Status status = SetStatus(DllExports::GdipBitmapGetPixel(nativeImage, x, y, &value));
    if (status == Ok && color) color->SetValue(value);
    return status;
  }
  // The colour is passed unpremultiplied; the bitmap itself stores it premultiplied.
  Status SetPixel(INT x, INT y, const Color& color) {
    return SetStatus(DllExports::GdipBitmapSetPixel(nativeImage, x, y, color.GetValue()));
  }
  // Transparent pixels end up composed over the background colour, so the resulting section is
  // opaque.
  Status GetHBITMAP(const Color& background, HBITMAP* result) {
    return SetStatus(DllExports::GdipCreateHBITMAPFromBitmap(nativeImage, result, background.GetValue()));
  }

 protected:
  // Protected so that only Clone adopts an existing flat bitmap.
  Bitmap(GpBitmap* bitmap, Status status) : Image(bitmap, status) {}
};

// Draws on a device context or an image through nativeGraphics, which it owns and deletes. Each
// drawing call turns a null wrapper argument into a null flat pointer and lets the flat call
// answer.
class Graphics : public LastStatusKeeper {
 public:
  explicit Graphics(HDC dc) { lastResult = DllExports::GdipCreateFromHDC(dc, &nativeGraphics); }
  // A null image records InvalidParameter without calling the flat function and leaves
  // nativeGraphics null, which the destructor still passes to GdipDeleteGraphics.
  explicit Graphics(Image* image) {
    lastResult =
        image ? DllExports::GdipGetImageGraphicsContext(image->nativeImage, &nativeGraphics) : InvalidParameter;
  }
  ~Graphics() { DllExports::GdipDeleteGraphics(nativeGraphics); }
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;
  // Always returns a new object, even if creation fails; the caller checks GetLastStatus and
  // deletes it.
  static Graphics* FromHDC(HDC dc) { return new Graphics(dc); }
  static Graphics* FromImage(Image* image) { return new Graphics(image); }

  Status SetSmoothingMode(SmoothingMode mode) {
    return SetStatus(DllExports::GdipSetSmoothingMode(nativeGraphics, mode));
  }
  // Const, yet it still records a failure through the mutable status.
  SmoothingMode GetSmoothingMode() const {
    SmoothingMode mode = SmoothingModeInvalid;
    SetStatus(DllExports::GdipGetSmoothingMode(nativeGraphics, &mode));
    return mode;
  }
  Status SetCompositingMode(CompositingMode mode) {
    return SetStatus(DllExports::GdipSetCompositingMode(nativeGraphics, mode));
  }
  // Fills the whole surface with one unpremultiplied colour.
  Status Clear(const Color& color) {
    return SetStatus(DllExports::GdipGraphicsClear(nativeGraphics, color.GetValue()));
  }
  // The integer overload goes to GdipFillRectangleI. The Rect overload forwards here, and the REAL
  // overload uses the float call.
  Status FillRectangle(const Brush* brush, INT x, INT y, INT width, INT height) {
    return SetStatus(
        DllExports::GdipFillRectangleI(nativeGraphics, brush ? brush->nativeBrush : nullptr, x, y, width, height));
  }
  Status FillRectangle(const Brush* brush, const Rect& rect) {
    return FillRectangle(brush, rect.X, rect.Y, rect.Width, rect.Height);
  }
  Status FillRectangle(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    return SetStatus(
        DllExports::GdipFillRectangle(nativeGraphics, brush ? brush->nativeBrush : nullptr, x, y, width, height));
  }
  // FillEllipse and DrawEllipse follow the same three-overload pattern, with Rect forwarding to
  // the integer form.
  Status FillEllipse(const Brush* brush, INT x, INT y, INT width, INT height) {
    return SetStatus(
        DllExports::GdipFillEllipseI(nativeGraphics, brush ? brush->nativeBrush : nullptr, x, y, width, height));
  }
  Status FillEllipse(const Brush* brush, const Rect& rect) {
    return FillEllipse(brush, rect.X, rect.Y, rect.Width, rect.Height);
  }
  Status FillEllipse(const Brush* brush, REAL x, REAL y, REAL width, REAL height) {
    return SetStatus(
        DllExports::GdipFillEllipse(nativeGraphics, brush ? brush->nativeBrush : nullptr, x, y, width, height));
  }
  Status DrawEllipse(const Pen* pen, INT x, INT y, INT width, INT height) {
    return SetStatus(DllExports::GdipDrawEllipseI(nativeGraphics, pen ? pen->nativePen : nullptr, x, y, width, height));
  }
  Status DrawEllipse(const Pen* pen, const Rect& rect) {
    return DrawEllipse(pen, rect.X, rect.Y, rect.Width, rect.Height);
  }
  Status DrawEllipse(const Pen* pen, REAL x, REAL y, REAL width, REAL height) {
    return SetStatus(DllExports::GdipDrawEllipse(nativeGraphics, pen ? pen->nativePen : nullptr, x, y, width, height));
  }
  // Either a null brush or a null path reaches the flat call as nullptr, and the status it answers
  // is recorded.
  Status FillPath(const Brush* brush, const GraphicsPath* path) {
    return SetStatus(DllExports::GdipFillPath(nativeGraphics, brush ? brush->nativeBrush : nullptr,
                                              path ? path->nativePath : nullptr));
  }
  Status DrawPath(const Pen* pen, const GraphicsPath* path) {
    return SetStatus(
        DllExports::GdipDrawPath(nativeGraphics, pen ? pen->nativePen : nullptr, path ? path->nativePath : nullptr));
  }
  // A Rect goes to the integer flat call and a RectF to the float one; the image is drawn into the
  // given rectangle.
  Status DrawImage(Image* image, const Rect& rect) { return DrawImage(image, rect.X, rect.Y, rect.Width, rect.Height); }
  Status DrawImage(Image* image, INT x, INT y, INT width, INT height) {
    return SetStatus(
        DllExports::GdipDrawImageRectI(nativeGraphics, image ? image->nativeImage : nullptr, x, y, width, height));
  }
  Status DrawImage(Image* image, const RectF& rect) {
    return SetStatus(DllExports::GdipDrawImageRect(nativeGraphics, image ? image->nativeImage : nullptr, rect.X, rect.Y,
                                                   rect.Width, rect.Height));
  }

 protected:
  // Null until a constructor's flat call writes it.
  GpGraphics* nativeGraphics = nullptr;
};

}  // namespace Gdiplus
