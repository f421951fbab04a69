// The GUI's translations: the user's first language that has one is loaded, English ends the search,
// the Qt-free libraries' texts follow it, and every German text keeps its source's placeholders,
// link marks and mnemonic.
#include <functional>

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cerrno>

#include "app/Translations.h"
#include "diagcore/MemoryView.h"
#include "editor/DUCListBox.h"
#include "link/LinkChannel.h"
#include "link/LinkProgress.h"
#include "link/TransferRecovery.h"
#include "nodeconf/ErrorCode.h"
#include "platform/PortOpenError.h"

namespace {

class Translations : public ::testing::Test {
  protected:
    // Installed translations belong to the whole application, so they are removed after each test,
    // even one that ended early on a failed ASSERT. Each test can therefore begin by expecting
    // English.
    void TearDown() override { olk::app::removeTranslations(); }
};

QString frameText(const char* text) {
    // The context must match the one in the translation file. Without a matching entry, translate
    // returns the source text itself, which is how the tests recognise English.
    return QCoreApplication::translate("olk::app::NMFrame", text);
}

// What a translation must keep of its source: placeholders, link marks, the spinner's separator.
QStringList marks(const QString& text) {
    // Matches a percent sign with one digit, d or s, and single @ and | characters. "%1 of %2|@"
    // gives %1, %2, | and @.
    static const QRegularExpression mark(QStringLiteral("%[0-9ds]|@|\\|"));
    QStringList found;
    for (const QRegularExpressionMatch& m : mark.globalMatch(text))
        found << m.captured();
    // A translation may put its placeholders in another order, so only the sorted lists are
    // compared. Duplicates stay in, so a mark used twice must appear twice in both texts.
    found.sort();
    return found;
}

int mnemonics(const QString& text) {
    // A double ampersand shows a literal one and is removed first, from a copy because remove
    // changes the string. "Se&nd to Node" counts 1, "A && B" counts 0.
    return static_cast<int>(QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&')));
}

} // namespace

TEST_F(Translations, firstLanguageWithATranslation_isLoaded_andEnglishEndsTheSearch) {
    // The French entries are passed over because they have no translation, and the result names
    // the language that was loaded.
    EXPECT_EQ(olk::app::installTranslations({"fr_FR", "fr", "de_DE", "de"}), QStringLiteral("de"));
    EXPECT_EQ(frameText("Se&nd to Node"), QStringLiteral("An Knoten sen&den"));
    // The Qt-free texts, also those with a number filled in.
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::kNodeNumberEmpty), "Das Feld Knotennummer ist leer");
    // The index 3 packed into the code reappears in the text, which shows that the number is
    // filled in after the translation is looked up.
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::makeIndexedCode(3, 4201)), "Rufnummer 3 ist leer");
    // The same code must read English again straight away, so the Qt-free library may not hold on
    // to the German text.
    olk::app::removeTranslations();
    EXPECT_EQ(olk::nodeconf::errorText(olk::nodeconf::makeIndexedCode(3, 4201)),
              "Telephone Number 3 is empty");

    // German is available but comes after English, so the search ends before reaching it. An empty
    // string reports that nothing was loaded, and the empty list below gives the same.
    EXPECT_EQ(olk::app::installTranslations({"en_GB", "en", "de"}), QString());
    EXPECT_EQ(frameText("Se&nd to Node"), QStringLiteral("Se&nd to Node"));
    EXPECT_EQ(olk::app::installTranslations({}), QString());
}

// The dialup list's interval column: hours as the node writes them, minutes with the unit a German
// reader knows; English unchanged.
TEST_F(Translations, dialupListIntervals_showTheMinutesUnitOfTheLanguage) {
    using olk::editor::DUCListBox;
    // No translation is installed yet, so this is the English form. Below an hour the minutes
    // carry a unit; 90 splits into 1h and 30, and 120 drops the zero minutes.
    EXPECT_EQ(DUCListBox::intervalText(45), QStringLiteral("45mn"));
    olk::app::installTranslations({"de"});
    EXPECT_EQ(DUCListBox::intervalText(45), QStringLiteral("45 min"));
    EXPECT_EQ(DUCListBox::intervalText(90), QStringLiteral("1h30"));
    EXPECT_EQ(DUCListBox::intervalText(120), QStringLiteral("2h"));
}

