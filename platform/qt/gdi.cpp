// Painting: pens, fonts, lines, text in rectangles and bitmaps, over QPainter.
#include <QFontMetrics>
#include <QHash>
#include <QImageReader>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "platform/qt/gdi_impl.h"
#include "platform/qt/window_impl.h"

namespace platform {
namespace {

// One entry per paint in progress, innermost last: a paint that starts inside another (a
// window painted while a procedure paints) has its own painter and leaves the outer one intact.
struct ActivePaint {
    HWND window = nullptr;
    QPainter* painter = nullptr;
    std::unique_ptr<DeviceContext> dc;
};
std::vector<ActivePaint>& Paints() {
    static std::vector<ActivePaint> paints;
    return paints;
}

}  // namespace

PaintScope::PaintScope(HWND window, QPainter* painter) { Paints().push_back(ActivePaint{window, painter, nullptr}); }
PaintScope::~PaintScope() { Paints().pop_back(); }

QColor ToQColor(COLORREF c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont ToQFont(const GdiObject* font) {
    QFont f;
    if (font == nullptr) return f;
    std::string face = font->face;
    const std::string bold = " Bold";
    const bool is_bold = face.size() > bold.size() && face.compare(face.size() - bold.size(), bold.size(), bold) == 0;
    if (is_bold) face.resize(face.size() - bold.size());
    f.setFamily(QString::fromStdString(face));
    f.setBold(is_bold);
    // A negative height asks for the character height, the em of the font.
    f.setPixelSize(std::max(1, std::abs(font->height == 0 ? 13 : font->height)));
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

QImage ReadPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap IconPixmap(const std::string& name) {
    return QPixmap::fromImage(ReadPng(":/resources/" + QString::fromStdString(name) + ".png"));
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    if (paint) paint->hdc = nullptr;
    if (Paints().empty() || Paints().back().window != window) return nullptr;
    ActivePaint& active = Paints().back();
    // A second BeginPaint in the same paint gets the same context.
    if (!active.dc) {
        active.dc = std::make_unique<DeviceContext>();
        active.dc->painter = active.painter;
    }
    if (paint) {
        paint->hdc = active.dc.get();
        paint->rcPaint = GetClientRect(window);
    }
    return active.dc.get();
}

bool EndPaint(HWND, const PAINTSTRUCT*) { return true; }

HPEN CreatePen(int, int width, COLORREF color) {
    return new GdiObject(GdiObject::Pen, ToQColor(color), std::max(1, width));
}

HFONT CreateFont(int height, const char* face) {
    auto* font = new GdiObject(GdiObject::Font);
    font->height = height;
    font->face = face ? face : "";
    return font;
}

// Only the file's header is read here: the picture is decoded when it is first drawn, so that a
// picture loaded at start does not hold up the window's first paint.
HBITMAP LoadBitmap(const char* name) {
    const QString path = ":/resources/" + QString(name) + ".png";
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    if (!reader.canRead()) return nullptr;
    auto* bitmap = new GdiObject(GdiObject::Bitmap);
    bitmap->source = path;
    return bitmap;
}

HDC CreateCompatibleDC(HDC) { return new DeviceContext; }

bool DeleteDC(HDC dc) {
    delete dc;
    return dc != nullptr;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    if (dc == nullptr || object == nullptr) return nullptr;
    GdiObject** slot = object->kind == GdiObject::Pen    ? &dc->pen
                       : object->kind == GdiObject::Font ? &dc->font
                                                         : &dc->bitmap;
    GdiObject* previous = *slot;
    *slot = object;
    if (object->kind == GdiObject::Font && dc->painter) dc->painter->setFont(ToQFont(object));
    return previous;
}

bool DeleteObject(HGDIOBJ object) {
    if (object == nullptr || object->stock) return false;
    delete object;
    return true;
}

HGDIOBJ GetStockObject(int which) {
    static GdiObject white(GdiObject::Brush, QColor(255, 255, 255), 1, true);
    static GdiObject light_grey(GdiObject::Brush, QColor(192, 192, 192), 1, true);
    return which == WHITE_BRUSH ? &white : which == LTGRAY_BRUSH ? &light_grey : nullptr;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    if (dc == nullptr) return 0;
    QColor previous = dc->background;
    dc->background = ToQColor(color);
    return RGB(previous.red(), previous.green(), previous.blue());
}

namespace {

// The pixels of a line from a to b, the end point left out (Bresenham). A level or upright line,
// which is what frames are made of, is one filled rectangle of the same pixels; any other is
// handed to the painter as one set of points, not a call a pixel.
void DrawLineExcludingEnd(HDC dc, QPoint a, QPoint b) {
    if (dc == nullptr || dc->painter == nullptr || dc->pen == nullptr || a == b) return;
    QPainter& p = *dc->painter;
    const QColor color = dc->pen->color;
    const auto step = [](int from, int to) { return (to > from) - (to < from); };
    if (a.y() == b.y() || a.x() == b.x()) {
        // The end left out: the rectangle runs from a up to the pixel before b.
        const QPoint last = b - QPoint(step(a.x(), b.x()), step(a.y(), b.y()));
        const bool forwards = a.x() <= last.x() && a.y() <= last.y();
        p.fillRect(forwards ? QRect(a, last) : QRect(last, a), color);
        return;
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 1));
    std::vector<QPoint> pixels;
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = step(x, b.x()), sy = step(y, b.y());
    int err = dx + dy;
    while (x != b.x() || y != b.y()) {
        pixels.emplace_back(x, y);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    p.drawPoints(pixels.data(), static_cast<int>(pixels.size()));
}

}  // namespace

bool Polyline(HDC dc, const POINT* points, int count) {
    if (dc == nullptr || points == nullptr || count < 2) return false;
    for (int i = 0; i + 1 < count; ++i)
        DrawLineExcludingEnd(dc, {points[i].x, points[i].y}, {points[i + 1].x, points[i + 1].y});
    return true;
}

bool MoveToEx(HDC dc, int x, int y) {
    if (dc == nullptr) return false;
    dc->position = QPoint(x, y);
    return true;
}

bool LineTo(HDC dc, int x, int y) {
    if (dc == nullptr) return false;
    DrawLineExcludingEnd(dc, dc->position, QPoint(x, y));
    dc->position = QPoint(x, y);
    return true;
}

int DrawText(HDC dc, const std::string& text, const Rect& rect, uint32_t format) {
    if (dc == nullptr || dc->painter == nullptr) return 0;
    QPainter& p = *dc->painter;
    if (dc->font) p.setFont(ToQFont(dc->font));
    int flags = Qt::TextSingleLine;
    flags |= (format & DT_CENTER) ? Qt::AlignHCenter : (format & DT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    flags |= (format & DT_VCENTER) ? Qt::AlignVCenter : Qt::AlignTop;
    const QRect box(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    const QString qtext = FromCp1252(text);
    // Opaque background: the text's own cells are filled, not the whole rectangle.
    const QRect cells = p.boundingRect(box, flags, qtext);
    p.fillRect(cells.intersected(box), dc->background);
    p.setPen(Qt::black);
    p.drawText(box, flags, qtext);
    return cells.height();
}

bool BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, uint32_t) {
    if (dest == nullptr || dest->painter == nullptr || source == nullptr || source->bitmap == nullptr) return false;
    GdiObject& bitmap = *source->bitmap;
    if (!bitmap.source.isEmpty())
        bitmap.image = ReadPng(std::exchange(bitmap.source, QString())).convertToFormat(QImage::Format_RGB32);
    if (bitmap.image.isNull()) return false;
    dest->painter->drawImage(QPoint(x, y), bitmap.image, QRect(sx, sy, width, height));
    return true;
}

}  // namespace platform
