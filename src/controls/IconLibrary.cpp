/*
 * Draws the program's icons with painter code instead of loading picture files. Each picture is a
 * function on a 16 x 16 grid; three tables map numbers or names to these functions, and render()
 * scales the grid to the wanted pixel size. The image() overloads and glyph() look up a table and
 * call render(), while pixmap() and icon() build on the lookup by number. An unknown number or
 * name gives a null result, not an error. The tables are built on first use and stay unchanged.
 */
#include "controls/IconLibrary.h"

#include <array>
#include <functional>
#include <map>

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace olk::controls {

namespace {

// Every picture is drawn on a 16 x 16 grid and scaled, so one description serves every size.
constexpr qreal kGrid = 16.0;

using Draw = std::function<void(QPainter&, const QColor& ink)>;

// The shaft ends at x1 - 3.5 and the head starts at x1 - 4.5, so they overlap by one unit and no
// gap shows between them. With the defaults the shaft runs to 11 and the head from 10 to 14.5. The
// painter is left without a pen and with the ink as brush, so a caller that draws on must set its
// own.
void arrowRight(QPainter& p, const QColor& ink, qreal y = 8.0, qreal x0 = 1.5, qreal x1 = 14.5) {
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(x0, y), QPointF(x1 - 3.5, y));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({QPointF(x1 - 4.5, y - 4), QPointF(x1, y), QPointF(x1 - 4.5, y + 4)}));
}

// The hands start at the centre of the circle, (8, 8), and point to twelve and to about four.
void clock(QPainter& p, const QColor& ink, const QColor& face) {
    p.setPen(QPen(ink, 1.4));
    p.setBrush(face);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(8, 3.8));
    p.drawLine(QPointF(8, 8), QPointF(11.2, 9.8));
}

// The miter join keeps the corners of the triangle pointed.
void delta(QPainter& p, const QColor& ink, const QColor& fill) {
    p.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({QPointF(8, 1.5), QPointF(14.5, 14), QPointF(1.5, 14)}));
}

// Draws the diagonals of r. The round caps reach half the pen width beyond its corners, so r has
// to be a little smaller than the space the cross may fill.
void cross(QPainter& p, const QColor& ink, const QRectF& r, qreal width = 1.8) {
    p.setPen(QPen(ink, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(r.topLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomLeft());
}

void telephone(QPainter& p, const QColor& ink, const QColor& fill) {
    // A desk telephone: handset on top, body with a dial below.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(fill);
    // The handset is one closed outline: the upper curve runs from left to right, and the lower
    // edge with its two ends leads back to the start.
    QPainterPath handset;
    handset.moveTo(1, 6);
    handset.cubicTo(1, 1.5, 15, 1.5, 15, 6);
    handset.lineTo(12, 7);
    handset.lineTo(11, 5);
    handset.cubicTo(9, 4.2, 7, 4.2, 5, 5);
    handset.lineTo(4, 7);
    handset.closeSubpath();
    p.drawPath(handset);
    // The body is drawn after the handset and covers it where they meet.
    p.drawPolygon(QPolygonF({QPointF(5, 6.5), QPointF(11, 6.5), QPointF(14.5, 14.5), QPointF(1.5, 14.5)}));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(6, 8.5, 4, 4));
}

// The cable runs from 4.8 to 11.2, exactly between the facing edges of the two boxes, and two thin
// bars cross it.
void leasedLine(QPainter& p, const QColor& ink, const QColor& fill) {
    // Two line terminals joined by a cable.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(fill);
    p.drawRect(QRectF(0.8, 4.5, 4, 7));
    p.drawRect(QRectF(11.2, 4.5, 4, 7));
    p.setPen(QPen(ink, 1.8));
    p.drawLine(QPointF(4.8, 8), QPointF(11.2, 8));
    p.setPen(QPen(ink, 1.0));
    p.drawLine(QPointF(6.5, 6), QPointF(6.5, 10));
    p.drawLine(QPointF(9.5, 6), QPointF(9.5, 10));
}

void repeater(QPainter& p, const QColor& ink) {
    // A radio mast with waves on both sides.
    p.setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(8, 5), QPointF(4.5, 15));
    p.drawLine(QPointF(8, 5), QPointF(11.5, 15));
    p.drawLine(QPointF(6, 11), QPointF(10, 11));
    p.setBrush(ink);
    p.drawEllipse(QRectF(6.5, 3, 3, 3));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. This arc
    // starts at 30 degrees and spans 120, so it ends at 150 and is symmetrical about the mast; the
    // outer one runs from 35 to 145.
    p.drawArc(QRectF(3, 0.5, 10, 8), 30 * 16, 120 * 16);
    p.drawArc(QRectF(1, -1, 14, 11), 35 * 16, 110 * 16);
}

