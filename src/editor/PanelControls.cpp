#include "editor/PanelControls.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include "controls/DisplayAccessible.h"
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
#include "nodeconf/CodePage.h"

namespace olk::editor {

namespace {

using Id = nodeconf::PanelControlId;
using Kind = ControlKind;

constexpr int num(Id id) {
    return nodeconf::controlNumber(id);
}

constexpr int kDialogWidth = 700;
constexpr int kDialogHeight = 540;
constexpr int kTabHeight = 28;
// Controls whose tops differ by at most this much (design units) stand in one row for Tab.
constexpr int kRowTolerance = 12;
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

// An edit of a record text (the network name) takes only characters of the node's code page; an
// input with any other character is refused and the edit keeps its text.
class RecordTextValidator : public UpperCaseValidator {
  public:
    using UpperCaseValidator::UpperCaseValidator;
    State validate(QString& input, int& position) const override {
        UpperCaseValidator::validate(input, position);
        return nodeconf::fitsCodePage(input.toStdString()) ? Acceptable : Invalid;
    }
};

bool isRecordTextEdit(nodeconf::PanelControlId id) {
    return id == nodeconf::PanelControlId::NetworkNameEdit;
}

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
    return panelText(text);
}

} // namespace

// Only the font is measured here; no control exists until build() has run.
PanelControls::PanelControls(NodePanelDialog& d) : dialog(d) {
    measureFont();
}

void PanelControls::measureFont() {
    const QFontMetrics fm = dialog.fontMetrics();
    fontScaleX_ =
        std::max(1.0, fm.horizontalAdvance(QLatin1String(kAlphabet)) / double(kDesignAlphabetWidth));
    scaleX = fontScaleX_;
    scaleY = std::max(1.0, fm.height() / double(kDesignFontHeight));
    dialogSize = QSize(sx(kDialogWidth), sy(kDialogHeight));
}

// Only records the rectangle; the widget does not move until the next layout().
void PanelControls::place(Id id, const QRect& designRect) {
    design[id] = designRect;
}

void PanelControls::fitTexts() {
    // A text longer than its place (a translation, a wider font) spreads the whole layout by the same
    // ratio, so that nothing is cut short and nothing that stood apart comes to overlap.
    const QFontMetrics fm = dialog.fontMetrics();
    double needed = 1.0;
    for (const ControlSpec& s : templateControls()) {
        QWidget* w = get(s.id);
        if (!w || s.w <= 0) continue;
        int width = 0;
        if (s.kind == Kind::Label) {
            width = fm.horizontalAdvance(as<QLabel>(s.id)->text().remove(QLatin1Char('&')));
        } else if (s.kind == Kind::Check || s.kind == Kind::CodeCheck || s.kind == Kind::Radio) {
            if (!button(s.id)->text().isEmpty()) width = w->sizeHint().width();
        } else if (s.kind == Kind::Button) {
            // A push button's own minimum width is no text that could be cut.
            width = fm.horizontalAdvance(button(s.id)->text().remove(QLatin1Char('&'))) +
                    2 * fm.averageCharWidth();
        } else if (s.kind == Kind::Group) {
            width = fm.horizontalAdvance(as<QGroupBox>(s.id)->title().remove(QLatin1Char('&'))) + fm.height();
        }
        needed = std::max(needed, width / double(s.w));
    }
    scaleX = std::max(fontScaleX_, needed);
    dialogSize = QSize(sx(kDialogWidth), sy(kDialogHeight));
}

