// GDI of the headless stand-in: device contexts on cairo surfaces, GDI objects, drawing with GDI's
// pixel rules, text over pango and the installed font families.
#pragma once

#include "platform/win/WinPaint.h"
#include "platform/win/gdi/GdiDC.h"
#include "platform/win/gdi/GdiDraw.h"
#include "platform/win/gdi/GdiFonts.h"
#include "platform/win/gdi/GdiLog.h"
#include "platform/win/gdi/GdiObjects.h"
#include "platform/win/gdi/GdiText.h"
#include "platform/win/gdi/GdiTypes.h"