void boxWithArrow(QPainter& p, const QColor& ink, const QColor& fill, bool inwards) {
    // The endpoint's card as a box; the arrow goes into it for an input, out of it for an output.
    p.setPen(QPen(ink, 1.2));
    p.setBrush(fill);
    // The box comes first so that the arrow stays visible on its fill. Inwards, the tip at 12.5
    // lies inside the box, which spans 8.5 to 14.5; outwards, the shaft starts at 4.0 inside a box
    // from 1.5 to 7.5.
    if (inwards) {
        p.drawRect(QRectF(8.5, 2.5, 6, 11));
        arrowRight(p, ink, 8.0, 0.5, 12.5);
    } else {
        p.drawRect(QRectF(1.5, 2.5, 6, 11));
        arrowRight(p, ink, 8.0, 4.0, 15.5);
    }
}

void tick(QPainter& p, const QColor& ink) {
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(4, 8.5), QPointF(7, 11.5), QPointF(12.5, 4.5)}));
}

// The shackle is drawn before the body. Closed, it is a half circle centred over the body; open,
// it sits 3 units further right and 1 higher, and its arc starts at 20 degrees, so the right-hand
// end stops short.
void padlock(QPainter& p, const QColor& ink, const QColor& fill, bool closed) {
    p.setPen(QPen(ink, 1.6));
    p.setBrush(Qt::NoBrush);
    if (closed)
        p.drawArc(QRectF(4.5, 1.5, 7, 9), 0, 180 * 16);
    else
        p.drawArc(QRectF(7.5, 0.5, 7, 9), 20 * 16, 160 * 16);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(fill);
    p.drawRect(QRectF(3, 7, 10, 8));
    p.setBrush(ink);
    p.drawEllipse(QRectF(7, 9.5, 2, 2));
}

// The two directions mirror each other about y = 8: the upward tip at 1 becomes 15, and the shaft
// end at 6 becomes 10. As in arrowRight, shaft and head overlap by one unit.
void verticalArrow(QPainter& p, const QColor& ink, bool up) {
    p.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(ink);
    if (up) {
        p.drawLine(QPointF(8, 15), QPointF(8, 6));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(8, 1), QPointF(12.5, 7)}));
    } else {
        p.drawLine(QPointF(8, 1), QPointF(8, 10));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(3.5, 9), QPointF(8, 15), QPointF(12.5, 9)}));
    }
}

// Leaves a dashed pen behind; verticalArrow, which follows it in the alert icons, sets a solid one
// of its own.
void limitLine(QPainter& p, const QColor& ink, qreal y) {
    p.setPen(QPen(ink, 1.2, Qt::DashLine));
    p.drawLine(QPointF(0.5, y), QPointF(15.5, y));
}

// Colours for the numbered and alert icons. The glyphs take their ink from the caller and use only
// white from here, as a fill.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kGrey(150, 150, 150);
const QColor kLightGrey(215, 215, 215);
const QColor kNavy(20, 40, 140);
const QColor kGreen(20, 150, 40);
const QColor kRed(200, 30, 30);
const QColor kAmber(230, 160, 20);
const QColor kPaleBlue(190, 215, 250);
const QColor kPaleYellow(255, 245, 180);