void PanelControls::layout() {
    fitTexts();
    for (const auto& [id, rect] : design)
        if (QWidget* w = get(id)) w->setGeometry(scaled(rect));
    // The telephone group's members keep their offsets from the frame wherever it goes; the template
    // places them relative to a frame at (0, 0).
    for (const Id id : telephoneGroup())
        if (design.count(id)) groupOffsets[id] = scaled(design[id]).topLeft();
    for (const ControlSpec& s : templateControls())
        if (s.kind == ControlKind::Icon)
            as<QLabel>(s.id)->setPixmap(controls::IconLibrary::pixmap(s.icon0, std::min(sx(s.w), sy(s.h))));
    // The two condition lists share one place, and so do the two hysteresis labels; only one of each is
    // visible at a time.
    QWidget* over = get(Id::HysteresisOverLabel);
    over->move(over->x(), get(Id::HysteresisUnderLabel)->y());
    get(Id::DigitalConditionCombo)->move(get(Id::AnalogConditionCombo)->pos());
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
    // A list's choices are shown in the user's language; the pages read the English choice.
    if (const auto* c = as<QComboBox>(id))
        return c->isEditable() || !c->currentData().isValid() ? c->currentText()
                                                              : c->currentData().toString();
    if (const auto* l = as<QLabel>(id)) return l->text();
    if (const auto* b = button(id)) return b->text();
    return {};
}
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
void PanelControls::add(Id id, QWidget* w) {
    controls::setControlId(w, nodeconf::controlNumber(id));
    // Tests and accessibility tools find a control by its id's name.
    w->setObjectName(QString::fromLatin1(nodeconf::controlName(id)));
    controls[id] = w;
}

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
        if (isRecordTextEdit(s.id))
            e->setValidator(new RecordTextValidator(e));
        else if (s.kind == Kind::UpperEdit)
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
    secondaryRoutes = new RoutingListBox(&dialog, num(Id::SecondaryRoutingList), model.secondaryRoutes);
    add(Id::SecondaryRoutingList, secondaryRoutes);
    place(Id::SecondaryRoutingList, QRect(20, 68, 330, 424));
    alertList = new AlertListBox(&dialog, num(Id::AlertListBox), model.alerts);
    add(Id::AlertListBox, alertList);
    place(Id::AlertListBox, QRect(225, 42, 455, 200));
    dialupList = new DUCListBox(&dialog, num(Id::DialupListBox), model.dialups);
    add(Id::DialupListBox, dialupList);
    place(Id::DialupListBox, QRect(235, 130, 445, 200));

    smsMessages = new PagedEdit(&dialog, num(Id::SmsMessageEdit), model.smsMessages, true);
    add(Id::SmsMessageEdit, smsMessages);
    place(Id::SmsMessageEdit, QRect(265, 362, 250, 90));
    smsNumbers = new PagedEdit(&dialog, num(Id::SmsNumberEdit), model.smsNumbers, true);
    add(Id::SmsNumberEdit, smsNumbers);
    place(Id::SmsNumberEdit, QRect(275, 458, 200, 40));
    dialupNumbers = new PagedEdit(&dialog, num(Id::TelephoneNumberEdit), model.dialupNumbers, false);
    add(Id::TelephoneNumberEdit, dialupNumbers);
    place(Id::TelephoneNumberEdit, QRect(10, 38, 172, 26));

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
    place(Id::TabStrip, QRect(8, kDialogHeight - kTabHeight - 2, kDialogWidth - 16, kTabHeight));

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
    nameControls();
}

void PanelControls::nameControls() {
    // A screen reader names a field by the label beside it (without its mnemonic mark), a control
    // without one by the template's name for it.
    for (const auto& [labelId, buddyId] : labelBuddies())
        if (auto* l = as<QLabel>(labelId); l && get(buddyId))
            get(buddyId)->setAccessibleName(QString(l->text()).remove(QLatin1Char('&')));
    for (const auto& [id, name] : accessibleNames()) {
        QWidget* w = get(id);
        if (!w) continue;
        const QString text = panelText(name);
        if (auto* spinner = qobject_cast<PageSpinner*>(w)) {
            const QStringList arrows = text.split(QLatin1Char('|'));
            if (auto* previous = spinner->findChild<QWidget*>(QStringLiteral("previous")))
                previous->setAccessibleName(arrows.value(0));
            if (auto* next = spinner->findChild<QWidget*>(QStringLiteral("next")))
                next->setAccessibleName(arrows.value(1));
        } else {
            w->setAccessibleName(text);
        }
    }
    // A list's popup and an editable list's text field read as the list does.
    controls::nameDropDownParts(&dialog);
    // The interval fields take hours, minutes and seconds; saying so spares a trip to the help text.
    for (const Id id : {Id::TransmitIntervalEdit, Id::AlarmDelayEdit})
        get(id)->setAccessibleDescription(QCoreApplication::translate(
            kPanelContext, "Hours, minutes and/or seconds, such as 1h10m, 2m or 40s"));
}

void PanelControls::fillCombos() {
    // Each choice keeps its English text as its data: the pages and rules decide by it.
    auto fill = [this](Id id, std::initializer_list<const char*> items, int selected) {
        auto* c = as<QComboBox>(id);
        c->clear();
        for (const char* item : items)
            c->addItem(panelText(item), c->isEditable() ? QVariant() : QVariant(QString::fromUtf8(item)));
        c->setCurrentIndex(selected);
    };
    fill(Id::TransmitPowerCombo, {"50", "100", "250", "500"}, -1);
    as<QComboBox>(Id::TransmitPowerCombo)->setEditText(QString());
    fill(Id::DialupDirectionCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "Input"), QT_TRANSLATE_NOOP("NodePanel", "Output")}, 0);
    fill(Id::DialupTypeCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "Primary"), QT_TRANSLATE_NOOP("NodePanel", "Secondary")}, 0);
    fill(Id::AlertDirectionCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "Input"), QT_TRANSLATE_NOOP("NodePanel", "Output")}, 0);
    fill(Id::DigitalConditionCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "changes state"), QT_TRANSLATE_NOOP("NodePanel", "turns ON"),
          QT_TRANSLATE_NOOP("NodePanel", "turns OFF")},
         0);
    fill(Id::AnalogConditionCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "changes by"), QT_TRANSLATE_NOOP("NodePanel", "increases by"),
          QT_TRANSLATE_NOOP("NodePanel", "decreases by"), QT_TRANSLATE_NOOP("NodePanel", "goes over"),
          QT_TRANSLATE_NOOP("NodePanel", "goes under")},
         0);
    fill(Id::AlertUnitCombo,
         {QT_TRANSLATE_NOOP("NodePanel", "mA"), QT_TRANSLATE_NOOP("NodePanel", "V"),
          QT_TRANSLATE_NOOP("NodePanel", "% FSD"), QT_TRANSLATE_NOOP("NodePanel", "/4096")},
         0);
}

