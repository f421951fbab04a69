#pragma once

#include <vector>

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include "nodeconf/ErrorCode.h"

namespace olk::controls {

/// Icon resource numbers used by the dialogs.
enum IconNumber {
    IconEndpointArrow = 12001,
    IconInterval = 12005,
    IconStateChangeUndetected = nodeconf::kMarkedRowIcon,
    IconStateChange = 12008,
    IconDialStateChange = 12009,
    IconTelephone = 12010,
    IconLeasedLine = 12011,
    IconApplication = 12012,
    IconNoErrors = nodeconf::kNoErrorIcon,
    IconPllUnlocked = 12014,
    IconPllLocked = 12015,
    IconLeasedLineOff = 12016,
    IconTelephoneOff = 12017,
    IconError = nodeconf::kErrorIcon,
};

/// Side of the square black-on-white glyphs that list rows paint with drawGlyphIcon.
inline constexpr int kGlyphSize = 16;

/// Every icon of the program, by resource number and by resource name. They are drawn with
/// QPainter at the size asked for, so there are no bitmaps to keep in step. UI thread only.
class IconLibrary {
  public:
    /// The icon in colour on a transparent background; a null image for an unknown number.
    static QImage image(int number, int size);
    /// The named icon in colour (glyph names give their black-on-white image scaled); null when unknown.
    static QImage image(const QString& name, int size);
    static QPixmap pixmap(int number, int size);
    /// The icon at the usual window and menu sizes.
    static QIcon icon(int number);
    /// A named glyph, black on white, kGlyphSize square, for drawGlyphIcon; null for other names.
    static QImage glyph(const QString& name);

    static std::vector<int> numbers();
    /// Names of the list-row icons: the glyphs and the alert list's colour icons.
    static QStringList names();
    static QStringList glyphNames();
};

} // namespace olk::controls
