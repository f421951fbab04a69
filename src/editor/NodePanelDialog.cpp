#include "editor/NodePanelDialog.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <map>
#include <set>
#include <vector>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
#include "editor/PageSpinner.h"
#include "editor/PagedEdit.h"
#include "editor/RoutingListBox.h"
#include "editor/WizardWindow.h"
#include "link/ModuleTree.h"
#include "link/NodeStaticData.h"
#include "nodeconf/EditorState.h"
#include "nodeconf/EditorTransfer.h"
#include "nodeconf/Endpoint.h"
#include "nodeconf/PanelControlId.h"
#include "nodeconf/RouteOps.h"

namespace olk::editor {

namespace {

using Id = nodeconf::PanelControlId;
constexpr int num(Id id) {
    return static_cast<int>(id);
}

constexpr int kDialogWidth = 700;
constexpr int kDialogHeight = 540;
constexpr int kTabHeight = 28;
// The pages are laid out for a font whose 52 letters a..z A..Z are this wide and whose lines are this
// high; a larger font spreads the whole layout by the same ratio so that no label is cut short.
constexpr int kDesignAlphabetWidth = 385;
constexpr int kDesignFontHeight = 14;
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr int kPageCount = 6;
constexpr int kMaxFileName = 256;
// The telephone group's frame sits this far from its anchor on the Routing and Dialup pages.
constexpr QPoint kGroupOffsetRouting(12, 24);
constexpr int kGroupOffsetDialupX = 48;
constexpr int kGroupOffsetDialupY = 16;

constexpr int kDialupKindTelephone = 2;
constexpr int kDialupKindLeasedLine = 3;

constexpr int kConnectionTreeMask = 0x0F;
constexpr int kAlertTreeMask = 0xBB;
constexpr int kDialupTreeMask = 0xFF;

const char* const kHelpText =
    "The Transmit Interval and Alarm Delay may be entered as hours, minutes, and/or seconds. (Minimum "
    "Transmit Interval is 20 seconds. Alarm Delay must be minimum twice the Transmit Interval).\n\nExamples "
    "of valid formats:\n\t40s\n\t2m\n\t1h10m\n\n\nIf no units are entered, i.e. h,m, or s, the entry is "
    "assumed to be in minutes.";

const char* const kLeasedLineQuestion = "There are entries in the Routing Tables\nand/or the Dialup "
                                        "Connection Table, that will\nbecome invalid if "
                                        "Leased Line is selected.\n\nDo you still want to select Leased Line "
                                        "operation,\nand delete those entries ?";
const char* const kDialupQuestion =
    "There are entries in the Routing Tables\nand/or the Leased Line Connection Table, that will\nbecome "
    "invalid "
    "if Dialup Modem is selected.\n\nDo you still want to select Dialup Modem\noperation, and delete those "
    "entries ?";

struct PageInfo {
    const char* label;
    const char* leasedLineLabel;
    std::vector<int> controls;
};

const std::array<PageInfo, kPageCount>& pageTable() {
    static const std::array<PageInfo, kPageCount> pages = [] {
        std::array<PageInfo, kPageCount> p{{
            {"Network", "Network", {5002, 3019, 21006, 3007, 3020, 8017, 3017, 8018, 3018, 8019,
                                    3011, 8012, 1025,  8022, 1026, 3010, 8011, 3006, 7006, 7007,
                                    3060, 3002, 8009,  1401, 7011, 7012, 7013, 6401, 6402, 5016}},
            {"Connections",
             "Connections",
             {5003, 1014, 1013, 1012, 1011, 7009, 18001, 13002, 9003, 4017, 4016, 8020, 8021, 8010, 3008,
              16002}},
            {"Routing",
             "Routing",
             {5004, 9001, 3014, 6001, 6002, 4013, 4009, 3003, 8014, 3009, 8016, 3005, 3004, 1024, 6015,
              6016}},
            {"Modbus", "Modbus", {5005, 6314, 6313, 6003, 6004, 6005, 6006, 6007, 6008, 7008, 5014, 5015}},
            {"SMS", "SMS", {5006,  1023, 1022,  13003, 9005,  4026,  4027,  4006,  4005,  1017,
                            21007, 8034, 21008, 8032,  21011, 1020,  1021,  8005,  1019,  22002,
                            1005,  1018, 8007,  8006,  18006, 17003, 17002, 22004, 22003, 21010}},
            {"Dialup", "Leased Line", {}},
        }};
        for (int id = 26001; id <= 26025; ++id)
            p[5].controls.push_back(id);
        return p;
    }();
    return pages;
}

// The telephone group's members, frame first.
const std::vector<int>& telephoneGroup() {
    static const std::vector<int> ids = {14001, 14002, 14003, 14004, 14005, 14006,
                                         14007, 14008, 14009, 14010, 14011, 14012};
    return ids;
}
const std::vector<int>& telephoneMembers() {
    static const std::vector<int> ids = {14003, 14004, 14001, 14005, 14006,
                                         14008, 14010, 14002, 14007, 14009};
    return ids;
}

const std::vector<int>& lockedControls() {
    static const std::vector<int> ids = {8018, 8019, 21006, 8017, 8022, 8012, 8011, 7007, 7006, 8009,
                                         3060, 3002, 7013,  7012, 7011, 6401, 6402, 5016, 4017, 4016,
                                         4009, 4013, 6314,  6313, 6004, 6003, 6005, 6006, 6008, 6007,
                                         7008, 4026, 4005,  4006, 4027, 8006, 8007};
    return ids;
}

const std::vector<int>& radioDependentControls() {
    static const std::vector<int> ids = {3019, 21006, 3007, 3020, 8017, 3011, 8012, 1025,
                                         8022, 1026,  3010, 3006, 6401, 6402, 5016};
    return ids;
}

class UpperCaseValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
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
    void nextCheckState() override {}
};

enum class Kind {
    Label,
    Group,
    Edit,
    UpperEdit,
    LowerEdit,
    DigitsEdit,
    DigitsRightEdit,
    Check,
    CodeCheck,
    Radio,
    DropList,
    EditCombo,
    Button,
    HiddenButton,
    ValueText,
    Icon,
    Status,
    Spinner,
    Tree,
    Help,
};

struct ControlSpec {
    int id;
    Kind kind;
    const char* text;
    int x, y, w, h;
    int icon0 = 0;
    int icon1 = 0;
};

// The template: every control of the six pages and of the telephone group, by id.
const std::vector<ControlSpec>& templateControls() {
    static const std::vector<ControlSpec> specs = {
        // Group boxes first so that the controls lie above them.
        {5002, Kind::Group, "Network", 8, 4, 684, 500},
        {5003, Kind::Group, "Connections", 8, 4, 684, 500},
        {5004, Kind::Group, "Routing", 8, 4, 684, 500},
        {5005, Kind::Group, "Modbus", 8, 4, 684, 500},
        {5006, Kind::Group, "SMS Alerts", 8, 4, 684, 500},
        {5016, Kind::Group, "Licence", 196, 84, 140, 66},
        {5014, Kind::Group, "&Encoding", 30, 30, 200, 90},
        {5015, Kind::Group, "Character Si&ze", 250, 30, 280, 215},
        {14001, Kind::Group, "Telephone Numbers", 0, 0, 250, 150},

        // Network page
        {3017, Kind::Label, "Networ&k Name", 20, 30, 140, 20},
        {8018, Kind::UpperEdit, "", 170, 28, 120, 22},
        {3018, Kind::Label, "No&de Number", 20, 60, 140, 20},
        {8019, Kind::DigitsEdit, "", 170, 58, 60, 22},
        {7013, Kind::Check, "&UHF Radio", 20, 95, 170, 22},
        {7012, Kind::CodeCheck, "&Dialup / GSM Modem", 20, 120, 170, 22},
        {7011, Kind::CodeCheck, "&Leased Line Modem", 20, 145, 170, 22},
        {6401, Kind::Radio, "Lic&enced", 206, 100, 120, 22},
        {6402, Kind::Radio, "&Unlicenced", 206, 122, 120, 22},
        {3020, Kind::Label, "&Channel", 20, 185, 140, 20},
        {8017, Kind::DigitsEdit, "", 170, 183, 60, 22},
        {3019, Kind::Label, "Transmit &Power", 20, 215, 140, 20},
        {21006, Kind::EditCombo, "", 170, 212, 80, 24},
        {3007, Kind::Label, "mW", 256, 215, 60, 20},
        {1025, Kind::Label, "Transmit &Interval", 20, 245, 140, 20},
        {8022, Kind::LowerEdit, "", 170, 243, 80, 22},
        {1026, Kind::Label, "minutes", 256, 245, 60, 20},
        {3011, Kind::Label, "Maximum &Retries", 20, 275, 140, 20},
        {8012, Kind::DigitsEdit, "", 170, 273, 40, 22},
        {3010, Kind::Label, "&Alarm Delay", 20, 305, 140, 20},
        {8011, Kind::LowerEdit, "", 170, 303, 80, 22},
        {3006, Kind::Label, "minutes", 256, 305, 60, 20},
        {7007, Kind::Check, "Low-power &Transmitter", 20, 340, 200, 22},
        {3060, Kind::Label, "&Pre-Transmit On-Time", 40, 368, 150, 20},
        {8009, Kind::DigitsEdit, "", 190, 366, 50, 22},
        {3002, Kind::Label, "seconds", 246, 368, 60, 20},
        {7006, Kind::Check, "Low-power Recei&ver", 20, 400, 200, 22},
        {1401, Kind::Help, "", 350, 24, 325, 460},
        {3025, Kind::HiddenButton, "SetMaxMaxRetries", 0, 0, 10, 10},
        {3026, Kind::HiddenButton, "RoundUpAlarmDelay", 0, 0, 10, 10},
        {3027, Kind::HiddenButton, "RoundDownAlarmDelay", 0, 0, 10, 10},
        {3028, Kind::HiddenButton, "Set Maximum Maximum Retries from TX Interval", 0, 0, 10, 10},
        {3029, Kind::HiddenButton, "Set Minimum Alarm Delay from Transmit Interval", 0, 0, 10, 10},
        {4028, Kind::HiddenButton, "SetMaxTXI", 0, 0, 10, 10},
        {4029, Kind::HiddenButton, "SetMinTXI", 0, 0, 10, 10},

        // Connections page
        {1014, Kind::Label, "&Modules Available", 20, 22, 200, 18},
        {13002, Kind::Tree, "", 20, 42, 220, 450},
        {1013, Kind::Label, "Connec&tions Made", 255, 22, 200, 18},
        {1012, Kind::Label, "&Input", 255, 322, 90, 18},
        {8020, Kind::UpperEdit, "", 255, 340, 90, 22},
        {16002, Kind::Icon, "", 350, 339, 24, 24, 12001},
        {1011, Kind::Label, "&Output", 378, 322, 90, 18},
        {8021, Kind::UpperEdit, "", 378, 340, 90, 22},
        {7009, Kind::Check, "", 480, 342, 18, 18},
        {18001, Kind::Status, "", 500, 339, 24, 24, 12008, 12008},
        {8010, Kind::DigitsEdit, "", 530, 340, 40, 22},
        {3008, Kind::Label, "%", 574, 342, 20, 18},
        {1015, Kind::Label, "Max. &PPM", 480, 322, 70, 18},
        {8001, Kind::DigitsEdit, "", 480, 340, 60, 22},
        {1016, Kind::Label, "Off&set", 560, 322, 60, 18},
        {7001, Kind::Check, "", 560, 342, 18, 18},
        {4017, Kind::Button, "&Connect", 255, 380, 100, 28},
        {4016, Kind::Button, "&Remove", 365, 380, 100, 28},

        // Routing page
        {3014, Kind::Label, "Routing Table", 20, 22, 100, 18},
        {6001, Kind::Radio, "&Primary", 120, 20, 90, 22},
        {6002, Kind::Radio, "S&econdary", 210, 20, 110, 22},
        {3005, Kind::Label, "Destination", 20, 48, 100, 18},
        {3004, Kind::Label, "Routing", 160, 48, 100, 18},
        {1024, Kind::Label, "Metric", 280, 48, 60, 18},
        {3003, Kind::Label, "&Destination", 370, 70, 100, 18},
        {8014, Kind::DigitsRightEdit, "", 480, 68, 60, 22},
        {3009, Kind::Label, "Ro&uting", 370, 100, 100, 18},
        {6015, Kind::Radio, "&Repeater Node", 370, 122, 130, 22},
        {8016, Kind::DigitsRightEdit, "", 510, 122, 50, 22},
        {6016, Kind::Radio, "Tele&phone", 370, 150, 130, 22},
        {4009, Kind::Button, "&Add", 370, 440, 90, 28},
        {4013, Kind::Button, "&Remove", 470, 440, 90, 28},

        // Modbus page
        {6314, Kind::Radio, "&RTU", 45, 55, 150, 22},
        {6313, Kind::Radio, "&ASCII", 45, 82, 150, 22},
        {6004, Kind::Radio, "&Eight Bit", 265, 55, 200, 22},
        {6003, Kind::Radio, "&Seven Bit, plus ...", 265, 82, 200, 22},
        {6005, Kind::Radio, "E&ven Parity", 290, 108, 200, 22},
        {6006, Kind::Radio, "O&dd Parity", 290, 132, 200, 22},
        {6007, Kind::Radio, "Mar&k Parity", 290, 156, 200, 22},
        {6008, Kind::Radio, "Spa&ce Parity", 290, 180, 200, 22},
        {7008, Kind::Check, "C&heck Received Parity", 265, 210, 220, 22},

        // SMS page
        {1023, Kind::Label, "&Modules Available", 20, 22, 190, 18},
        {13003, Kind::Tree, "", 20, 42, 190, 450},
        {1022, Kind::Label, "&Alerts Setup", 225, 22, 200, 18},
        {4026, Kind::Button, "Remo&ve", 225, 248, 80, 26},
        {4005, Kind::Button, "&Up", 310, 248, 60, 26},
        {4006, Kind::Button, "Do&wn", 375, 248, 60, 26},
        {1017, Kind::Label, "If", 225, 294, 18, 18},
        {21007, Kind::DropList, "", 245, 290, 75, 24},
        {8034, Kind::UpperEdit, "", 325, 291, 55, 22},
        {21010, Kind::DropList, "", 385, 290, 110, 24},
        {21008, Kind::DropList, "", 385, 318, 110, 24},
        {8032, Kind::UpperEdit, "", 500, 291, 60, 22},
        {21011, Kind::DropList, "", 565, 290, 80, 24},
        {1021, Kind::Label, "Hysteresis: Reset when it goes under", 225, 326, 240, 18},
        {1020, Kind::Label, "Hysteresis: Reset when it goes over", 225, 350, 240, 18},
        {8005, Kind::UpperEdit, "", 470, 324, 60, 22},
        {1019, Kind::Label, "", 535, 326, 60, 18},
        {4027, Kind::Button, "&Add", 600, 322, 80, 26},
        {1005, Kind::Label, "send", 225, 364, 36, 18},
        {17003, Kind::Spinner, "", 520, 362, 44, 22},
        {22004, Kind::ValueText, "", 570, 364, 28, 18},
        {22002, Kind::ValueText, "", 600, 364, 60, 18},
        {1018, Kind::Label, "to", 225, 462, 18, 18},
        {18006, Kind::Status, "", 245, 458, 24, 24, 12010, 12010},
        {17002, Kind::Spinner, "", 480, 460, 44, 22},
        {22003, Kind::ValueText, "", 530, 462, 28, 18},

        // Dialup / Leased Line page
        {26012, Kind::Label, "&Modules Available", 20, 22, 200, 18},
        {26017, Kind::Tree, "", 20, 42, 200, 450},
        {26022, Kind::DropList, "", 235, 40, 90, 24},
        {26005, Kind::DropList, "", 330, 40, 75, 24},
        {26006, Kind::UpperEdit, "", 410, 41, 60, 22},
        {26011, Kind::Status, "", 474, 40, 24, 24, 12001, 12001},
        {26016, Kind::UpperEdit, "", 502, 41, 70, 22},
        {26020, Kind::Button, "+", 580, 40, 30, 24},
        {26025, Kind::Button, "&Remove", 615, 40, 70, 24},
        {26004, Kind::Status, "", 235, 72, 24, 24, 12005, 12005},
        {26013, Kind::Check, "", 262, 76, 18, 18},
        {26023, Kind::Edit, "", 282, 74, 50, 22},
        {26024, Kind::Label, "mn", 336, 77, 24, 18},
        {26003, Kind::Status, "", 370, 72, 24, 24, 12009, 12005},
        {26014, Kind::Check, "", 397, 76, 18, 18},
        {26021, Kind::DigitsEdit, "", 417, 74, 40, 22},
        {26001, Kind::Label, "%", 461, 77, 16, 18},
        {26010, Kind::Label, "&PPM", 490, 77, 36, 18},
        {26008, Kind::DigitsEdit, "", 528, 74, 50, 22},
        {26009, Kind::Label, "4&mA", 590, 77, 36, 18},
        {26007, Kind::Check, "", 628, 76, 18, 18},
        {26018, Kind::Label, "Connec&tions Made", 235, 110, 200, 18},

        // Telephone group, placed relative to its frame 14001 at (0, 0)
        {14005, Kind::Label, "Telephone &Number", 10, 20, 170, 18},
        {14003, Kind::Spinner, "", 186, 38, 44, 24},
        {14002, Kind::ValueText, "", 232, 42, 16, 18},
        {14006, Kind::Label, "Re&dial", 10, 78, 90, 18},
        {14007, Kind::Edit, "", 104, 76, 40, 22},
        {14008, Kind::Label, "Redial &Interval", 10, 108, 94, 18},
        {14009, Kind::Edit, "", 104, 106, 45, 22},
        {14010, Kind::Label, "seconds", 152, 108, 54, 18},
        {14011, Kind::Status, "", 206, 72, 40, 40, 12017, 12010},
        {14012, Kind::Status, "", 206, 72, 40, 40, 12016, 12011},
    };
    return specs;
}

// Labels whose mnemonic moves the focus to the control beside them.
const std::vector<std::pair<int, int>>& labelBuddies() {
    static const std::vector<std::pair<int, int>> pairs = {
        {3017, 8018},   {3018, 8019},   {3020, 8017},   {3019, 21006},  {1025, 8022},   {3011, 8012},
        {3010, 8011},   {3060, 8009},   {1014, 13002},  {1013, 9003},   {1012, 8020},   {1011, 8021},
        {1015, 8001},   {1016, 7001},   {3003, 8014},   {3009, 6015},   {3014, 6001},   {1023, 13003},
        {1022, 9005},   {26012, 26017}, {26018, 26019}, {26010, 26008}, {26009, 26007}, {14005, 14004},
        {14006, 14007}, {14008, 14009},
    };
    return pairs;
}

QString label(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

/// The dialog's child controls and the tables they show.
class PanelPages {
  public:
    explicit PanelPages(NodePanelDialog& dialog) : d(dialog) {
        const QFontMetrics fm = d.fontMetrics();
        scaleX = std::max(1.0, fm.horizontalAdvance(QLatin1String(kAlphabet)) / double(kDesignAlphabetWidth));
        scaleY = std::max(1.0, fm.height() / double(kDesignFontHeight));
        dialogSize = QSize(sx(kDialogWidth), sy(kDialogHeight));
    }

    int sx(int v) const { return static_cast<int>(std::lround(v * scaleX)); }
    int sy(int v) const { return static_cast<int>(std::lround(v * scaleY)); }
    QRect scaled(int x, int y, int w, int h) const {
        return QRect(sx(x), sy(y), sx(x + w) - sx(x), sy(y + h) - sy(y));
    }

    NodePanelDialog& d;
    double scaleX = 1.0;
    double scaleY = 1.0;
    QSize dialogSize;
    nodeconf::EditorState model;
    std::map<int, QWidget*> controls;
    std::map<int, QPoint> groupOffsets;
    QTabBar* tabs = nullptr;
    ConnectionListBox* connectionList = nullptr;
    RoutingListBox* primaryRoutes = nullptr;
    RoutingListBox* secondaryRoutes = nullptr;
    AlertListBox* alertList = nullptr;
    DUCListBox* dialupList = nullptr;
    PagedEdit* smsMessages = nullptr;
    PagedEdit* smsNumbers = nullptr;
    PagedEdit* dialupNumbers = nullptr;
    WizardWindow* wizard = nullptr;
    std::vector<QButtonGroup*> radioGroups;
    bool locked = false;
    bool choosingTab = false;
    // Filling the controls from a record or emptying them is no edit of the configuration.
    bool loading = false;

    QWidget* get(int id) const {
        const auto it = controls.find(id);
        return it == controls.end() ? nullptr : it->second;
    }
    template <typename T> T* as(int id) const { return qobject_cast<T*>(get(id)); }
    QAbstractButton* button(int id) const { return as<QAbstractButton>(id); }
    bool checked(int id) const {
        const QAbstractButton* b = button(id);
        return b && b->isChecked();
    }
    void setChecked(int id, bool on) {
        if (QAbstractButton* b = button(id)) b->setChecked(on);
    }
    void show(int id, bool visible) {
        if (QWidget* w = get(id)) w->setVisible(visible);
    }
    void enable(int id, bool enabled) {
        if (QWidget* w = get(id)) {
            // Locked controls stay disabled until the link operation ends.
            const bool lockedOut = locked && std::find(lockedControls().begin(), lockedControls().end(),
                                                       id) != lockedControls().end();
            w->setEnabled(enabled && !lockedOut);
        }
    }
    QString text(int id) const {
        if (const auto* e = as<QLineEdit>(id)) return e->text();
        if (const auto* c = as<QComboBox>(id)) return c->currentText();
        if (const auto* l = as<QLabel>(id)) return l->text();
        if (const auto* b = button(id)) return b->text();
        return {};
    }
    void setText(int id, const QString& value) {
        if (auto* e = as<QLineEdit>(id))
            e->setText(value);
        else if (auto* c = as<QComboBox>(id); c && c->isEditable())
            c->setEditText(value);
        else if (auto* l = as<QLabel>(id))
            l->setText(value);
    }
    controls::StatusIcon* statusIcon(int id) const { return as<controls::StatusIcon>(id); }

    void add(int id, QWidget* w) {
        controls::setControlId(w, id);
        controls[id] = w;
    }

    void build();
    void buildControl(const ControlSpec& spec);
    void fillCombos();
    void placeTelephoneGroup(const QPoint& frameTopLeft);
    void captureState(nodeconf::EditorState& state) const;
    void applyState(const nodeconf::EditorState& state);

    // Rules that refreshPages runs.
    void routingListChoice();
    void modbusRules();
    void connectionFieldRules();
    void routingPageRules();
    void telephoneGroupState();
    void alertRules();
    void dialupPageRules();
    void pageInfo();
    void minutesLabels();
};

void PanelPages::buildControl(const ControlSpec& s) {
    QWidget* parent = &d;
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
        l->setPixmap(controls::IconLibrary::pixmap(s.icon0, std::min(sx(s.w), sy(s.h))));
        l->setAlignment(Qt::AlignCenter);
        w = l;
        break;
    }
    case Kind::Status:
        w = new controls::StatusIcon(parent, s.id, s.icon0, s.icon1);
        break;
    case Kind::Spinner:
        w = new PageSpinner(parent, s.id);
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
    w->setGeometry(scaled(s.x, s.y, s.w, s.h));
    add(s.id, w);
}

void PanelPages::build() {
    for (const ControlSpec& s : templateControls())
        buildControl(s);

    connectionList = new ConnectionListBox(&d, 9003, model.connections);
    connectionList->setGeometry(scaled(255, 42, 425, 270));
    add(9003, connectionList);
    primaryRoutes = new RoutingListBox(&d, 9001, model.primaryRoutes);
    primaryRoutes->setGeometry(scaled(20, 68, 330, 424));
    add(9001, primaryRoutes);
    secondaryRoutes = new RoutingListBox(&d, 9002, model.secondaryRoutes);
    secondaryRoutes->setGeometry(scaled(20, 68, 330, 424));
    add(9002, secondaryRoutes);
    alertList = new AlertListBox(&d, 9005, model.alerts);
    alertList->setGeometry(scaled(225, 42, 455, 200));
    add(9005, alertList);
    dialupList = new DUCListBox(&d, 26019, model.dialups);
    dialupList->setGeometry(scaled(235, 130, 445, 200));
    add(26019, dialupList);

    smsMessages = new PagedEdit(&d, 8007, model.smsMessages, true);
    smsMessages->setGeometry(scaled(265, 362, 250, 90));
    add(8007, smsMessages);
    smsNumbers = new PagedEdit(&d, 8006, model.smsNumbers, true);
    smsNumbers->setGeometry(scaled(275, 458, 200, 40));
    add(8006, smsNumbers);
    dialupNumbers = new PagedEdit(&d, 14004, model.dialupNumbers, false);
    dialupNumbers->setGeometry(scaled(10, 38, 172, 26));
    add(14004, dialupNumbers);

    // The telephone group's members keep their offsets from the frame wherever it goes.
    for (const int id : telephoneGroup())
        if (QWidget* w = get(id)) groupOffsets[id] = w->pos();

    for (const auto& [labelId, buddyId] : labelBuddies())
        if (auto* l = as<QLabel>(labelId)) l->setBuddy(get(buddyId));

    // The lists and paged edits are made after the template's controls; Tab reaches them where they
    // stand on their page.
    const std::pair<int, int> tabAfter[] = {
        {13002, 9003}, {6002, 9001},  {9001, 9002},  {13003, 9005},  {26007, 26019}, {4027, 8007},
        {8007, 17003}, {17003, 8006}, {8006, 17002}, {14004, 14003}, {14003, 14007},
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

    wizard = new WizardWindow(&d);
    wizard->setGeometry(get(1401)->geometry());
    wizard->raise();

    tabs = new QTabBar(&d);
    tabs->setShape(QTabBar::RoundedSouth);
    tabs->setDrawBase(true);
    tabs->setExpanding(false);
    tabs->setGeometry(scaled(8, kDialogHeight - kTabHeight - 2, kDialogWidth - 16, kTabHeight));
    add(num(Id::TabStrip), tabs);

    auto group = [this](std::initializer_list<int> ids) {
        auto* g = new QButtonGroup(&d);
        g->setExclusive(true);
        for (const int id : ids)
            g->addButton(button(id), id);
        radioGroups.push_back(g);
        return g;
    };
    group({6401, 6402});
    group({6313, 6314});
    group({6003, 6004});
    group({6005, 6006, 6007, 6008});
    group({6001, 6002});
    group({6015, 6016});
}

void PanelPages::fillCombos() {
    auto fill = [this](int id, const QStringList& items, int selected) {
        auto* c = as<QComboBox>(id);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(selected);
    };
    fill(21006, {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("250"), QStringLiteral("500")},
         -1);
    as<QComboBox>(21006)->setEditText(QString());
    fill(26005, {QStringLiteral("Input"), QStringLiteral("Output")}, 0);
    fill(26022, {QStringLiteral("Primary"), QStringLiteral("Secondary")}, 0);
    fill(21007, {QStringLiteral("Input"), QStringLiteral("Output")}, 0);
    fill(21008, {QStringLiteral("changes state"), QStringLiteral("turns ON"), QStringLiteral("turns OFF")},
         0);
    fill(21010,
         {QStringLiteral("changes by"), QStringLiteral("increases by"), QStringLiteral("decreases by"),
          QStringLiteral("goes over"), QStringLiteral("goes under")},
         0);
    fill(21011, {QStringLiteral("mA"), QStringLiteral("V"), QStringLiteral("% FSD"), QStringLiteral("/4096")},
         0);
}

void PanelPages::placeTelephoneGroup(const QPoint& frameTopLeft) {
    for (const auto& [id, offset] : groupOffsets)
        if (QWidget* w = get(id)) w->move(frameTopLeft + offset);
}

void PanelPages::captureState(nodeconf::EditorState& state) const {
    for (const auto& [id, w] : controls) {
        const auto key = static_cast<Id>(id);
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            state.setText(key, e->text().toStdString());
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

void PanelPages::applyState(const nodeconf::EditorState& state) {
    // Check and radio states first: the field handlers read them.
    for (const auto& [key, on] : state.checks()) {
        // An exclusive group keeps one button checked; checking the chosen one unchecks the rest.
        if (on || !button(num(key)) || !button(num(key))->group()) setChecked(num(key), on);
    }
    for (const auto& [key, index] : state.selections()) {
        auto* c = as<QComboBox>(num(key));
        if (c && !c->isEditable() && index < c->count()) c->setCurrentIndex(index);
    }
    for (const auto& [key, value] : state.texts())
        setText(num(key), QString::fromStdString(value));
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

void PanelPages::routingListChoice() {
    const bool routingShown = d.currentPage_ == 3;
    show(9001, routingShown && checked(6001));
    show(9002, routingShown && checked(6002));
}

void PanelPages::modbusRules() {
    enable(6313, true);
    enable(6314, true);
    const bool sevenBit = checked(6003);
    for (const int id : {6005, 6006, 6007, 6008, 7008})
        enable(id, sevenBit);
}

void PanelPages::connectionFieldRules() {
    if (d.currentPage_ != 2) {
        for (const int id : {8010, 3008, 18001, 7009, 7001, 1016, 8001, 1015})
            show(id, false);
        return;
    }
    auto kind = [this](int id) {
        const std::string t = text(id).toStdString();
        nodeconf::Endpoint e;
        if (nodeconf::parseEndpoint(t, e, nullptr) >= 0 && e.letter != 0)
            return static_cast<char>(std::toupper(static_cast<unsigned char>(e.letter)));
        return t.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
    };
    const char origin = kind(8020);
    const char destination = kind(8021);
    const bool pulseToAnalog = origin == 'P' && destination == 'A';
    for (const int id : {8010, 3008, 7009, 18001})
        show(id, !pulseToAnalog);
    for (const int id : {8001, 1015, 1016, 7001})
        show(id, pulseToAnalog);
    if (pulseToAnalog) return;
    const bool threshold = origin == 'A' || origin == 'P';
    show(8010, threshold);
    show(3008, origin == 'A');
    enable(8010, checked(7009));
}

void PanelPages::routingPageRules() {
    RoutingListBox* list = nullptr;
    if (primaryRoutes->isVisibleTo(&d))
        list = primaryRoutes;
    else if (secondaryRoutes->isVisibleTo(&d))
        list = secondaryRoutes;
    if (list) {
        const std::pair<int, RoutingListBox::Column> headings[] = {
            {3005, RoutingListBox::DestinationColumn},
            {3004, RoutingListBox::RoutingColumn},
            {1024, RoutingListBox::MetricColumn},
        };
        for (const auto& [id, column] : headings) {
            QWidget* h = get(id);
            const QRect c = list->columnRect(column);
            h->setGeometry(list->x() + c.left(), h->y(), c.width(), h->height());
            h->update();
        }
        enable(8016, !checked(6016));
    }
    telephoneGroupState();
    if (list) {
        const QString telephone =
            checked(7011) ? QStringLiteral("&Leased Line") : QStringLiteral("Tele&phone");
        if (button(6016)->text() != telephone) button(6016)->setText(telephone);
    }
}

void PanelPages::telephoneGroupState() {
    as<QLabel>(14002)->setText(QString::number(dialupNumbers->pageNumber()));
    const int page = d.currentPage_;
    const bool applies =
        page == 3 || (page == 6 && as<QComboBox>(26022)->currentText() == QLatin1String("Primary"));
    auto* telephoneIcon = statusIcon(14011);
    auto* leasedIcon = statusIcon(14012);
    if (!applies) {
        for (const int id : telephoneGroup())
            show(id, false);
        telephoneIcon->setState(0);
        leasedIcon->setState(0);
        return;
    }
    const bool leased = checked(7011);
    const bool dialup = checked(7012);
    // On the Routing page the group belongs to the Telephone choice.
    const bool pageAllows = page != 3 || checked(6016);
    for (const int id : telephoneMembers()) {
        show(id, !leased);
        enable(id, !leased && dialup && pageAllows);
    }
    show(14011, !leased);
    enable(14011, !leased && dialup && pageAllows);
    show(14012, leased);
    enable(14012, leased && pageAllows);
    telephoneIcon->setState(telephoneIcon->isEnabled() && !leased ? 1 : 0);
    leasedIcon->setState(leasedIcon->isEnabled() && leased ? 1 : 0);
}

void PanelPages::alertRules() {
    QChar first;
    if (get(8034)->isVisibleTo(&d) && !text(8034).isEmpty()) first = text(8034).at(0).toUpper();
    const bool analog = first == QLatin1Char('A');
    const bool digital = first == QLatin1Char('D') || first == QLatin1Char('S');
    const QString condition = as<QComboBox>(21010)->currentText();
    show(21010, analog);
    show(21008, digital);
    show(21011, analog);
    show(8032, analog);
    const bool over = analog && condition == QLatin1String("goes over");
    const bool under = analog && condition == QLatin1String("goes under");
    show(1021, over);
    show(1020, under);
    show(8005, over || under);
    show(1019, over || under);
    as<QLabel>(1019)->setText(as<QComboBox>(21011)->currentText());
}

void PanelPages::dialupPageRules() {
    telephoneGroupState();
    if (d.currentPage_ != 6) return;
    const bool secondary = as<QComboBox>(26022)->currentText() == QLatin1String("Secondary");
    const QString local = text(26006).toUpper();
    const QChar localKind = local.isEmpty() ? QChar() : local.at(0);
    QString remote = text(26016).toUpper();
    qsizetype i = 0;
    while (i < remote.size() && remote.at(i).isDigit())
        ++i;
    const QChar remoteKind = i < remote.size() ? remote.at(i) : QChar();
    const bool pulseToAnalog = localKind == QLatin1Char('P') && remoteKind == QLatin1Char('A');
    const bool interval = checked(26013);
    const bool state = checked(26014);
    const bool hours = text(26023).contains(QLatin1Char('h'), Qt::CaseInsensitive);
    auto set = [this](int id, bool shown, bool enabled) {
        show(id, shown);
        enable(id, enabled);
    };
    set(26004, !secondary, !secondary);
    set(26013, !secondary, !secondary);
    set(26023, !secondary, !secondary && interval);
    set(26024, !secondary && !hours, !secondary && interval && !hours);
    set(26003, !secondary && !pulseToAnalog, !secondary && !pulseToAnalog);
    set(26014, !secondary && !pulseToAnalog, !secondary && !pulseToAnalog);
    const bool thresholdShown =
        !secondary && !pulseToAnalog && (localKind == QLatin1Char('A') || localKind == QLatin1Char('P'));
    set(26021, thresholdShown, thresholdShown && state);
    show(26001, !secondary && localKind == QLatin1Char('A'));
    for (const int id : {26010, 26008, 26009, 26007})
        set(id, pulseToAnalog, pulseToAnalog);
}

void PanelPages::pageInfo() {
    as<QLabel>(22004)->setText(QString::number(smsMessages->pageNumber()));
    as<QLabel>(22003)->setText(QString::number(smsNumbers->pageNumber()));
    as<QLabel>(22002)->setText(QString::number(smsMessages->totalLength()));
}

void PanelPages::minutesLabels() {
    auto hasUnit = [](const QString& t) {
        return t.contains(QLatin1Char('h'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('m'), Qt::CaseInsensitive) ||
               t.contains(QLatin1Char('s'), Qt::CaseInsensitive);
    };
    const bool network = d.currentPage_ == 1;
    show(1026, network && !hasUnit(text(8022)));
    show(3006, network && !hasUnit(text(8011)));
}

NodePanelDialog::NodePanelDialog(QWidget* parent)
    : QWidget(parent), pages_(std::make_unique<PanelPages>(*this)) {
    setObjectName(QStringLiteral("NODEPANELDIALOG"));
    setFixedSize(pages_->dialogSize);
    ask_ = [](const QString& text, const QString& caption) {
        return QMessageBox::question(nullptr, caption, text, QMessageBox::Yes | QMessageBox::No) ==
               QMessageBox::Yes;
    };
    PanelPages& p = *pages_;
    p.build();

    // Setup, in the order the template's owner expects.
    for (const int id : {13002, 13003, 26017})
        p.as<QTreeWidget>(id)->setRootIsDecorated(true);
    p.as<QLabel>(1401)->setText(QString::fromUtf8(kHelpText));
    p.fillCombos();
    for (const int id : {18001, 26004, 26003, 26011, 14011, 14012, 18006})
        p.statusIcon(id)->setState(0);
    // The two condition lists share one place; only one is visible at a time.
    QWidget* over = p.get(1020);
    over->move(over->x(), p.get(1021)->y());
    p.get(21008)->move(p.get(21010)->pos());

    // Every page starts hidden; showPage shows one.
    for (const PageInfo& page : pageTable())
        for (const int id : page.controls)
            p.show(id, false);
    for (const int id : telephoneGroup())
        p.show(id, false);
    for (const int id : {8001, 1015, 1016, 7001, 9002})
        p.show(id, false);

    // Interface choice and the Network page's fields.
    connect(p.button(7013), &QAbstractButton::clicked, this, [this] {
        applyInterfaceChoice();
        markChanged();
    });
    for (const int id : {7007, 7006})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] {
            applyInterfaceChoice();
            markChanged();
        });
    for (const int id : {7011, 7012})
        connect(p.button(id), &QAbstractButton::clicked, this, [this, id] { clickModemBox(id); });
    for (const int id : {6401, 6402})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] { markChanged(); });
    for (const int id : {8018, 8019, 8017, 8009})
        connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(p.as<QComboBox>(21006), &QComboBox::editTextChanged, this, [this] { markChanged(); });
    connect(p.as<QLineEdit>(8022), &QLineEdit::textChanged, this, [this] {
        applyInterfaceChoice();
        markChanged();
    });
    connect(p.as<QLineEdit>(8012), &QLineEdit::textChanged, this, [this] {
        if (autoRetries_ > 0) --autoRetries_;
        applyInterfaceChoice();
        markChanged();
    });
    connect(p.as<QLineEdit>(8011), &QLineEdit::textChanged, this, [this] {
        if (autoAlarmDelay_ > 0) --autoAlarmDelay_;
        applyInterfaceChoice();
        markChanged();
    });

    // Modbus page: every click marks the configuration changed, even a re-selection.
    for (const int id : {6313, 6314, 6003, 6004, 6005, 6006, 6007, 6008, 7008})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] {
            pages_->modbusRules();
            markChanged();
        });

