// The frame caption: version text, untitled and changed marks, and how long paths are shortened.
#include <gtest/gtest.h>

#include "app/Caption.h"

using olk::app::buildCaption;
using olk::app::CaptionInputs;
using olk::app::skipPathElement;

namespace {

// The name is printed with a failed comparison, since all the cases share one loop.
struct CaptionCase {
    const char* name;
    CaptionInputs in;
    const char* expected;
};

CaptionInputs inputs(const char* file, olk::editor::DocumentState state, bool changed, bool version,
                     bool trinomial, bool shortens) {
    CaptionInputs in;
    in.fileName = QString::fromUtf8(file);
    in.documentState = state;
    in.changed = changed;
    in.showsVersion = version;
    in.versionTrinomial = trinomial;
    in.shortensPath = shortens;
    return in;
}

} // namespace

TEST(Caption, captionExamples_matchExactly) {
    const CaptionCase cases[] = {
        {"drive letter only",
         inputs(R"(C:\Plant\North\pump-station-number-one.olc)", olk::editor::kEditing, false, true, true,
                true),
         R"(Orvalink Node Manager 2.07C.0061 - ...\Plant\North\pump-station-number-one.olc)"},
        {"cut three times",
         inputs(R"(C:\Data\Configurations\Plant\pump-station.olc)", olk::editor::kEditing, false, true, true,
                true),
         R"(Orvalink Node Manager 2.07C.0061 - ...Configurations\Plant\pump-station.olc)"},
        {"42 chars, no shortening",
         inputs(R"(C:\Plant\North\pump-station-number-one.olc)", olk::editor::kEditing, false, true, true,
                false),
         "Orvalink Node Manager 2.07C.0061 - {NameTooLong}"},
        {"45 chars, no shortening",
         inputs(R"(C:\Data\Configurations\Plant\pump-station.olc)", olk::editor::kEditing, false, true, true,
                false),
         "Orvalink Node Manager 2.07C.0061 - {NameTooLong}"},
        {"untitled, changed, binomial", inputs("", olk::editor::kEditing, true, true, false, true),
         "Orvalink Node Manager 2.07C - <Untitled> *"},
        {"nothing open", inputs("", olk::editor::kNoDocument, false, true, true, true),
         "Orvalink Node Manager 2.07C.0061"},
        {"diagnostics view untitled", inputs("", olk::editor::kOpenBehindView, false, false, true, true),
         "Orvalink Node Manager - <Untitled>"},
        {"short path kept", inputs("/tmp/a.olc", olk::editor::kEditing, true, false, true, true),
         "Orvalink Node Manager - /tmp/a.olc *"},
        {"exactly 40 kept",
         inputs("/home/engineer/configs/north/station.olc", olk::editor::kEditing, false, false, true, true),
         "Orvalink Node Manager - /home/engineer/configs/north/station.olc"},
        {"unix path shortened",
         inputs("/home/engineer/configs/north/station-one.olc", olk::editor::kEditing, false, false, true,
                true),
         "Orvalink Node Manager - ...engineer/configs/north/station-one.olc"},
        {"no separator empties",
         inputs("abcdefghijabcdefghijabcdefghijabcdefghijX", olk::editor::kEditing, false, false, true, true),
         "Orvalink Node Manager"},
    };
    for (const CaptionCase& c : cases)
        EXPECT_EQ(buildCaption(c.in).toStdString(), c.expected) << c.name;
}

TEST(Caption, skipPathElement_treatsDoubledSeparatorsAsOne) {
    // The cut ends after the first separator, and a colon counts as one. Doubled slashes or
    // backslashes go together, but of two colons only the first goes, so "::x" leaves ":x".
    const std::pair<const char*, const char*> cases[] = {
        {R"(C:\a)", R"(\a)"},
        {R"(\\server\share)", R"(server\share)"},
        {"//host/x", "host/x"},
        {"a/b/c", "b/c"},
        {"::x", ":x"},
        {"noseparator", ""},
        {"", ""},
        {"x/", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(skipPathElement(QString::fromUtf8(in)).toStdString(), out) << in;
}

TEST(Caption, nonAsciiName_countsCharactersNotBytes) {
    // 40 characters but more than 40 bytes in UTF-8: shown whole.
    const QString name = QStringLiteral("/srv/") + QString(35, QChar(0x00E9));
    CaptionInputs in;
    in.fileName = name;
    in.documentState = olk::editor::kEditing;
    in.showsVersion = false;
    EXPECT_EQ(buildCaption(in), QStringLiteral("Orvalink Node Manager - ") + name);
}
