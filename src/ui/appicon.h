#pragma once

#include <QIcon>
#include <QImage>
#include <QString>

// The program's icon: the correct sight picture in miniature, black shapes
// with a white rim on a transparent background (it shows on dark panels and
// light ones alike), 32 x 32, every pixel black, white or transparent.
QImage AppIconImage();
QIcon AppIcon();

// The same picture for desktops that show it larger: the 32 x 32 geometry
// scaled by size / 32, each pixel by the share of it each colour covers (at
// a multiple of 32 the straight edges stay on whole pixels).
QImage AppIconImageAt(int size);
// The same geometry as an SVG document (a 32 x 32 view box).
QString AppIconSvg();