// These icons have fixed colours, so their functions ignore the ink they are given. The map is
// sorted by number, which also sets the order of numbers().
const std::map<int, Draw>& numberedIcons() {
    static const std::map<int, Draw> icons = {
        {IconEndpointArrow, [](QPainter& p, const QColor&) { arrowRight(p, kNavy); }},
        {IconInterval, [](QPainter& p, const QColor&) { clock(p, kNavy, kPaleYellow); }},
        {IconStateChangeUndetected,
         [](QPainter& p, const QColor&) {
             // The triangle goes first so that the red cross lies on top of it.
             delta(p, kNavy, kPaleBlue);
             cross(p, kRed, QRectF(3, 3, 10, 10), 2.2);
         }},
        {IconStateChange, [](QPainter& p, const QColor&) { delta(p, kNavy, kPaleBlue); }},
        {IconDialStateChange, [](QPainter& p, const QColor&) { delta(p, kGreen, kPaleYellow); }},
        {IconTelephone, [](QPainter& p, const QColor&) { telephone(p, kBlack, kRed); }},
        {IconLeasedLine, [](QPainter& p, const QColor&) { leasedLine(p, kBlack, kAmber); }},
        {IconApplication,
         [](QPainter& p, const QColor&) {
             // The node: a box with an aerial and a signal.
             p.setPen(QPen(kBlack, 1.0));
             p.setBrush(kNavy);
             p.drawRoundedRect(QRectF(2, 8, 12, 7), 1.5, 1.5);
             p.setBrush(kGreen);
             p.drawEllipse(QRectF(4, 10.5, 2, 2));
             p.setPen(QPen(kBlack, 1.4));
             p.drawLine(QPointF(11, 8), QPointF(11, 2));
             p.setPen(QPen(kRed, 1.2));
             p.setBrush(Qt::NoBrush);
             p.drawArc(QRectF(8, 0, 6, 5), 0, 180 * 16);
         }},
        {IconNoErrors,
         [](QPainter& p, const QColor&) {
             // The rim is a darker shade of the fill, which sets the disc off from its
             // surroundings.
             p.setPen(QPen(kGreen.darker(130), 1.0));
             p.setBrush(kGreen);
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             tick(p, kWhite);
         }},
        {IconPllUnlocked, [](QPainter& p, const QColor&) { padlock(p, kBlack, kRed, false); }},
        {IconPllLocked, [](QPainter& p, const QColor&) { padlock(p, kBlack, kGreen, true); }},
        {IconLeasedLineOff, [](QPainter& p, const QColor&) { leasedLine(p, kGrey, kLightGrey); }},
        {IconTelephoneOff, [](QPainter& p, const QColor&) { telephone(p, kGrey, kLightGrey); }},
        {IconError,
         [](QPainter& p, const QColor&) {
             p.setPen(QPen(kRed.darker(130), 1.0));
             p.setBrush(kRed);
             p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
             cross(p, kWhite, QRectF(4.5, 4.5, 7, 7), 2.4);
         }},
    };
    return icons;
}