// Texts the Qt-free libraries make for the GUI as well as for olkctl: German once the GUI's
// translation is in, English (olkctl's words) without it.
TEST_F(Translations, qtFreeTextsTheGuiShows_followTheTranslation) {
    using olk::link::LinkChannel;
    // The node number in each line is the index into this array: value 0 at index 0 reads ALARM,
    // value 5 at index 1 reads 10 s.
    const std::int16_t nodeValues[] = {0, 5};
    const struct {
        const char* what;
        // A function instead of a finished string, because each text has to be produced twice:
        // once before the translation is installed and once after.
        std::function<std::string()> text;
        std::string english;
        std::string german;
    } cases[] = {
        {"port reason", [] { return olk::platform::serialOpenReason(EACCES); }, "Permission denied",
         "Zugriff verweigert"},
        {"port hint", [] { return olk::platform::serialPermissionHint("/dev/ttyNONE9"); },
         "Your account may not use /dev/ttyNONE9. Serial ports belong to the group 'dialout': ask an "
         "administrator to add you (sudo usermod -aG dialout $USER), then log out and log in again.",
         "Ihr Benutzerkonto darf /dev/ttyNONE9 nicht verwenden. Serielle Schnittstellen gehören der Gruppe "
         "'dialout': Bitten Sie einen Administrator, Sie aufzunehmen (sudo usermod -aG dialout $USER), und "
         "melden Sie sich dann ab und wieder an."},
        {"node values",
         [&nodeValues] {
             // at() throws if fewer than two lines come back, so a missing line fails the test
             // instead of reading past the end.
             const auto lines = olk::diagcore::nodeValueLines(nodeValues, 2);
             return lines.at(0) + "|" + lines.at(1);
         },
         "Node 0:\tALARM|Node 1:\t10 s", "Knoten 0:\tALARM|Knoten 1:\t10 s"},
        {"link label",
         [] {
             return olk::link::describeProgress(
                        olk::link::progressWord(olk::link::ProgressPhase::Receiving, 1, 2))
                 .label;
         },
         "RCVD", "EMPF"},
        {"interrupted send",
         [] {
             // The progress word carries 2 of 6 parts, which reappears as "2/6" in the text. The
             // restore result Took adds the closing sentence about the task scheduler.
             return olk::link::interruptedStateText(olk::link::flashProgressWord(2, 6), true,
                                                    LinkChannel::FinalRestore::Took);
         },
         "The node's stored configuration is incomplete (2/6 parts committed to flash): send the "
         "configuration "
         "again. Its task scheduler was switched back to normal.",
         "Die gespeicherte Konfiguration des Knotens ist unvollständig (2/6 Teile in den Flash-Speicher "
         "geschrieben): Senden Sie die Konfiguration erneut. Sein Task-Scheduler wurde wieder auf "
         "Normalbetrieb umgeschaltet."},
        // A link code has no text of its own in either language: the plain words follow it.
        {"link failure", [] { return olk::link::transferFailureText(LinkChannel::kCommandTimeout, ""); },
         "Unknown Error: " + std::to_string(LinkChannel::kCommandTimeout) +
             "\nThe node did not answer a command in time.",
         "Unbekannter Fehler: " + std::to_string(LinkChannel::kCommandTimeout) +
             "\nDer Knoten hat auf einen Befehl nicht rechtzeitig geantwortet."},
    };
    // The English pass has to come first, while no translation is installed. The row's name is
    // printed on failure, since the loop gives the same line for every case.
    for (const auto& c : cases)
        EXPECT_EQ(c.text(), c.english) << c.what;
    // Stops here if German did not load; otherwise every row below would fail for that single
    // reason.
    ASSERT_EQ(olk::app::installTranslations({"de"}), QStringLiteral("de"));
    for (const auto& c : cases)
        EXPECT_EQ(c.text(), c.german) << c.what;
}

TEST_F(Translations, everyGermanText_keepsItsSourcesMarksAndOneMnemonic) {
    // Reads the translation source from the source tree, through a path fixed at build time, so
    // the check does not depend on what is installed in the application.
    QFile file(QStringLiteral(OLK_SOURCE_DIR "/data/translations/olkmgr_de.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString source;
    int checked = 0;
    // atEnd also becomes true after a parse error, so malformed XML ends the loop and is reported
    // by the hasError check below.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == QLatin1String("source")) {
            // Kept until the next source element, because a message's translation follows its
            // source in the file.
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // By default readElementText raises an error on nested elements, so a translation made
            // of several forms would fail the test rather than be skipped.
            const QString translation = xml.readElementText();
            EXPECT_FALSE(translation.isEmpty()) << source.toStdString();
            // The source text is attached to each expectation, so a failure names the message at
            // fault and the remaining messages are still checked.
            EXPECT_EQ(marks(translation), marks(source)) << source.toStdString();
            EXPECT_EQ(mnemonics(translation), mnemonics(source)) << source.toStdString();
            ++checked;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // Guards against passing without having checked anything, for example if the element names no
    // longer matched and the loop found no translations.
    EXPECT_GT(checked, 400);
}
