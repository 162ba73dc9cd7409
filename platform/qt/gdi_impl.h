// Device contexts and drawing objects of the Qt backend. Private to platform/qt; like the rest of
// the backend it is used on the GUI thread only, and nothing here blocks.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <memory>
#include <string>

#include "platform/ui.h"

namespace platform {

struct GdiObject {
    enum Kind { Pen, Font, Bitmap, Brush };
    explicit GdiObject(Kind k, QColor c = QColor(), int w = 1, bool is_stock = false)
        : kind(k), color(c), width(w), stock(is_stock) {}
    Kind kind;
    QColor color;
    int width = 1;
    int height = 0;      // fonts: the height asked for
    std::string face;    // fonts
    QImage image;        // bitmaps, once decoded
    QString source;      // bitmaps: the PNG file still to decode, at the first drawing
    bool stock = false;  // stock objects are never deleted
};

struct DeviceContext {
    QPainter* painter = nullptr;
    std::unique_ptr<QPainter> own_painter;  // memory contexts paint into their bitmap
    GdiObject* pen = nullptr;
    GdiObject* font = nullptr;
    GdiObject* bitmap = nullptr;
    QColor background = QColor(255, 255, 255);
    QPoint position;
};

QColor ToQColor(COLORREF color);  // 0x00BBGGRR as a Qt colour
// The Qt font for a font object: a face ending in " Bold" is the bold of the face before it, a
// height of 0 is 13 pixels, and text is drawn without smoothing. Null: the application's font.
QFont ToQFont(const GdiObject* font);
// The PNG file at `path` (a resource or a file); a null image when it is none. Read as PNG,
// never by asking each image plugin in turn whether it knows the format, which loads them all.
QImage ReadPng(const QString& path);
// The picture ":/resources/NAME.png" compiled into the program; a null pixmap when there is none.
QPixmap IconPixmap(const std::string& name);

// Holds the painter of the paint event in progress, so BeginPaint can hand it out: while the
// scope lives, BeginPaint for `window` answers a context drawing with `painter`. Scopes nest and
// must end in the reverse order of their making (they live on the stack of the paint events).
class PaintScope {
  public:
    PaintScope(HWND window, QPainter* painter);
    ~PaintScope();
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
};

}  // namespace platform