// The list-row glyphs are drawn in one ink; drawGlyphIcon turns their black into the text colour.
const std::map<QString, Draw>& glyphIcons() {
    static const std::map<QString, Draw> glyphs = {
        {QStringLiteral("CONNLBIconArrow"), [](QPainter& p, const QColor& ink) { arrowRight(p, ink); }},
        {QStringLiteral("CONNLBIconClock"), [](QPainter& p, const QColor& ink) { clock(p, ink, kWhite); }},
        {QStringLiteral("CONNLBIconDelta"), [](QPainter& p, const QColor& ink) { delta(p, ink, kWhite); }},
        {QStringLiteral("CONNLBIconDeltaX"),
         [](QPainter& p, const QColor& ink) {
             // With a single ink the cross cannot stand out by colour as it does in the numbered
             // icon, so it is smaller and lies on the white inside of the triangle.
             delta(p, ink, kWhite);
             cross(p, ink, QRectF(4.5, 6.5, 7, 7), 1.6);
         }},
        {QStringLiteral("RoutingRepeaterIcon"), [](QPainter& p, const QColor& ink) { repeater(p, ink); }},
        {QStringLiteral("RoutingLeasedLineIcon"),
         [](QPainter& p, const QColor& ink) { leasedLine(p, ink, kWhite); }},
        {QStringLiteral("RoutingTelephoneIcon"),
         [](QPainter& p, const QColor& ink) { telephone(p, ink, kWhite); }},
        {QStringLiteral("DUCLBIconInput"),
         [](QPainter& p, const QColor& ink) { boxWithArrow(p, ink, kWhite, true); }},
        {QStringLiteral("DUCLBIconOutput"),
         [](QPainter& p, const QColor& ink) { boxWithArrow(p, ink, kWhite, false); }},
        {QStringLiteral("DUCLBIconArrow"), [](QPainter& p, const QColor& ink) { arrowRight(p, ink); }},
        {QStringLiteral("DUCLBIconDelta"), [](QPainter& p, const QColor& ink) { delta(p, ink, kWhite); }},
        {QStringLiteral("DUCLBIconClock"), [](QPainter& p, const QColor& ink) { clock(p, ink, kWhite); }},
        {QStringLiteral("DUCLBIconTelephone"),
         [](QPainter& p, const QColor& ink) { telephone(p, ink, kWhite); }},
        {QStringLiteral("DUCLBIconLeasedLine"),
         [](QPainter& p, const QColor& ink) { leasedLine(p, ink, kWhite); }},
    };
    return glyphs;
}

// The alert list draws its icons in their own colours.
const std::map<QString, Draw>& alertIcons() {
    // image() searches this table before the glyphs, so a name used in both would hide the glyph
    // there.
    static const std::map<QString, Draw> icons = {
        {QStringLiteral("AlertOutputIcon"),
         [](QPainter& p, const QColor&) { boxWithArrow(p, kRed.darker(120), kPaleYellow, false); }},
        {QStringLiteral("AlertInputIcon"),
         [](QPainter& p, const QColor&) { boxWithArrow(p, kGreen.darker(120), kPaleBlue, true); }},
        {QStringLiteral("AlertChangesStateIcon"),
         [](QPainter& p, const QColor&) {
             // A square wave: the state flips.
             p.setPen(QPen(kNavy, 1.6));
             p.drawPolyline(QPolygonF({QPointF(0.5, 12), QPointF(5, 12), QPointF(5, 4), QPointF(11, 4),
                                       QPointF(11, 12), QPointF(15.5, 12)}));
         }},
        {QStringLiteral("AlertChangesToIcon"), [](QPainter& p, const QColor&) { arrowRight(p, kNavy); }},
        {QStringLiteral("AlertChangesByIcon"),
         [](QPainter& p, const QColor&) { delta(p, kNavy, kPaleBlue); }},
        {QStringLiteral("AlertIncreasesIcon"),
         [](QPainter& p, const QColor&) { verticalArrow(p, kGreen, true); }},
        {QStringLiteral("AlertDecreasesIcon"),
         [](QPainter& p, const QColor&) { verticalArrow(p, kRed, false); }},
        {QStringLiteral("AlertGoesBelowIcon"),
         [](QPainter& p, const QColor&) {
             // The arrow runs from y = 1 down to 15 and crosses the line at 5, so its head ends
             // well beyond the limit. The icon for going above mirrors this with the line at 11.
             limitLine(p, kBlack, 5);
             verticalArrow(p, kRed, false);
         }},
        {QStringLiteral("AlertGoesAboveIcon"),
         [](QPainter& p, const QColor&) {
             limitLine(p, kBlack, 11);
             verticalArrow(p, kGreen, true);
         }},
        {QStringLiteral("AlertHysteresisIcon"),
         [](QPainter& p, const QColor&) {
             // The loop a hysteresis draws: up on one line, back down on another.
             p.setPen(QPen(kAmber.darker(130), 1.5));
             p.setBrush(Qt::NoBrush);
             // Both lines join (1, 13) and (15, 3), but one rises at x = 10 and the other falls at
             // x = 6; together they close the loop.
             p.drawPolyline(QPolygonF({QPointF(1, 13), QPointF(10, 13), QPointF(10, 3), QPointF(15, 3)}));
             p.drawPolyline(QPolygonF({QPointF(15, 3), QPointF(6, 3), QPointF(6, 13), QPointF(1, 13)}));
         }},
    };
    return icons;
}

