#pragma once

#include <cstdint>

#include <QWidget>

#include "catalogue/NodeStaticData.h"
#include "diagcore/MessageLog.h"

class QComboBox;
class QLineEdit;
class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QVBoxLayout;
class QPushButton;

namespace olk::link {
class LinkWorker;
}

namespace olk::diag {

/// The engineer's panel: switches digital outputs, sets analog outputs, fires pulses, sets or
/// clears the node's alarm, reads node memory, lists the per-node alarm and timer values and logs
/// the node's unsolicited messages. Output commands go to the link worker as raw commands; the
/// frame calls refresh on every tick. UI thread only.
class EngineeringDialog : public QWidget {
    Q_OBJECT

  public:
    enum ControlId : int {
        EndpointGroup = 6603,
        DigitalLabel = 1001,
        DigitalEdit = 4107,
        OnButton = 3065,
        OffButton = 3064,
        PulseLabel = 1002,
        PulseEdit = 4106,
        PulseCountEdit = 4103,
        PulsesButton = 3062,
        VoltsLabel = 1003,
        VoltsEndpointEdit = 4105,
        VoltsValueEdit = 4102,
        VoltsButton = 3061,
        MilliAmpsLabel = 1004,
        MilliAmpsEndpointEdit = 4104,
        MilliAmpsValueEdit = 4101,
        MilliAmpsButton = 3063,
        MemoryGroup = 6604,
        AddressEdit = 4008,
        RadixList = 5101,
        MemoryList = 5102,
        ReadButton = 3068,
        MemoryLine = 2002,
        AlarmGroup = 6601,
        NodeValueList = 5104,
        AlarmClearButton = 3066,
        AlarmSetButton = 3067,
        DiagnosticsGroup = 6602,
        MessageList = 5103,
        MessagesClearButton = 3069,
        DeepenButton = 3070,
    };

    explicit EngineeringDialog(link::LinkWorker& worker, QWidget* parent = nullptr);

    /// Memory block, node values and unsolicited messages (each frame tick).
    void refresh();
    /// The node's catalogue: pre-fills the empty endpoint edits.
    void setStaticData(const catalogue::NodeStaticData& data);

    QWidget* control(int id) const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void digitalOutput(bool on);
    void analogOutput(bool volts);
    void pulses();
    void readMemory();
    void clearMemoryLine();
    void deepen();

    link::LinkWorker& worker_;
    catalogue::NodeStaticData staticData_{};
    diagcore::MessageLog log_;

    QLineEdit* digital_ = nullptr;
    QLineEdit* pulse_ = nullptr;
    QLineEdit* pulseCount_ = nullptr;
    QLineEdit* volts_ = nullptr;
    QLineEdit* voltsValue_ = nullptr;
    QLineEdit* milliAmps_ = nullptr;
    QLineEdit* milliAmpsValue_ = nullptr;
    QLineEdit* address_ = nullptr;
    QComboBox* radix_ = nullptr;
    QComboBox* memory_ = nullptr;
    QPlainTextEdit* memoryLine_ = nullptr;
    QListWidget* nodeValues_ = nullptr;
    QListWidget* messageList_ = nullptr;
    QPushButton* deepen_ = nullptr;
    QGroupBox* alarmBox_ = nullptr;
    QVBoxLayout* rightColumn_ = nullptr;
};

} // namespace olk::diag