    // Routing page choices only change what is shown.
    for (const int id : {6001, 6002})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] {
            pages_->routingListChoice();
            pages_->routingPageRules();
        });
    for (const int id : {6015, 6016})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] { pages_->routingPageRules(); });

    // Connections, SMS and Dialup entry fields only prepare entries: they change what is shown.
    for (const int id : {8020, 8021})
        connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, this,
                [this] { pages_->connectionFieldRules(); });
    connect(p.button(7009), &QAbstractButton::clicked, this, [this] { pages_->connectionFieldRules(); });
    connect(p.as<QLineEdit>(8034), &QLineEdit::textChanged, this, [this] { pages_->alertRules(); });
    for (const int id : {21010, 21011})
        connect(p.as<QComboBox>(id), &QComboBox::currentIndexChanged, this, [this] { pages_->alertRules(); });
    for (const int id : {26006, 26016, 26023})
        connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { pages_->dialupPageRules(); });
    for (const int id : {26013, 26014})
        connect(p.button(id), &QAbstractButton::clicked, this, [this] { pages_->dialupPageRules(); });
    connect(p.as<QComboBox>(26022), &QComboBox::currentIndexChanged, this,
            [this] { pages_->dialupPageRules(); });

    // Paged edits and their spinners.
    connect(p.smsMessages, &PagedEdit::edited, this, [this] {
        pages_->pageInfo();
        markChanged();
    });
    connect(p.smsNumbers, &PagedEdit::edited, this, [this] { markChanged(); });
    connect(p.dialupNumbers, &PagedEdit::edited, this, [this] { markChanged(); });
    for (const int id : {14007, 14009})
        connect(p.as<QLineEdit>(id), &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(p.as<PageSpinner>(17003), &PageSpinner::stepped, this, [this](int delta) {
        pages_->smsMessages->stepPage(delta);
        pages_->pageInfo();
    });
    connect(p.as<PageSpinner>(17002), &PageSpinner::stepped, this, [this](int delta) {
        pages_->smsNumbers->stepPage(delta);
        pages_->pageInfo();
    });
    connect(p.as<PageSpinner>(14003), &PageSpinner::stepped, this, [this](int delta) {
        pages_->dialupNumbers->stepPage(delta);
        pages_->dialupPageRules();
        if (currentPage_ == 3) pages_->routingPageRules();
    });

    // A link of the explanatory panel presses its hidden button.
    connect(p.wizard, &WizardWindow::linkPressed, this, [this](int command) {
        if (auto* b = pages_->as<QPushButton>(command)) b->click();
    });

    connect(p.tabs, &QTabBar::currentChanged, this, [this](int index) {
        if (pages_->choosingTab || index < 0) return;
        const QString chosen = pages_->tabs->tabText(index);
        for (int page = 1; page <= kPageCount; ++page) {
            const PageInfo& info = pageTable()[static_cast<std::size_t>(page - 1)];
            if (chosen == QLatin1String(info.label) || chosen == QLatin1String(info.leasedLineLabel)) {
                showPage(page);
                return;
            }
        }
    });

    resetEditor();
    rebuildTabs(1);
    p.tabs->setCurrentIndex(0);
    showPage(1);
}