// An opaque background gives an image without alpha, any other one a premultiplied image that
// stays transparent where nothing is drawn. The size must be positive; both image() overloads
// check that before they call.
QImage render(const Draw& draw, int size, const QColor& ink, bool smooth, const QColor& background) {
    QImage img(size, size,
               background.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    img.fill(background);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, smooth);
    // The scale applies to pen widths as well: at size 32 the factor is 2, and a pen of 1.6
    // becomes 3.2 pixels wide.
    p.scale(size / kGrid, size / kGrid);
    draw(p, ink);
    // Painting has to end before the image is returned, since an image must not be handed on while
    // a painter is still active on it.
    p.end();
    return img;
}

} // namespace

// The icon is drawn smoothly on a transparent ground. The black ink only fills the parameter, as
// the numbered icons bring their own colours.
QImage IconLibrary::image(int number, int size) {
    const auto& icons = numberedIcons();
    const auto it = icons.find(number);
    if (it == icons.end() || size <= 0) return {};
    return render(it->second, size, kBlack, true, Qt::transparent);
}

// The table that holds the name decides the style: alert icons come out smooth and transparent,
// glyphs hard-edged on opaque white as in glyph(), but at the size asked for.
QImage IconLibrary::image(const QString& name, int size) {
    if (size <= 0) return {};
    if (const auto it = alertIcons().find(name); it != alertIcons().end())
        return render(it->second, size, kBlack, true, Qt::transparent);
    if (const auto it = glyphIcons().find(name); it != glyphIcons().end())
        return render(it->second, size, kBlack, false, kWhite);
    return {};
}

QPixmap IconLibrary::pixmap(int number, int size) {
    const QImage img = image(number, size);
    return img.isNull() ? QPixmap() : QPixmap::fromImage(img);
}

// Each size is drawn afresh from the grid rather than scaled from another pixmap, which keeps the
// lines sharp. An unknown number adds no pixmap, and the returned icon is null.
QIcon IconLibrary::icon(int number) {
    QIcon result;
    for (const int size : {16, 24, 32, 48, 64}) {
        const QPixmap pm = pixmap(number, size);
        if (!pm.isNull()) result.addPixmap(pm);
    }
    return result;
}

// Finds glyph names only; the name of an alert icon gives a null image here although image() knows
// it.
QImage IconLibrary::glyph(const QString& name) {
    const auto it = glyphIcons().find(name);
    if (it == glyphIcons().end()) return {};
    // Hard edges: drawGlyphIcon mixes grey pixels bitwise, which would fringe the text colour.
    return render(it->second, kGlyphSize, kBlack, false, kWhite);
}

std::vector<int> IconLibrary::numbers() {
    std::vector<int> result;
    for (const auto& [number, draw] : numberedIcons())
        result.push_back(number);
    return result;
}

// The glyph names come first and the alert names after them. Each group is sorted by its map, the
// list as a whole is not.
QStringList IconLibrary::names() {
    QStringList result = glyphNames();
    for (const auto& [name, draw] : alertIcons())
        result << name;
    return result;
}

// These are exactly the names that glyph() accepts.
QStringList IconLibrary::glyphNames() {
    QStringList result;
    for (const auto& [name, draw] : glyphIcons())
        result << name;
    return result;
}

} // namespace olk::controls
