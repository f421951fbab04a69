// EngineeringDialog: endpoints pre-filled from the catalogue, output buttons that queue a raw
// command only for a valid endpoint, the memory line's messages, the message list's limit and
// Deepen.
#include <deque>
#include <string>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "diag/EngineeringDialog.h"
#include "platform/Settings.h"
#include "support/DiagFixture.h"

using olk::diag::EngineeringDialog;

namespace {

// Drives the dialog through its control ids, on top of the inherited link worker and channel.
// Tests put text into the edits and click buttons, then look at the widgets or ask the worker
// whether a command is waiting. The dialog is a member of this class, so it is destroyed before
// the inherited worker it was built on.
class Engineering : public olk::test::ViewFixture {
  protected:
    // May be called again within a test: the new dialog is built first, and the old one is
    // destroyed when the pointer is assigned.
    void make() { dialog = std::make_unique<EngineeringDialog>(*worker); }
    // The cast is unchecked, so W must be the real widget type behind the id.
    template <typename W> W* get(int id) const { return static_cast<W*>(dialog->control(id)); }
    QLineEdit* edit(int id) const { return get<QLineEdit>(id); }
    void click(int id) const { get<QPushButton>(id)->click(); }
    /// Whether a raw command is waiting in the link worker (a second one is then refused).
    bool rawCommandQueued() const {
        // The probe has a side effect: if nothing was waiting, it may itself be queued. Ask only
        // once per worker, or a second call can answer true because of the first.
        const std::uint8_t probe[1] = {0};
        return worker->queueRawCommand(probe, 1) == -3;
    }

    /// The node's messages waiting at the port, taken through the link worker.
    std::deque<std::string>& waiting = channel.waiting;
    std::unique_ptr<EngineeringDialog> dialog;
};

} // namespace

TEST_F(Engineering, catalogue_fillsOnlyTheEmptyEndpointEdits) {
    make();
    // Typed before the catalogue arrives, so the test can tell a kept entry from a filled one.
    edit(EngineeringDialog::PulseEdit)->setText(QStringLiteral("P9.2"));
    dialog->setStaticData(olk::test::demoCatalogue());
    EXPECT_EQ(edit(EngineeringDialog::DigitalEdit)->text(), QStringLiteral("D1.1"));
    EXPECT_EQ(edit(EngineeringDialog::PulseEdit)->text(), QStringLiteral("P9.2"));
    EXPECT_EQ(edit(EngineeringDialog::VoltsEndpointEdit)->text(), QStringLiteral("A2.1"));
    EXPECT_EQ(edit(EngineeringDialog::MilliAmpsEndpointEdit)->text(), QStringLiteral("A2.1"));
}

TEST_F(Engineering, outputButtons_queueACommandOnlyForAValidEndpoint) {
    // A valueEdit of 0 marks a button that takes no value. Refused rows mostly differ from an
    // accepted one in a single point: 20 mA is queued for A2.2 but not for D2.2.
    struct Case {
        int endpointEdit;
        const char* endpoint;
        int valueEdit;
        const char* value;
        int button;
        bool queued;
    } cases[] = {
        {EngineeringDialog::DigitalEdit, "D1.3", 0, "", EngineeringDialog::OnButton, true},
        {EngineeringDialog::DigitalEdit, "D1.17", 0, "", EngineeringDialog::OnButton, false},
        {EngineeringDialog::DigitalEdit, "12 D1.3", 0, "", EngineeringDialog::OffButton, false},
        {EngineeringDialog::PulseEdit, "P3.2", EngineeringDialog::PulseCountEdit, "5",
         EngineeringDialog::PulsesButton, true},
        // Channel 16 cannot carry pulses.
        {EngineeringDialog::PulseEdit, "P3.16", EngineeringDialog::PulseCountEdit, "5",
         EngineeringDialog::PulsesButton, false},
        {EngineeringDialog::PulseEdit, "P3.2", EngineeringDialog::PulseCountEdit, "",
         EngineeringDialog::PulsesButton, false},
        {EngineeringDialog::VoltsEndpointEdit, "A2.1", EngineeringDialog::VoltsValueEdit, "2.5",
         EngineeringDialog::VoltsButton, true},
        {EngineeringDialog::VoltsEndpointEdit, "A2.1", EngineeringDialog::VoltsValueEdit, "5.001",
         EngineeringDialog::VoltsButton, false},
        {EngineeringDialog::MilliAmpsEndpointEdit, "A2.2", EngineeringDialog::MilliAmpsValueEdit, "20",
         EngineeringDialog::MilliAmpsButton, true},
        {EngineeringDialog::MilliAmpsEndpointEdit, "D2.2", EngineeringDialog::MilliAmpsValueEdit, "20",
         EngineeringDialog::MilliAmpsButton, false},
    };
    for (const Case& c : cases) {
        // A fresh worker each time: the probe below leaves a command queued.
        dialog.reset();
        // The dialog is reset first because it was built on the old worker, which this assignment
        // destroys.
        worker = std::make_unique<olk::link::LinkWorker>(channel);
        make();
        edit(c.endpointEdit)->setText(QString::fromLatin1(c.endpoint));
        if (c.valueEdit != 0) edit(c.valueEdit)->setText(QString::fromLatin1(c.value));
        click(c.button);
        EXPECT_EQ(rawCommandQueued(), c.queued) << c.endpoint << " " << c.value;
    }
}

