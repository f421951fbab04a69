// The GUI's translations: the user's first language that has one is loaded, English ends the search,
// the Qt-free libraries' texts follow it, and every German text keeps its source's placeholders,
// link marks and mnemonic.
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include "app/Translations.h"
#include "nodeconf/ErrorCode.h"

namespace {

class Translations : public ::testing::Test {
  protected:
    void TearDown() override { olk::app::removeTranslations(); }
};

QString frameText(const char* text) {
    return QCoreApplication::translate("olk::app::NMFrame", text);
}

// What a translation must keep of its source: placeholders, link marks, the spinner's separator.
QStringList marks(const QString& text) {
    static const QRegularExpression mark(QStringLiteral("%[0-9ds]|@|\\|"));
    QStringList found;
    for (const QRegularExpressionMatch& m : mark.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

int mnemonics(const QString& text) {
    return static_cast<int>(QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&')));
}

} // namespace

TEST_F(Translations, firstLanguageWithATranslation_isLoaded_andEnglishEndsTheSearch) {
    EXPECT_EQ(olk::app::installTranslations({"fr_FR", "fr", "de_DE", "de"}), QStringLiteral("de"));
    EXPECT_EQ(frameText("Se&nd to Node"), QStringLiteral("An Knoten sen&den"));
    // The Qt-free texts, also those with a number filled in.
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::kNodeNumberEmpty), "Das Feld Knotennummer ist leer");
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::makeIndexedCode(3, 4201)), "Rufnummer 3 ist leer");
    olk::app::removeTranslations();
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::makeIndexedCode(3, 4201)),
              "Telephone Number 3 is empty");

    EXPECT_EQ(olk::app::installTranslations({"en_GB", "en", "de"}), QString());
    EXPECT_EQ(frameText("Se&nd to Node"), QStringLiteral("Se&nd to Node"));
    EXPECT_EQ(olk::app::installTranslations({}), QString());
}

TEST_F(Translations, everyGermanText_keepsItsSourcesMarksAndOneMnemonic) {
    QFile file(QStringLiteral(OLK_SOURCE_DIR "/data/translations/olkmgr_de.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int checked = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString translation = xml.readElementText();
            EXPECT_FALSE(translation.isEmpty()) << source.toStdString();
            EXPECT_EQ(marks(translation), marks(source)) << source.toStdString();
            EXPECT_EQ(mnemonics(translation), mnemonics(source)) << source.toStdString();
            ++checked;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(checked, 400);
}
