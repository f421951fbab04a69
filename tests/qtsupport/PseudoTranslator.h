#pragma once

#include <QCoreApplication>
#include <QTranslator>

namespace olk::test {

/// A pseudo-locale for layout tests: every text comes back with its letters accented and about 40 %
/// longer, as long translations are, so that a fixed place too small for its text shows. Mnemonics,
/// placeholders (%1, %d, %s), link marks (@) and line breaks stay where they are.
class PseudoTranslator : public QTranslator {
  public:
    static QString pseudo(const QString& source) {
        static const QString plain = QStringLiteral("aeiouyAEIOUYcnsCNS");
        static const QString accented = QStringLiteral(u"áéîõüÿÅÉÎÕÜŸçñšÇÑŠ");
        QString out;
        int letters = 0;
        for (qsizetype i = 0; i < source.size(); ++i) {
            const QChar c = source.at(i);
            if (c == QLatin1Char('%') && i + 1 < source.size()) {
                out += c;
                out += source.at(++i);
                continue;
            }
            const qsizetype k = plain.indexOf(c);
            out += k >= 0 ? accented.at(k) : c;
            if (c.isLetterOrNumber()) ++letters;
        }
        if (letters == 0) return source;
        // The padding goes before a final link mark or line break, which must stay last.
        qsizetype end = out.size();
        while (end > 0 && (out.at(end - 1) == QLatin1Char('@') || out.at(end - 1) == QLatin1Char('\n')))
            --end;
        const int extra = (letters * 2 + 4) / 5;
        QString padding;
        for (int i = 0; i < extra; ++i)
            padding += QStringLiteral(u"ŵĥ").at(i % 2);
        out.insert(end, QLatin1Char(' ') + padding);
        return out;
    }

    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char* = nullptr, int = -1) const override {
        return source && *source ? pseudo(QString::fromUtf8(source)) : QString();
    }
};

/// Installs the pseudo-locale for the life of the object.
class PseudoLocale {
  public:
    PseudoLocale() { QCoreApplication::installTranslator(&translator_); }
    ~PseudoLocale() { QCoreApplication::removeTranslator(&translator_); }
    PseudoLocale(const PseudoLocale&) = delete;
    PseudoLocale& operator=(const PseudoLocale&) = delete;

  private:
    PseudoTranslator translator_;
};

} // namespace olk::test