TEST_F(Engineering, memoryRead_showsTheAddressCheckOrEmptiesTheLine) {
    make();
    auto* line = get<QPlainTextEdit>(EngineeringDialog::MemoryLine);
    EXPECT_TRUE(line->isReadOnly());
    click(EngineeringDialog::ReadButton);
    EXPECT_EQ(line->toPlainText(), QStringLiteral("Address Field is empty"));
    edit(EngineeringDialog::AddressEdit)->setText(QStringLiteral("1f"));
    // Index 1 is decimal and index 0 hexadecimal, so "1f" is refused here for its digit f.
    get<QComboBox>(EngineeringDialog::RadixList)->setCurrentIndex(1);
    click(EngineeringDialog::ReadButton);
    EXPECT_EQ(line->toPlainText(),
              QStringLiteral("Address Field contains hexadecimal digits, but decimal has been selected"));
    get<QComboBox>(EngineeringDialog::RadixList)->setCurrentIndex(0);
    EXPECT_TRUE(line->toPlainText().isEmpty()) << "a change of radix empties the line";
    // Read as hexadecimal, 123450 is 1193040, above the limit FFFFF, which is 1048575. The later
    // 1230 is 4656 and passes.
    edit(EngineeringDialog::AddressEdit)->setText(QStringLiteral("123450"));
    click(EngineeringDialog::ReadButton);
    EXPECT_EQ(line->toPlainText(), QStringLiteral("Address Field is above the highest address, FFFFF"));
    edit(EngineeringDialog::AddressEdit)->setText(QStringLiteral("1230"));
    // Stands in for a block read earlier, so the empty line afterwards must come from the click.
    line->setPlainText(QStringLiteral("old block"));
    click(EngineeringDialog::ReadButton);
    EXPECT_TRUE(line->toPlainText().isEmpty()) << "no old block stays while a read is asked";
    EXPECT_FALSE(get<QComboBox>(EngineeringDialog::MemoryList)->isEnabled());
}

TEST_F(Engineering, messages_keepTheNewest50AndSelectTheLast) {
    make();
    for (int i = 1; i <= 51; ++i)
        waiting.push_back("Alarm " + std::to_string(i) + "\r\n");
    // One refresh for each message, so the test holds even if a refresh takes only one from the
    // port.
    for (int i = 0; i < 51; ++i)
        dialog->refresh();
    auto* list = get<QListWidget>(EngineeringDialog::MessageList);
    ASSERT_EQ(list->count(), 50);
    // With 51 messages and room for 50, Alarm 1 is dropped and rows 0 to 49 hold Alarm 2 to Alarm
    // 51. The line ends are not part of the row's text.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Alarm 2"));
    EXPECT_EQ(list->item(49)->text(), QStringLiteral("Alarm 51"));
    EXPECT_EQ(list->currentRow(), 49);
    click(EngineeringDialog::MessagesClearButton);
    EXPECT_EQ(list->count(), 0);
}

TEST_F(Engineering, deepen_isOfferedOnlyWhenAllowedAndGivesTheMessagesTheRoom) {
    make();
    EXPECT_TRUE(get<QPushButton>(EngineeringDialog::DeepenButton)->isHidden());
    // Written before the second dialog is built, so the test does not expect an open dialog to
    // follow the setting.
    olk::platform::writeSetting("AllowDeepDiagnostics", "1");
    make();
    dialog->show();
    auto* deepen = get<QPushButton>(EngineeringDialog::DeepenButton);
    EXPECT_FALSE(deepen->isHidden());
    deepen->click();
    EXPECT_TRUE(get<QListWidget>(EngineeringDialog::NodeValueList)->isHidden());
    EXPECT_FALSE(deepen->isEnabled());
}

namespace {
// The leftmost and rightmost columns of a row where the text is drawn (darker than the background).
std::pair<int, int> inkColumns(const QImage& image, const QRect& row) {
    // Both stay -1 when the row has no dark pixel.
    int first = -1, last = -1;
    for (int x = row.left(); x <= row.right() && x < image.width(); ++x)
        for (int y = row.top(); y <= row.bottom() && y < image.height(); ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                // One dark pixel settles a column: first is set once, while last moves on with
                // each further inked column.
                if (first < 0) first = x;
                last = x;
                break;
            }
    return {first, last};
}
} // namespace

TEST_F(Engineering, nodeValues_lineUpAtTheTabStopOf55DialogUnits) {
    make();
    auto* list = get<QListWidget>(EngineeringDialog::NodeValueList);
    list->resize(400, 200);
    // With nothing before the tab, the first ink in this row is the value column itself.
    list->addItem(QStringLiteral("\tI"));
    list->addItem(QStringLiteral("Node 1:\tI"));
    list->addItem(QStringLiteral("Node 254:\tI"));
    dialog->show();
    // Repeated because showing the dialog can lay the list out again at another size.
    list->resize(400, 200);
    QApplication::processEvents();
    const QImage image = list->viewport()->grab().toImage();
    const auto bare = inkColumns(image, list->visualItemRect(list->item(0)));
    const auto narrow = inkColumns(image, list->visualItemRect(list->item(1)));
    const auto wide = inkColumns(image, list->visualItemRect(list->item(2)));
    // The value column: the same for every row, and 55 quarters of the font's base unit (its
    // average letter width in whole pixels) from where the first field starts.
    EXPECT_EQ(narrow.second, bare.second);
    EXPECT_EQ(wide.second, bare.second);
    const QFontMetrics metrics(list->font());
    // Adding 26, half of the 52 letters, rounds to the nearest pixel: a width of 338 gives 7, and
    // 337 gives 6.
    const int baseUnit =
        (metrics.horizontalAdvance(QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")) +
         26) /
        52;
    // For a base unit of 7 the distance is 385 / 4, or 96 pixels. Measuring from the ink of "Node
    // 1:" cancels the list's own left margin, and the tolerance of 2 leaves room for the blank
    // edges of the letters.
    EXPECT_NEAR(bare.first - narrow.first, 55 * baseUnit / 4, 2)
        << bare.first << " " << narrow.first << " " << wide.first << " " << wide.second << " "
        << image.width();
}
