/*
 * Shows the live value of one endpoint: text typed or taken from the tree goes through
 * applyEndpoint, which parses it and gives the result to the link worker. Readings come back
 * through showReading, which stores the bytes and their time, and checkTimeout clears them once
 * they are too old. Each of these paths ends in redraw, which builds the shown text from the
 * stored bytes, scale, range and catalogue, so a change to any of them must be followed by a
 * redraw.
 */
#include "diag/MonitorDialog.h"

#include <cstring>

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "catalogue/ModuleTree.h"
#include "controls/ControlTag.h"
#include "controls/DisplayAccessible.h"
#include "controls/ModuleTreeFill.h"
#include "controls/SevenSegment.h"
#include "link/LinkWorker.h"
#include "platform/Clock.h"
#include "platform/Settings.h"

namespace olk::diag {

namespace {
constexpr int kMaxEndpointText = 100;
constexpr int kMaxLabelLength = 64;
constexpr int kDisplayMinimumHeight = 26;
constexpr int kChoiceStretch = 4;
constexpr int kDisplayStretch = 1;
const QColor kSegmentColour(255, 255, 0); // yellow

// Returns the widget with its own type, so that creating, tagging and storing it fit in one
// expression; control() later finds it by that id.
template <typename W> W* tagged(W* widget, int id) {
    controls::setControlId(widget, id);
    return widget;
}
} // namespace

MonitorDialog::MonitorDialog(link::LinkWorker& worker, QWidget* parent)
    : QWidget(parent), worker_(worker), clock_(&platform::monotonicMs) {
    auto* modules = tagged(new QLabel(tr("Modules Available"), this), ModulesLabel);
    modules->setAlignment(Qt::AlignCenter);
    tree_ = tagged(new QTreeWidget(this), ModuleTree);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);

    // The group box of the template is hidden: it only ties the two buttons together.
    auto* directions = tagged(new QWidget(this), DirectionGroup);
    input_ = tagged(new QRadioButton(tr("&Input"), directions), InputButton);
    output_ = tagged(new QRadioButton(tr("&Output"), directions), OutputButton);
    // Neither button starts checked, so applyEndpoint sees an unset direction until a button is
    // clicked or a tree item is picked.
    auto* group = new QButtonGroup(this);
    group->addButton(input_);
    group->addButton(output_);
    auto* directionRow = new QHBoxLayout(directions);
    directionRow->setContentsMargins(0, 0, 0, 0);
    directionRow->addWidget(input_);
    directionRow->addWidget(output_);
    directionRow->addStretch();

    edit_ = tagged(new QLineEdit(this), EndpointEdit);
    edit_->setMaxLength(kMaxEndpointText);
    auto* scaleLabel = tagged(new QLabel(tr("Show Analog Values as ..."), this), ScaleLabel);
    scales_ = tagged(new QComboBox(this), ScaleList);
    // The rows must stay in the order of ScaleRow, because scale() goes by the row number and not
    // the text: row 2, for example, is the percent scale.
    scales_->addItems({tr("0..20mA"), QStringLiteral("0..5V"), tr("0..100% FSD"), QStringLiteral("0..4095")});
    // The starting row is set before the signal is connected; redraw would otherwise run while
    // display_ and description_ are still null.
    scales_->setCurrentIndex(ScaleVolts);
    modules->setBuddy(tree_);
    scaleLabel->setBuddy(scales_);
    tree_->setAccessibleName(tr("Modules Available"));
    edit_->setAccessibleName(tr("Endpoint"));
    edit_->setAccessibleDescription(tr("An input or output such as a2.1, or a run of digital channels"));
    scales_->setAccessibleName(tr("Show Analog Values as"));
    controls::nameDropDownParts(this);
    description_ = tagged(new QLabel(this), Description);
    description_->setAlignment(Qt::AlignCenter);
    display_ = new controls::SevenSegment(this, Display);
    display_->setForeground(kSegmentColour);
    display_->setAccessibleName(tr("Reading"));
    display_->setMinimumHeight(kDisplayMinimumHeight);
    display_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* left = new QVBoxLayout;
    left->addWidget(modules);
    left->addWidget(tree_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(directions);
    right->addWidget(edit_);
    right->addWidget(scaleLabel);
    right->addWidget(scales_);
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);
    // The display spans the whole width below; its height, and so the size of its digits, grows
    // with the dialog.
    auto* page = new QVBoxLayout(this);
    page->addLayout(columns, kChoiceStretch);
    page->addWidget(description_);
    page->addWidget(display_, kDisplayStretch);

