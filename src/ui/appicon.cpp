#include "ui/appicon.h"

#include <QPixmap>

#include <cmath>

namespace {

// The icon in the 32-unit square, one unit a pixel of the 32 x 32 icon: the
// rear-sight plate across the lower half with its notch open at the top, the
// front-sight post standing in the notch level with the plate's top, the bull
// resting just above the post. The black shapes, rectangles by their edges
// (right and bottom exclusive); the plate is drawn as the three parts around
// its notch.
struct IconRect {
    double left, top, right, bottom;
};
constexpr IconRect kBlackRects[] = {
    {1, 16, 11, 31},  // the plate, left of the notch
    {21, 16, 31, 31}, // right of it
    {11, 24, 21, 31}, // under it
    {14, 16, 18, 31}, // the front-sight post
};
constexpr double kBullX = 16, kBullY = 10, kBullRadius = 4;
// Every black shape has a white rim this wide, so the picture shows on a
// dark panel as on a light one; everything else is transparent.
constexpr double kRim = 1;

enum class Paint { None, White, Black };

bool inRect(const IconRect &r, double x, double y, double grow)
{
    return x >= r.left - grow && x < r.right + grow && y >= r.top - grow && y < r.bottom + grow;
}

bool inBull(double x, double y, double grow)
{
    const double dx = x - kBullX, dy = y - kBullY, radius = kBullRadius + grow;
    return dx * dx + dy * dy <= radius * radius;
}

// The colour at a point of the 32-unit square: black over the white rims.
Paint paintAt(double x, double y)
{
    for (double grow : {0.0, kRim}) {
        bool inside = inBull(x, y, grow);
        for (const IconRect &r : kBlackRects)
            inside = inside || inRect(r, x, y, grow);
        if (inside)
            return grow == 0 ? Paint::Black : Paint::White;
    }
    return Paint::None;
}

QRgb rgbaOf(Paint paint)
{
    switch (paint) {
    case Paint::Black: return qRgba(0, 0, 0, 255);
    case Paint::White: return qRgba(255, 255, 255, 255);
    case Paint::None: break;
    }
    return qRgba(0, 0, 0, 0);
}

} // namespace

QImage AppIconImage()
{
    // Crisp: each pixel takes the colour at its centre.
    QImage icon(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.setPixel(x, y, rgbaOf(paintAt(x + 0.5, y + 0.5)));
    return icon;
}

QIcon AppIcon() { return QIcon(QPixmap::fromImage(AppIconImage())); }

QImage AppIconImageAt(int size)
{
    // Each pixel by the share of it each colour covers, counted on a 16 x 16
    // grid of sample points: where the shapes' edges meet whole pixels (a
    // size a multiple of 32) only the round edges are smoothed.
    const int grid = 16;
    const double unit = 32.0 / size;
    QImage icon(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int white = 0, black = 0;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i) {
                    const Paint paint = paintAt((x + (i + 0.5) / grid) * unit, (y + (j + 0.5) / grid) * unit);
                    white += paint == Paint::White;
                    black += paint == Paint::Black;
                }
            const int covered = white + black;
            const int grey = covered ? int(std::lround(255.0 * white / covered)) : 0;
            icon.setPixel(x, y, qRgba(grey, grey, grey, int(std::lround(255.0 * covered / (grid * grid)))));
        }
    return icon;
}

QString AppIconSvg()
{
    // The rims first, then the black shapes over them; no background.
    QString svg = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 32\">\n");
    for (double grow : {kRim, 0.0}) {
        const QString fill = grow == 0 ? QStringLiteral("#000000") : QStringLiteral("#ffffff");
        for (const IconRect &r : kBlackRects)
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\""
                                  " shape-rendering=\"crispEdges\"/>\n")
                       .arg(r.left - grow)
                       .arg(r.top - grow)
                       .arg(r.right - r.left + 2 * grow)
                       .arg(r.bottom - r.top + 2 * grow)
                       .arg(fill);
        svg += QStringLiteral("  <circle cx=\"%1\" cy=\"%2\" r=\"%3\" fill=\"%4\"/>\n")
                   .arg(kBullX)
                   .arg(kBullY)
                   .arg(kBullRadius + grow)
                   .arg(fill);
    }
    return svg + QStringLiteral("</svg>\n");
}