void PanelControls::orderTabStops() {
    // Tab walks the shown page as it is read: row by row from the top, each row from the left. A
    // control without focus of its own (a spinner, the explanatory panel) stands for its buttons.
    // Hidden controls keep their place in the chain (Tab passes over them) for when they are shown.
    struct Stop {
        QWidget* widget;
        QPoint at;
    };
    std::vector<Stop> stops;
    for (QWidget* w : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->focusPolicy() & Qt::TabFocus) {
            stops.push_back({w, w->pos()});
            continue;
        }
        for (QWidget* child : w->findChildren<QWidget*>())
            if (child->focusPolicy() & Qt::TabFocus)
                stops.push_back({child, child->mapTo(&dialog, QPoint(0, 0))});
    }
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    // Controls whose tops lie within a row's tolerance of its first one share the row.
    const int tolerance = sy(kRowTolerance);
    for (std::size_t first = 0; first < stops.size();) {
        std::size_t end = first + 1;
        while (end < stops.size() && stops[end].at.y() - stops[first].at.y() <= tolerance)
            ++end;
        std::sort(stops.begin() + static_cast<std::ptrdiff_t>(first),
                  stops.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Stop& a, const Stop& b) { return a.at.x() < b.at.x(); });
        first = end;
    }
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1].widget, stops[i].widget);
}

// Takes the frame's corner in pixels, already scaled, because the offsets are stored that way.
// Before the first layout() there are no offsets and nothing moves.
void PanelControls::placeTelephoneGroup(const QPoint& frameTopLeft) {
    for (const auto& [id, offset] : groupOffsets)
        if (QWidget* w = get(id)) w->move(frameTopLeft + offset);
}

void PanelControls::captureState(nodeconf::EditorState& state) const {
    for (const auto& [id, w] : controls) {
        const auto key = static_cast<Id>(id);
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            std::string text = e->text().toStdString();
            // The validator lets only code page characters in, so the conversion cannot fail.
            if (isRecordTextEdit(key)) nodeconf::utf8ToRecordText(e->text().toStdString(), text);
            state.setText(key, text);
        } else if (const auto* c = qobject_cast<const QComboBox*>(w)) {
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
        if (c && !c->isEditable() && index < c->count()) c->setCurrentIndex(index);
    }
    for (const auto& [key, value] : state.texts())
        setText(key,
                QString::fromStdString(isRecordTextEdit(key) ? nodeconf::recordTextToUtf8(value) : value));
    model.connections = state.connections;
    model.primaryRoutes = state.primaryRoutes;
    model.secondaryRoutes = state.secondaryRoutes;
    model.alerts = state.alerts;
    model.dialups = state.dialups;
    model.smsMessages = state.smsMessages;
    model.smsNumbers = state.smsNumbers;
    model.dialupNumbers = state.dialupNumbers;
    connectionList->refresh();
    primaryRoutes->refresh();
    secondaryRoutes->refresh();
    alertList->refresh();
    dialupList->refresh();
    smsMessages->showLiveText();
    smsNumbers->showLiveText();
    dialupNumbers->showLiveText();
}

void PanelControls::telephoneGroupState() {
    as<QLabel>(Id::TelephonePageText)->setText(QString::number(dialupNumbers->pageNumber()));
    const PanelPage page = dialog.currentPage();
    const bool applies = page == kRoutingPage ||
                         (page == kDialupPage && text(Id::DialupTypeCombo) == QLatin1String("Primary"));
    auto* telephoneIcon = statusIcon(Id::TelephoneIcon);
    auto* leasedIcon = statusIcon(Id::LeasedLineIcon);
    if (!applies) {
        for (const Id id : telephoneGroup())
            show(id, false);
        telephoneIcon->setState(controls::StatusIcon::kFirstIcon);
        leasedIcon->setState(controls::StatusIcon::kFirstIcon);
        return;
    }
    const bool leased = checked(Id::LeasedLineModemCheck);
    const bool dialup = checked(Id::DialupGsmModemCheck);
    // On the Routing page the group belongs to the Telephone choice.
    const bool pageAllows = page != kRoutingPage || checked(Id::TelephoneRadio);
    for (const Id id : telephoneMembers()) {
        show(id, !leased);
        enable(id, !leased && dialup && pageAllows);
    }
    show(Id::TelephoneIcon, !leased);
    enable(Id::TelephoneIcon, !leased && dialup && pageAllows);
    show(Id::LeasedLineIcon, leased);
    enable(Id::LeasedLineIcon, leased && pageAllows);
    telephoneIcon->setState(telephoneIcon->isEnabled() && !leased ? controls::StatusIcon::kSecondIcon
                                                                  : controls::StatusIcon::kFirstIcon);
    leasedIcon->setState(leasedIcon->isEnabled() && leased ? controls::StatusIcon::kSecondIcon
                                                           : controls::StatusIcon::kFirstIcon);
}

} // namespace olk::editor
