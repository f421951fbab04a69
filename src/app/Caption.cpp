#include "app/Caption.h"

#include <QCoreApplication>

namespace olk::app {

namespace {
bool isSeparator(QChar c) {
    return c == u':' || c == u'/' || c == u'\\';
}
} // namespace

QString skipPathElement(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isSeparator(text[i])) continue;
        qsizetype next = i + 1;
        // Only slashes pair up, so "//host/x" gives "host/x"; a colon is skipped alone.
        if (text[i] != u':' && next < text.size() && text[next] == text[i]) ++next;
        return text.mid(next);
    }
    return {};
}

QString versionText(bool trinomial) {
    QString version = QString::fromLatin1(kProgramVersion);
    if (!trinomial) {
        // "2.07C.0061" becomes "2.07C".
        const qsizetype dot = version.lastIndexOf(u'.');
        if (dot > 0) version.truncate(dot);
    }
    return version;
}

QString buildCaption(const CaptionInputs& in) {
    QString name = in.fileName;
    if (name.isEmpty() && in.documentState != editor::kNoDocument)
        name = QCoreApplication::translate("olk::app::Caption", "<Untitled>");

    bool shortened = false;
    if (in.shortensPath) {
        while (!name.isEmpty() && name.size() > kCaptionNameLimit) {
            name = skipPathElement(name);
            shortened = true;
        }
    }
    if (name.size() > kCaptionNameLimit) name = QStringLiteral("{NameTooLong}");

    QString caption = QString::fromLatin1(kProgramTitle);
    if (in.showsVersion) caption += u' ' + versionText(in.versionTrinomial);
    if (!name.isEmpty()) caption += QStringLiteral(" - ");
    if (in.shortensPath && shortened && !name.isEmpty()) caption += QStringLiteral("...");
    caption += name;
    if (in.changed) caption += QStringLiteral(" *");
    return caption;
}

} // namespace olk::app
