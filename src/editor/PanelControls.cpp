/*
 * Makes the node panel's widgets from the template table, keeps them by id and lays them out
 * scaled to the dialog's font. build() has to come first: fillCombos(), layout(), applyState() and
 * telephoneGroupState() use widgets without checking that they exist. add() enters a widget in the
 * id map and place() records its unscaled rectangle, which layout() turns into pixels. Checks,
 * selections and field texts live in the widgets, while list and page contents live in model;
 * captureState() gathers both into an EditorState and applyState() puts one back.
 */
#include "editor/PanelControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QTreeWidget>
#include <QValidator>

#include "controls/ControlTag.h"
#include "controls/IconLibrary.h"
#include "controls/StatusIcon.h"
#include "editor/AlertListBox.h"
#include "editor/ConnectionListBox.h"
#include "editor/DUCListBox.h"
#include "editor/NodePanelDialog.h"
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "editor/PanelTemplate.h"
#include "editor/RoutingListBox.h"
#include "editor/WizardWindow.h"

namespace olk::editor {

namespace {

using Id = nodeconf::PanelControlId;
using Kind = ControlKind;

constexpr int num(Id id) {
    return nodeconf::controlNumber(id);
}

// Sizes in design units, the same units as the rectangles given to place(); sx() and sy() turn
// them into pixels.
constexpr int kDialogWidth = 700;
constexpr int kDialogHeight = 540;
constexpr int kTabHeight = 28;
// The pages are laid out for a font whose 52 letters a..z A..Z are this wide and whose lines are this
// high; a larger font spreads the whole layout by the same ratio so that no label is cut short.
constexpr int kDesignAlphabetWidth = 385;
constexpr int kDesignFontHeight = 14;
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        // The line edit takes over the changed input, so "ab1" appears as "AB1" while typing; the
        // result is always Acceptable, so nothing is refused for its case.
        input = input.toUpper();
        return Acceptable;
    }
};

class LowerCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toLower();
        return Acceptable;
    }
};

// The two modem boxes change only through the modem switching, never by their own click.
class CodeToggledCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    // Qt calls this on a click before it emits clicked. Doing nothing leaves the check mark alone
    // but still lets the click be handled, and setChecked() from code works as usual.
    void nextCheckState() override {}
};

