#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "catalogue/NodeStaticData.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace olk::link {
class LinkWorker;
}
namespace olk::controls {
class ColoredPanel;
class MultiGauge;
class SevenSegment;
class StatusIcon;
} // namespace olk::controls

namespace olk::diag {

class SignalHistoryPlot;
class StepArrows;

/// The radio test panel: the node's identity, its live signal strength, channel, frequency, power
/// and PLL state from each status poll, and the local carrier, remote carrier and network
/// requests, enabled by the radio state the node last reported. UI thread only.
class TestDialog : public QWidget {
    Q_OBJECT

  public:
    enum ControlId : int {
        SerialNumberLabel = 3024,
        SerialNumber = 10003,
        LayoutLabel = 3160,
        Layout = 10001,
        ChannelsLabel = 3042,
        Channels = 10002,
        FirmwareLabel = 3051,
        Firmware = 10009,
        ChannelLabel = 3037,
        ChannelDisplay = 3047,
        FrequencyLabel = 3038,
        FrequencyDisplay = 3049,
        PowerLabel = 3039,
        PowerDisplay = 3046,
        PllLabel = 3234,
        PllIcon = 18001,
        StrengthLabel = 3021,
        StrengthGauge = 16001,
        LocalGroup = 5314,
        LocalChannelLabel = 3040,
        ChannelArrows = 17202,
        LocalPowerLabel = 3041,
        PowerArrows = 17201,
        TxLabel = 3228,
        TxLamp = 3045,
        RxLabel = 3227,
        RxLamp = 3044,
        ToggleButton = 4319,
        LocalLamp = 19001,
        LocalButton = 4310,
        RemoteGroup = 50313,
        NodeLabel = 3225,
        NodeEdit = 8817,
        RemoteChannelLabel = 3059,
        RemoteChannelEdit = 8816,
        RemotePowerLabel = 3054,
        RemotePowerEdit = 8818,
        RequestButton = 4318,
        RemoteMessage = 3229,
        NetworkLamp = 19002,
        NetworkButton = 4317,
        HistoryChart = 3231,
        SaveHistoryButton = 4320,
        SaveHistoryMessage = 3232,
    };
    /// Asks where to save the history; an empty name for none.
    using FileChooser = std::function<QString()>;
    static constexpr int kGaugeMinimum = -125;
    static constexpr int kGaugeMaximum = -90;
    static constexpr int kGaugeLow = -120;
    static constexpr int kGaugeHigh = -114;

    explicit TestDialog(link::LinkWorker& worker, QWidget* parent = nullptr);

    /// A status block (64 bytes) from a poll cycle.
    void showStatus(const std::uint8_t* block);
    /// A poll cycle without a status block: nothing known.
    void clearStatus();
    /// The node's identity (an empty record for none).
    void setStaticData(const catalogue::NodeStaticData& data);
    void renewColours();

    QWidget* control(int id) const;
    /// The signal strength history beside the gauge.
    SignalHistoryPlot* historyPlot() const { return history_; }
    /// The large signal strength chart in the middle of the view.
    SignalHistoryPlot* historyChart() const { return chart_; }
    /// Writes the chart's history as CSV; empty on success, else "FILE: reason".
    QString saveHistory(const QString& path);
    /// Replaces the file dialog of "Save History as CSV" (tests).
    void setFileChooser(FileChooser chooser) { chooseFile_ = std::move(chooser); }
    int testState() const { return testState_; }
    int channelEditCredit() const { return channelEditCredit_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void updateEnabling();
    void remoteEditChanged();
    void channelEditChanged();
    void requestRemote();
    void saveHistoryClicked();

    link::LinkWorker& worker_;
    bool trinomials_ = false;
    catalogue::NodeStaticData staticData_{};

    QLabel* serial_ = nullptr;
    QLabel* layout_ = nullptr;
    QLabel* channels_ = nullptr;
    QLabel* firmware_ = nullptr;
    controls::SevenSegment* channelDisplay_ = nullptr;
    controls::SevenSegment* frequencyDisplay_ = nullptr;
    controls::SevenSegment* powerDisplay_ = nullptr;
    controls::StatusIcon* pll_ = nullptr;
    controls::MultiGauge* gauge_ = nullptr;
    SignalHistoryPlot* history_ = nullptr;
    SignalHistoryPlot* chart_ = nullptr;
    QLabel* saveMessage_ = nullptr;
    FileChooser chooseFile_;
    controls::ColoredPanel* tx_ = nullptr;
    controls::ColoredPanel* rx_ = nullptr;
    controls::ColoredPanel* localLamp_ = nullptr;
    controls::ColoredPanel* networkLamp_ = nullptr;
    StepArrows* channelArrows_ = nullptr;
    StepArrows* powerArrows_ = nullptr;
    QPushButton* toggle_ = nullptr;
    QPushButton* local_ = nullptr;
    QPushButton* request_ = nullptr;
    QPushButton* network_ = nullptr;
    QLineEdit* node_ = nullptr;
    QLineEdit* remoteChannel_ = nullptr;
    QLineEdit* remotePower_ = nullptr;
    QLabel* remoteMessage_ = nullptr;

    int testState_ = -1;
    int lastChannel_ = -1;
    int channelEditCredit_ = 2;
};

} // namespace olk::diag
