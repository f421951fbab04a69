#pragma once

#include <cstdint>
#include <functional>

#include <QWidget>

#include "catalogue/NodeStaticData.h"
#include "diagcore/MonitorReading.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

namespace olk::link {
class LinkWorker;
}
namespace olk::controls {
class SevenSegment;
}

namespace olk::diag {

/// The live value of one input or output of the connected node, or of a run of digital or status
/// channels: picked from the node's module tree or typed, handed to the link worker, shown on a
/// seven-segment display with a description, blanked once it is older than the monitor timeout.
/// UI thread only.
class MonitorDialog : public QWidget {
    Q_OBJECT

  public:
    enum ControlId : int {
        ModulesLabel = 1027,
        ModuleTree = 13005,
        DirectionGroup = 5515,
        OutputButton = 10007,
        InputButton = 10008,
        EndpointEdit = 8015,
        ScaleLabel = 1007,
        ScaleList = 21002,
        Description = 3057,
        Display = 3058,
    };
    /// Rows of the scale list, in order.
    enum ScaleRow : int { ScaleMilliAmps, ScaleVolts, ScalePercent, ScaleRaw };
    using Clock = std::function<std::int64_t()>;

    explicit MonitorDialog(link::LinkWorker& worker, QWidget* parent = nullptr);

    /// A reading from the link worker (16 bytes): stored, timed and shown.
    void showReading(const std::uint8_t* reading);
    /// Blanks the display when the last reading is older than the timeout (each frame tick).
    void checkTimeout();
    /// A new node catalogue (empty for none): the tree lists all of its channels.
    void setStaticData(const catalogue::NodeStaticData& data);
    /// Hands the endpoint in the edit to the link worker.
    void applyEndpoint();
    /// The system's colours changed.
    void renewColours();

    QWidget* control(int id) const;
    controls::SevenSegment* display() const { return display_; }
    const diagcore::MonitorRange& range() const { return range_; }
    /// What was last handed to the link worker (letter 0 before anything was).
    const diagcore::MonitorEndpoint& endpoint() const { return endpoint_; }
    long timeoutMs() const { return timeout_; }
    /// Replaces the millisecond clock (tests).
    void setClock(Clock clock) { clock_ = std::move(clock); }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void pickTreeItem();
    void redraw();
    diagcore::MonitorScale scale() const;

    link::LinkWorker& worker_;
    Clock clock_;
    QTreeWidget* tree_ = nullptr;
    QRadioButton* input_ = nullptr;
    QRadioButton* output_ = nullptr;
    QLineEdit* edit_ = nullptr;
    QComboBox* scales_ = nullptr;
    QLabel* description_ = nullptr;
    controls::SevenSegment* display_ = nullptr;

    catalogue::NodeStaticData staticData_{};
    std::uint8_t reading_[diagcore::kMonitorReadingSize] = {};
    std::int64_t readingTime_ = 0;
    long timeout_ = diagcore::kDefaultMonitorTimeoutMs;
    diagcore::MonitorRange range_;
    diagcore::MonitorEndpoint endpoint_;
};

} // namespace olk::diag