    connect(tree_, &QTreeWidget::currentItemChanged, this, &MonitorDialog::pickTreeItem);
    // Runs on every change of the text, so an endpoint takes effect as soon as it parses, without
    // Enter.
    connect(edit_, &QLineEdit::textChanged, this, &MonitorDialog::applyEndpoint);
    // setChecked does not emit clicked, so picking a tree item does not apply the endpoint a
    // second time through the buttons.
    connect(input_, &QRadioButton::clicked, this, &MonitorDialog::applyEndpoint);
    connect(output_, &QRadioButton::clicked, this, &MonitorDialog::applyEndpoint);
    connect(scales_, &QComboBox::currentIndexChanged, this, &MonitorDialog::redraw);

    timeout_ = diagcore::monitorTimeoutMs(platform::readSetting("EndpointMonitorTimeout(ms)"));
    readingTime_ = clock_();
    redraw();
}

QWidget* MonitorDialog::control(int id) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (controls::controlIdOf(w) == id) return w;
    return nullptr;
}

diagcore::MonitorScale MonitorDialog::scale() const {
    switch (scales_->currentIndex()) {
    case ScaleMilliAmps:
        return diagcore::MonitorScale::MilliAmps;
    case ScaleVolts:
        return diagcore::MonitorScale::Volts;
    case ScalePercent:
        return diagcore::MonitorScale::Percent;
    case ScaleRaw:
        return diagcore::MonitorScale::Raw;
    default:
        return diagcore::MonitorScale::None;
    }
}

void MonitorDialog::showReading(const std::uint8_t* reading) {
    // Copies the full size of reading_, so the caller must pass at least that many bytes; the
    // pointer itself is not kept.
    std::memcpy(reading_, reading, sizeof reading_);
    readingTime_ = clock_();
    redraw();
}

void MonitorDialog::checkTimeout() {
    const std::int64_t now = clock_();
    if (!diagcore::monitorReadingExpired(now, readingTime_, timeout_)) return;
    // Restarting the time here keeps the clearing from being repeated on each later tick.
    readingTime_ = now;
    std::memset(reading_, 0, sizeof reading_);
    redraw();
}

void MonitorDialog::setStaticData(const catalogue::NodeStaticData& data) {
    staticData_ = data;
    // Refilling the tree must not pick an endpoint by itself.
    const QSignalBlocker blocker(tree_);
    controls::fillModuleTree(*tree_, staticData_, catalogue::kModuleFilterAll);
    redraw();
}

void MonitorDialog::pickTreeItem() {
    const QTreeWidgetItem* item = tree_->currentItem();
    if (!item) return;
    const auto data = static_cast<std::uint32_t>(item->data(0, Qt::UserRole).toUInt());
    const std::string text = diagcore::monitorTextForItem(data);
    // For an item without endpoint text, the edit, the buttons and the monitored endpoint stay as
    // they were.
    if (text.empty()) return;
    {
        // With signals on, setText would run applyEndpoint while the buttons still show the former
        // direction. The single call at the end sees both changes.
        const QSignalBlocker blocker(edit_);
        edit_->setText(QString::fromStdString(text));
    }
    // A lower-case letter selects input and anything else output: 'a' checks Input, 'A' checks
    // Output.
    const char letter = catalogue::moduleLetter(data);
    (letter >= 'a' && letter <= 'z' ? input_ : output_)->setChecked(true);
    applyEndpoint();
}

void MonitorDialog::applyEndpoint() {
    const diagcore::MonitorDirection direction = input_->isChecked()    ? diagcore::MonitorDirection::Input
                                                 : output_->isChecked() ? diagcore::MonitorDirection::Output
                                                                        : diagcore::MonitorDirection::Unset;
    const auto endpoint = diagcore::monitorEndpoint(edit_->text().toStdString(), direction);
    // Text that gives no endpoint, such as a half-typed one, changes nothing: the worker stays on
    // the former endpoint, and endpoint_ and range_ still match what it was last given.
    if (!endpoint) return;
    endpoint_ = *endpoint;
    range_ = endpoint->range;
    worker_.setMonitorEndpoint(endpoint->letter, endpoint->card, endpoint->channel);
    redraw();
}

void MonitorDialog::redraw() {
    char label[kMaxLabelLength + 1] = {};
    // The label is looked up by bytes 5 to 7 of the reading itself, not by the text in the edit,
    // so it belongs to the value shown. Any result but 1 leaves it empty.
    const char letter = static_cast<char>(reading_[5]);
    if (staticData_.findLabel(letter, reading_[6], reading_[7], label, sizeof label) != 1) label[0] = 0;
    const diagcore::MonitorText text =
        diagcore::formatMonitorReading(reading_, scale(), range_, display_->digitCount(), label);
    display_->setText(QString::fromStdString(text.value));
    const QString description = QString::fromStdString(text.description);
    if (description_->text() != description) description_->setText(description);
}

void MonitorDialog::renewColours() {
    // The labels, lists and edits follow the palette; the display keeps its own colours.
    setPalette(QPalette());
    update();
}

void MonitorDialog::keyPressEvent(QKeyEvent* event) {
    // Enter and Escape do not close the view.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        // An accepted event ends here; an ignored one would go on to the parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace olk::diag