NodePanelDialog::~NodePanelDialog() {
    // The list views and paged edits hold on to the tables in pages_: they go first.
    qDeleteAll(findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
}

QSize NodePanelDialog::sizeHint() const {
    return pages_->dialogSize;
}

QWidget* NodePanelDialog::control(int id) const {
    return pages_->get(id);
}

QTabBar* NodePanelDialog::tabBar() const {
    return pages_->tabs;
}

WizardWindow* NodePanelDialog::wizardWindow() const {
    return pages_->wizard;
}

QStringList NodePanelDialog::tabLabels() const {
    QStringList labels;
    for (int i = 0; i < pages_->tabs->count(); ++i)
        labels << pages_->tabs->tabText(i);
    return labels;
}

void NodePanelDialog::setQuestionFunction(QuestionFunction ask) {
    ask_ = std::move(ask);
}

bool NodePanelDialog::setFileName(const QString& name) {
    if (name.size() > kMaxFileName) return false;
    fileName_ = name;
    return true;
}

void NodePanelDialog::markChanged() {
    if (changed_ || pages_->loading) return;
    changed_ = true;
    if (changeCommand_ != 0) emit commandPosted(changeCommand_);
}

void NodePanelDialog::showPage(int page) {
    if (page < 1 || page > kPageCount) return;
    PanelPages& p = *pages_;
    currentPage_ = page;
    std::set<int> shown;
    for (int n = 1; n <= kPageCount; ++n)
        if (n == page)
            for (const int id : pageTable()[static_cast<std::size_t>(n - 1)].controls)
                shown.insert(id);
    for (int n = 1; n <= kPageCount; ++n)
        for (const int id : pageTable()[static_cast<std::size_t>(n - 1)].controls)
            p.show(id, shown.count(id) != 0);
    if (page == 3) {
        p.placeTelephoneGroup(p.get(6016)->pos() + kGroupOffsetRouting);
    } else if (page == 6) {
        const QRect list = p.get(26019)->geometry();
        p.placeTelephoneGroup(
            QPoint(list.left() + kGroupOffsetDialupX, list.top() + list.height() + kGroupOffsetDialupY));
    }
    for (const int id : telephoneGroup())
        p.show(id, page == 3 || page == 6);
    p.wizard->setHiddenByPage(page != 1);
    refreshPages();
}

void NodePanelDialog::rebuildTabs(unsigned mask) {
    PanelPages& p = *pages_;
    const bool leased = p.checked(7011);
    int rememberedPage = 0;
    if (p.tabs->currentIndex() >= 0) {
        const QString selected = p.tabs->tabText(p.tabs->currentIndex());
        for (int n = 1; n <= kPageCount && rememberedPage == 0; ++n) {
            const PageInfo& info = pageTable()[static_cast<std::size_t>(n - 1)];
            if (selected == QLatin1String(info.label) || selected == QLatin1String(info.leasedLineLabel))
                rememberedPage = n;
        }
    }
    // Rebuilding the strip must not switch pages; only the user's choice of a tab does.
    p.choosingTab = true;
    while (p.tabs->count() > 0)
        p.tabs->removeTab(0);
    for (int n = 1; n <= kPageCount; ++n) {
        if (!(mask & (1u << (n - 1)))) continue;
        const PageInfo& info = pageTable()[static_cast<std::size_t>(n - 1)];
        const int index = p.tabs->addTab(QLatin1String(leased ? info.leasedLineLabel : info.label));
        p.tabs->setCurrentIndex(index);
    }
    bool rememberedFound = false;
    if (rememberedPage != 0) {
        const PageInfo& info = pageTable()[static_cast<std::size_t>(rememberedPage - 1)];
        const QString wanted = QLatin1String(leased ? info.leasedLineLabel : info.label);
        for (int i = 0; i < p.tabs->count(); ++i)
            if (p.tabs->tabText(i) == wanted) {
                p.tabs->setCurrentIndex(i);
                rememberedFound = true;
            }
    }
    p.choosingTab = false;

    // The page shown lost its tab: show the selected tab's page instead. Left shown, it could not be
    // left at all when the selected tab is the only one (New while the Dialup page is shown).
    if (rememberedPage != 0 && !rememberedFound && rememberedPage == currentPage_ &&
        p.tabs->currentIndex() >= 0) {
        const QString selected = p.tabs->tabText(p.tabs->currentIndex());
        for (int n = 1; n <= kPageCount; ++n) {
            const PageInfo& info = pageTable()[static_cast<std::size_t>(n - 1)];
            if (selected == QLatin1String(info.label) || selected == QLatin1String(info.leasedLineLabel)) {
                showPage(n);
                break;
            }
        }
    }
}

void NodePanelDialog::applyInterfaceChoice() {
    PanelPages& p = *pages_;
    const bool radio = p.checked(7013);
    const bool dialup = p.checked(7012);
    const bool leased = p.checked(7011);
    unsigned mask = 1;
    if (radio) mask |= 0x2 | 0x4;
    if (radio && !dialup && !leased) mask |= 0x8;
    if (dialup) mask |= 0x10;
    if (dialup || leased) mask |= 0x20;
    rebuildTabs(mask);

    for (const int id : radioDependentControls())
        p.enable(id, radio);
    if (currentPage_ == 1) p.show(1401, radio);
    const bool lowTransmitter = p.checked(7007);
    const bool lowReceiver = p.checked(7006);
    p.enable(8009, radio && lowTransmitter);
    p.enable(8011, radio && !lowTransmitter && !lowReceiver);
    p.model.connections.markLowPower(lowTransmitter || lowReceiver);
    p.minutesLabels();
}

void NodePanelDialog::clickModemBox(int id) {
    PanelPages& p = *pages_;
    if (id != 7011 && id != 7012) return;
    const int other = id == 7011 ? 7012 : 7011;
    if (p.checked(id)) {
        p.setChecked(id, false);
    } else {
        // Entries that only the other modem type can carry.
        const int routeKind = id == 7011 ? nodeconf::RouteTelephone : nodeconf::RouteLeasedLine;
        const int dialupKind = id == 7011 ? kDialupKindTelephone : kDialupKindLeasedLine;
        const int count = p.model.primaryRoutes.countRoutes(routeKind) +
                          p.model.secondaryRoutes.countRoutes(routeKind) +
                          p.model.dialups.countDialups(dialupKind);
        bool switchOver = count == 0;
        if (!switchOver) {
            const bool leased = id == 7011;
            switchOver = ask_(QString::fromUtf8(leased ? kLeasedLineQuestion : kDialupQuestion),
                              leased ? QStringLiteral("Selecting Leased Line")
                                     : QStringLiteral("Selecting Dialup Modem"));
            if (switchOver) {
                p.model.primaryRoutes.removeRoutes(routeKind);
                p.model.secondaryRoutes.removeRoutes(routeKind);
                p.model.dialups.removeDialups(dialupKind);
            }
        }
        if (switchOver) {
            p.setChecked(other, false);
            p.setChecked(id, true);
        }
    }
    applyInterfaceChoice();
    markChanged();
}

void NodePanelDialog::refreshPages() {
    PanelPages& p = *pages_;
    p.routingListChoice();
    applyInterfaceChoice();
    p.modbusRules();
    p.connectionFieldRules();
    p.routingPageRules();
    p.alertRules();
    p.dialupPageRules();
    p.pageInfo();
    p.show(5016, false);
}

void NodePanelDialog::resetEditor() {
    PanelPages& p = *pages_;
    p.loading = true;
    p.show(5016, false);
    for (const int id : {6313, 6004, 6005, 6001, 6015, 6401})
        p.setChecked(id, true);
    p.setChecked(7008, true);
    for (const int id : {7013, 7011, 7012, 7007, 7006})
        p.setChecked(id, false);
    p.model.connections.clear();
    p.model.alerts.clear();
    p.model.primaryRoutes.clear();
    p.model.secondaryRoutes.clear();
    p.model.dialups.clearDialups();
    p.model.smsMessages.clearPages();
    p.model.smsNumbers.clearPages();
    p.model.dialupNumbers.clearPages();
    for (const int id : {14007, 14009, 8018, 8019, 8017, 21006, 8022, 8012, 8011})
        p.setText(id, QString());
    p.loading = false;
    // With the three interval fields emptied there is nothing left to explain.
    p.wizard->setText(QString());
    autoRetries_ = 1;
    autoAlarmDelay_ = 1;
    refreshPages();
}

void NodePanelDialog::lockEditing() {
    PanelPages& p = *pages_;
    p.locked = true;
    for (const int id : lockedControls())
        if (QWidget* w = p.get(id)) w->setEnabled(false);
}

void NodePanelDialog::unlockEditing() {
    PanelPages& p = *pages_;
    p.locked = false;
    for (const int id : lockedControls())
        if (QWidget* w = p.get(id)) w->setEnabled(true);
    applyInterfaceChoice();
    p.modbusRules();
}

void NodePanelDialog::tick() {
    pages_->wizard->countDown();
}

void NodePanelDialog::clearModuleTrees() {
    for (const int id : {13002, 13003, 26017})
        pages_->as<QTreeWidget>(id)->clear();
}

void NodePanelDialog::fillModuleTrees(const olk::link::NodeStaticData& data) {
    const std::pair<int, int> trees[] = {
        {13002, kConnectionTreeMask}, {13003, kAlertTreeMask}, {26017, kDialupTreeMask}};
    for (const auto& [id, mask] : trees) {
        auto* tree = pages_->as<QTreeWidget>(id);
        tree->clear();
        const std::vector<link::ModuleTreeItem> items = link::buildModuleTree(data, mask);
        std::function<void(QTreeWidgetItem*, const link::ModuleTreeItem&)> addChildren =
            [&](QTreeWidgetItem* parent, const link::ModuleTreeItem& item) {
                for (const link::ModuleTreeItem& child : item.children) {
                    auto* node =
                        new QTreeWidgetItem(parent, QStringList(QString::fromStdString(child.label)));
                    node->setData(0, Qt::UserRole, static_cast<quint32>(child.data));
                    addChildren(node, child);
                }
            };
        for (const link::ModuleTreeItem& item : items) {
            auto* node = new QTreeWidgetItem(tree, QStringList(QString::fromStdString(item.label)));
            node->setData(0, Qt::UserRole, static_cast<quint32>(item.data));
            addChildren(node, item);
        }
    }
}

void NodePanelDialog::showConfig(const nodeconf::NodeConfig& record) {
    PanelPages& p = *pages_;
    nodeconf::EditorState state;
    p.captureState(state);
    nodeconf::showConfig(record, state);
    p.loading = true;
    p.applyState(state);
    p.loading = false;
    // Filling the fields ends their following of the Transmit Interval, also where the loaded text
    // equals the one shown before and so changed nothing.
    autoRetries_ = 0;
    autoAlarmDelay_ = 0;
    refreshPages();
}

nodeconf::ErrorCode NodePanelDialog::collectConfig(nodeconf::NodeConfig& record) const {
    nodeconf::EditorState state;
    pages_->captureState(state);
    record = nodeconf::NodeConfig{};
    return nodeconf::collectConfig(state, record);
}

} // namespace olk::editor