QString label(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Only the font is measured here; no control exists until build() has run.
PanelControls::PanelControls(NodePanelDialog& d) : dialog(d) {
    measureFont();
}

void PanelControls::measureFont() {
    const QFontMetrics fm = dialog.fontMetrics();
    // The floor of 1.0 means a small font never shrinks the layout. An alphabet 462 pixels wide
    // gives 462 / 385 = 1.2 and a dialog 840 wide; the height follows its own ratio, so it can
    // stay at 540.
    scaleX = std::max(1.0, fm.horizontalAdvance(QLatin1String(kAlphabet)) / double(kDesignAlphabetWidth));
    scaleY = std::max(1.0, fm.height() / double(kDesignFontHeight));
    dialogSize = QSize(sx(kDialogWidth), sy(kDialogHeight));
}

// Only records the rectangle; the widget does not move until the next layout().
void PanelControls::place(Id id, const QRect& designRect) {
    design[id] = designRect;
}

// Sets the geometry afresh from the design rectangles, so repeated calls do not add up rounding
// errors. It also puts the telephone group back at its template position, so placeTelephoneGroup()
// has to follow wherever the group is in use.
void PanelControls::layout() {
    for (const auto& [id, rect] : design)
        if (QWidget* w = get(id)) w->setGeometry(scaled(rect));
    // The telephone group's members keep their offsets from the frame wherever it goes; the template
    // places them relative to a frame at (0, 0).
    for (const Id id : telephoneGroup())
        if (design.count(id)) groupOffsets[id] = scaled(design[id]).topLeft();
    // Pixmaps do not grow with their label, so they are fetched again for each layout, at the
    // shorter scaled side so that they fit the box.
    for (const ControlSpec& s : templateControls())
        if (s.kind == ControlKind::Icon)
            as<QLabel>(s.id)->setPixmap(controls::IconLibrary::pixmap(s.icon0, std::min(sx(s.w), sy(s.h))));
    // The two condition lists share one place, and so do the two hysteresis labels; only one of each is
    // visible at a time.
    QWidget* over = get(Id::HysteresisOverLabel);
    over->move(over->x(), get(Id::HysteresisUnderLabel)->y());
    get(Id::DigitalConditionCombo)->move(get(Id::AnalogConditionCombo)->pos());
    // The wizard panel is not in the id map and has no design rectangle of its own; this line is
    // what makes it follow the help text.
    wizard->setGeometry(get(Id::HelpText)->geometry());
}

void PanelControls::relayout() {
    // The scale has to be renewed first, since layout() reads it; dialogSize changes along with
    // it.
    measureFont();
    layout();
}

int PanelControls::sx(int v) const {
    return static_cast<int>(std::lround(v * scaleX));
}
int PanelControls::sy(int v) const {
    return static_cast<int>(std::lround(v * scaleY));
}
// Scales both edges and takes the difference, so controls that touch in the design still touch
// after rounding. At scale 1.25 a control at x 2 with width 2 runs from 3 to 5, where a neighbour
// at x 4 begins; scaling the width by itself would give 3 and an overlap of one pixel.
QRect PanelControls::scaled(int x, int y, int w, int h) const {
    return QRect(sx(x), sy(y), sx(x + w) - sx(x), sy(y + h) - sy(y));
}

QWidget* PanelControls::get(Id id) const {
    const auto it = controls.find(id);
    return it == controls.end() ? nullptr : it->second;
}
QAbstractButton* PanelControls::button(Id id) const {
    return as<QAbstractButton>(id);
}
bool PanelControls::checked(Id id) const {
    const QAbstractButton* b = button(id);
    return b && b->isChecked();
}
void PanelControls::setChecked(Id id, bool on) {
    if (QAbstractButton* b = button(id)) b->setChecked(on);
}
void PanelControls::show(Id id, bool visible) {
    if (QWidget* w = get(id)) w->setVisible(visible);
}
// Tells whether the control would be visible with the dialog open, so the answer also holds while
// the dialog itself is hidden. A missing control counts as not shown.
bool PanelControls::shown(Id id) const {
    const QWidget* w = get(id);
    return w && w->isVisibleTo(&dialog);
}
void PanelControls::enable(Id id, bool enabled) {
    // Locked controls stay disabled until the link operation ends.
    if (QWidget* w = get(id)) w->setEnabled(enabled && !(locked && isLockedControl(id)));
}
QString PanelControls::text(Id id) const {
    if (const auto* e = as<QLineEdit>(id)) return e->text();
    if (const auto* c = as<QComboBox>(id)) return c->currentText();
    if (const auto* l = as<QLabel>(id)) return l->text();
    if (const auto* b = button(id)) return b->text();
    return {};
}
// Writes to line edits, editable combos and labels. Other kinds are left as they are: a drop list
// is set by index, and button captions do not change through here.
void PanelControls::setText(Id id, const QString& value) {
    if (auto* e = as<QLineEdit>(id))
        e->setText(value);
    else if (auto* c = as<QComboBox>(id); c && c->isEditable())
        c->setEditText(value);
    else if (auto* l = as<QLabel>(id))
        l->setText(value);
}
controls::StatusIcon* PanelControls::statusIcon(Id id) const {
    return as<controls::StatusIcon>(id);
}
// Stores the id twice: as the tag on the widget and as the key of the map that get() searches.
// Adding the same id again replaces the map entry but does not delete the earlier widget.
void PanelControls::add(Id id, QWidget* w) {
    controls::setControlId(w, nodeconf::controlNumber(id));
    controls[id] = w;
}

// Each control becomes a direct child of the dialog, group boxes included. Rectangles are
// therefore in dialog coordinates, and hiding or disabling a group box does not affect the
// controls drawn inside it; they have to be switched one by one.
void PanelControls::buildControl(const ControlSpec& s) {
    QWidget* parent = &dialog;
    QWidget* w = nullptr;
    const QString t = label(s.text);
    switch (s.kind) {
    case Kind::Label: {
        auto* l = new QLabel(t, parent);
        w = l;
        break;
    }
    case Kind::Help: {
        auto* l = new QLabel(t, parent);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = l;
        break;
    }
    case Kind::ValueText: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case Kind::Group:
        w = new QGroupBox(t, parent);
        break;
    case Kind::Edit:
    case Kind::UpperEdit:
    case Kind::LowerEdit:
    case Kind::DigitsEdit:
    case Kind::DigitsRightEdit: {
        auto* e = new QLineEdit(parent);
        if (s.kind == Kind::UpperEdit)
            e->setValidator(new UpperCaseValidator(e));
        else if (s.kind == Kind::LowerEdit)
            e->setValidator(new LowerCaseValidator(e));
        else if (s.kind == Kind::DigitsEdit || s.kind == Kind::DigitsRightEdit)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        if (s.kind == Kind::DigitsRightEdit) e->setAlignment(Qt::AlignRight);
        w = e;
        break;
    }
    case Kind::Check:
        w = new QCheckBox(t, parent);
        break;
    case Kind::CodeCheck:
        w = new CodeToggledCheckBox(t, parent);
        break;
    case Kind::Radio: {
        auto* r = new QRadioButton(t, parent);
        // Radio buttons of one parent exclude each other by default, and here the dialog is the
        // parent of them all. Without this, a choice on one page would clear those on the others;
        // build() forms the real groups.
        r->setAutoExclusive(false);
        w = r;
        break;
    }
    case Kind::DropList:
        w = new QComboBox(parent);
        break;
    case Kind::EditCombo: {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        // Keeps Enter from adding the typed text to the list.
        c->setInsertPolicy(QComboBox::NoInsert);
        w = c;
        break;
    }
    case Kind::Button: {
        auto* b = new QPushButton(t, parent);
        b->setAutoDefault(false);
        w = b;
        break;
    }
    case Kind::HiddenButton: {
        auto* b = new QPushButton(t, parent);
        b->setAutoDefault(false);
        // An explicit hide() lasts when the dialog is shown; otherwise the button would appear
        // along with it.
        b->hide();
        w = b;
        break;
    }
    case Kind::Icon: {
        auto* l = new QLabel(parent);
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case Kind::Status:
        w = new controls::StatusIcon(parent, num(s.id), s.icon0, s.icon1);
        break;
    case Kind::Spinner:
        w = new PageSpinner(parent, num(s.id));
        break;
    case Kind::Tree: {
        auto* tree = new QTreeWidget(parent);
        tree->setHeaderHidden(true);
        tree->setRootIsDecorated(true);
        tree->setItemsExpandable(true);
        // Long card and group labels scroll sideways rather than being cut short in the narrow trees.
        tree->header()->setStretchLastSection(false);
        tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        w = tree;
        break;
    }
    }
    add(s.id, w);
    place(s.id, QRect(s.x, s.y, s.w, s.h));
}

void PanelControls::build() {
    for (const ControlSpec& s : templateControls())
        buildControl(s);

    connectionList = new ConnectionListBox(&dialog, num(Id::ConnectionListBox), model.connections);
    add(Id::ConnectionListBox, connectionList);
    place(Id::ConnectionListBox, QRect(255, 42, 425, 270));
    primaryRoutes = new RoutingListBox(&dialog, num(Id::PrimaryRoutingList), model.primaryRoutes);
    add(Id::PrimaryRoutingList, primaryRoutes);
    place(Id::PrimaryRoutingList, QRect(20, 68, 330, 424));
    // Lies on exactly the same rectangle as the primary list, so only one of the two may be shown
    // at a time.
    secondaryRoutes = new RoutingListBox(&dialog, num(Id::SecondaryRoutingList), model.secondaryRoutes);
    add(Id::SecondaryRoutingList, secondaryRoutes);
    place(Id::SecondaryRoutingList, QRect(20, 68, 330, 424));
    alertList = new AlertListBox(&dialog, num(Id::AlertListBox), model.alerts);
    add(Id::AlertListBox, alertList);
    place(Id::AlertListBox, QRect(225, 42, 455, 200));
    dialupList = new DUCListBox(&dialog, num(Id::DialupListBox), model.dialups);
    add(Id::DialupListBox, dialupList);
    place(Id::DialupListBox, QRect(235, 130, 445, 200));

    // Each paged edit keeps a reference to its store and clears the store's callback when
    // destroyed, so model has to outlive the edits.
    smsMessages = new PagedEdit(&dialog, num(Id::SmsMessageEdit), model.smsMessages, true);
    add(Id::SmsMessageEdit, smsMessages);
    place(Id::SmsMessageEdit, QRect(265, 362, 250, 90));
    smsNumbers = new PagedEdit(&dialog, num(Id::SmsNumberEdit), model.smsNumbers, true);
    add(Id::SmsNumberEdit, smsNumbers);
    place(Id::SmsNumberEdit, QRect(275, 458, 200, 40));
    dialupNumbers = new PagedEdit(&dialog, num(Id::TelephoneNumberEdit), model.dialupNumbers, false);
    add(Id::TelephoneNumberEdit, dialupNumbers);
    place(Id::TelephoneNumberEdit, QRect(10, 38, 172, 26));

    // Has to wait until the paged edits exist too, because get() gives nullptr for an id not yet
    // added.
    for (const auto& [labelId, buddyId] : labelBuddies())
        if (auto* l = as<QLabel>(labelId)) l->setBuddy(get(buddyId));

    // The lists and paged edits are made after the template's controls; Tab reaches them where they
    // stand on their page.
    const std::pair<Id, Id> tabAfter[] = {
        {Id::ConnectionModuleTree, Id::ConnectionListBox},  {Id::SecondaryRadio, Id::PrimaryRoutingList},
        {Id::PrimaryRoutingList, Id::SecondaryRoutingList}, {Id::AlertModuleTree, Id::AlertListBox},
        {Id::DialupOffset4mACheck, Id::DialupListBox},      {Id::AlertAddButton, Id::SmsMessageEdit},
        {Id::SmsMessageEdit, Id::SmsMessageSpinner},        {Id::SmsMessageSpinner, Id::SmsNumberEdit},
        {Id::SmsNumberEdit, Id::SmsNumberSpinner},          {Id::TelephoneNumberEdit, Id::TelephoneSpinner},
        {Id::TelephoneSpinner, Id::RedialAttemptsEdit},
    };
    // A spinner takes the focus on its two arrow buttons, not as a whole.
    auto tabStops = [](QWidget* w) {
        std::vector<QWidget*> stops;
        if (w->focusPolicy() != Qt::NoFocus)
            stops.push_back(w);
        else
            for (QWidget* child : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->focusPolicy() != Qt::NoFocus) stops.push_back(child);
        return stops;
    };
    // Goes through the pairs in order, since some build on earlier ones. The message spinner gives
    // two stops, previous and next: both are put after the message edit, and the number edit then
    // follows next, the last stop of its predecessor.
    for (const auto& [before, after] : tabAfter) {
        const std::vector<QWidget*> first = tabStops(get(before));
        if (first.empty()) continue;
        QWidget* last = first.back();
        for (QWidget* stop : tabStops(get(after))) {
            QWidget::setTabOrder(last, stop);
            last = stop;
        }
    }

    wizard = new WizardWindow(&dialog);
    wizard->raise();

    tabs = new QTabBar(&dialog);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setDrawBase(true);
    tabs->setExpanding(false);
    add(Id::TabStrip, tabs);
    // The strip comes to y 510 with height 28, which leaves 2 units below it; page content has to
    // end above 510.
    place(Id::TabStrip, QRect(8, kDialogHeight - kTabHeight - 2, kDialogWidth - 16, kTabHeight));

    // Makes the radio buttons of one choice exclusive and gives each its control number as group
    // id. No button is checked here, so a group starts without a choice.
    auto group = [this](std::initializer_list<Id> ids) {
        auto* g = new QButtonGroup(&dialog);
        g->setExclusive(true);
        for (const Id id : ids)
            g->addButton(button(id), num(id));
        radioGroups.push_back(g);
        return g;
    };
    group({Id::LicencedRadio, Id::UnlicencedRadio});
    group({Id::AsciiRadio, Id::RtuRadio});
    group({Id::SevenBitRadio, Id::EightBitRadio});
    group({Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio});
    group({Id::PrimaryRadio, Id::SecondaryRadio});
    group({Id::RepeaterNodeRadio, Id::TelephoneRadio});
}

void PanelControls::fillCombos() {
    auto fill = [this](Id id, const QStringList& items, int selected) {
        auto* c = as<QComboBox>(id);
        c->clear();
        c->addItems(items);
        // Set last, because Qt selects the first item by itself when items are added to an empty
        // combo; -1 would otherwise be lost. Selections are saved as indexes, so the order of the
        // items matters as well.
        c->setCurrentIndex(selected);
    };
    fill(Id::TransmitPowerCombo,
         {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500")}, -1);
    as<QComboBox>(Id::TransmitPowerCombo)->setEditText(QString());
    fill(Id::DialupDirectionCombo, {QStringLiteral("Input"), QStringLiteral("Output")}, 0);
    // telephoneGroupState() compares the current text with "Primary", so that wording is part of
    // the logic.
    fill(Id::DialupTypeCombo, {QStringLiteral("Primary"), QStringLiteral("Secondary")}, 0);
    fill(Id::AlertDirectionCombo, {QStringLiteral("Input"), QStringLiteral("Output")}, 0);
    fill(Id::DigitalConditionCombo,
         {QStringLiteral("changes state"), QStringLiteral("turns ON"), QStringLiteral("turns OFF")}, 0);
    fill(Id::AnalogConditionCombo,
         {QStringLiteral("changes by"), QStringLiteral("increases by"), QStringLiteral("decreases by"),
          QStringLiteral("goes over"), QStringLiteral("goes under")},
         0);
    fill(Id::AlertUnitCombo,
         {QStringLiteral("mA"), QStringLiteral("V"), QStringLiteral("% FSD"), QStringLiteral("/4096")}, 0);
}

// Takes the frame's corner in pixels, already scaled, because the offsets are stored that way.
// Before the first layout() there are no offsets and nothing moves.
void PanelControls::placeTelephoneGroup(const QPoint& frameTopLeft) {
    for (const auto& [id, offset] : groupOffsets)
        if (QWidget* w = get(id)) w->move(frameTopLeft + offset);
}

// Labels and plain push buttons match none of the branches and are left out. Paged edits are not
// line edits; their text is taken from the stores in model.
void PanelControls::captureState(nodeconf::EditorState& state) const {
    for (const auto& [id, w] : controls) {
        const auto key = static_cast<Id>(id);
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            state.setText(key, e->text().toStdString());
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            // An editable combo can hold text that is not in its list, so both text and index are
            // saved; applyState() restores such a combo from the text.
            if (c->isEditable()) state.setText(key, c->currentText().toStdString());
            state.setSelection(key, c->currentIndex());
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable()) {
            state.setChecked(key, b->isChecked());
        }
    }
    state.connections = model.connections;
    state.primaryRoutes = model.primaryRoutes;
    state.secondaryRoutes = model.secondaryRoutes;
    state.alerts = model.alerts;
    state.dialups = model.dialups;
    state.smsMessages = model.smsMessages;
    state.smsNumbers = model.smsNumbers;
    state.dialupNumbers = model.dialupNumbers;
}

void PanelControls::applyState(const nodeconf::EditorState& state) {
    // Check and radio states first: the field handlers read them.
    for (const auto& [key, on] : state.checks()) {
        // An exclusive group keeps one button checked; checking the chosen one unchecks the rest.
        if (on || !button(key) || !button(key)->group()) setChecked(key, on);
    }
    for (const auto& [key, index] : state.selections()) {
        auto* c = as<QComboBox>(key);
        // An index beyond the present items is skipped and leaves the selection as it was.
        if (c && !c->isEditable() && index < c->count()) c->setCurrentIndex(index);
    }
    for (const auto& [key, value] : state.texts())
        setText(key, QString::fromStdString(value));
    model.connections = state.connections;
    model.primaryRoutes = state.primaryRoutes;
    model.secondaryRoutes = state.secondaryRoutes;
    model.alerts = state.alerts;
    model.dialups = state.dialups;
    model.smsMessages = state.smsMessages;
    model.smsNumbers = state.smsNumbers;
    model.dialupNumbers = state.dialupNumbers;
    // The assignments above change the data under the widgets, so each list and paged edit is told
    // to show it again.
    connectionList->refresh();
    primaryRoutes->refresh();
    secondaryRoutes->refresh();
    alertList->refresh();
    dialupList->refresh();
    smsMessages->showLiveText();
    smsNumbers->showLiveText();
    dialupNumbers->showLiveText();
}

// Shows either the telephone controls or the leased line icon, on page 3 and, for a "Primary"
// entry, on page 6; elsewhere the whole group is hidden. Run it again after a change of page,
// modem boxes, Telephone choice, entry type or number page, since it reads all of them afresh.
void PanelControls::telephoneGroupState() {
    as<QLabel>(Id::TelephonePageText)->setText(QString::number(dialupNumbers->pageNumber()));
    const int page = dialog.currentPage();
    const bool applies = page == 3 || (page == 6 && as<QComboBox>(Id::DialupTypeCombo)->currentText() ==
                                                        QLatin1String("Primary"));
    auto* telephoneIcon = statusIcon(Id::TelephoneIcon);
    auto* leasedIcon = statusIcon(Id::LeasedLineIcon);
    if (!applies) {
        for (const Id id : telephoneGroup())
            show(id, false);
        telephoneIcon->setState(0);
        leasedIcon->setState(0);
        return;
    }
    const bool leased = checked(Id::LeasedLineModemCheck);
    const bool dialup = checked(Id::DialupGsmModemCheck);
    // On the Routing page the group belongs to the Telephone choice.
    const bool pageAllows = page != 3 || checked(Id::TelephoneRadio);
    // Leased line wins when both boxes are checked. With only dialup checked on page 3 and
    // Telephone not chosen, the members are visible but disabled.
    for (const Id id : telephoneMembers()) {
        show(id, !leased);
        enable(id, !leased && dialup && pageAllows);
    }
    show(Id::TelephoneIcon, !leased);
    enable(Id::TelephoneIcon, !leased && dialup && pageAllows);
    show(Id::LeasedLineIcon, leased);
    enable(Id::LeasedLineIcon, leased && pageAllows);
    // Reads the enabling back from the widget because enable() may have kept it disabled during a
    // lock; the icon then shows state 0 although the choices allow it.
    telephoneIcon->setState(telephoneIcon->isEnabled() && !leased ? 1 : 0);
    leasedIcon->setState(leasedIcon->isEnabled() && leased ? 1 : 0);
}

} // namespace olk::editor
