#pragma once

#include <cstdint>

#include "rules/NetworkRules.h"

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Network page: the node's network settings, the radio and modem choice, and the live check of
/// Transmit Interval, Maximum Retries and Alarm Delay with its explanatory panel and links. The decisions
/// are the rules' (rules/NetworkRules.h); this class reads the fields, runs them and shows the outcome.
/// UI thread only.
class NetworkPage {
  public:
    NetworkPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// The "minutes" labels beside the two interval fields: shown on this page while the field holds no unit.
    void minutesLabels();
    /// Both following counters back to 1: a new configuration follows the Transmit Interval again.
    void startFollowing();
    /// Loaded values are the user's own: neither field follows the Transmit Interval any more.
    void endFollowing();
    /// After a configuration was loaded: the panel shows what the live check finds for the loaded
    /// values, as the fields' own handling would when they are filled (Alarm Delay last); nothing
    /// follows and no value changes.
    void checkLoadedValues();
    int autoRetries() const { return autoRetries_; }
    int autoAlarmDelay() const { return autoAlarmDelay_; }

    /// Put the interval's text (rules::kNoInterval empties it) into the field; its handling runs.
    void setTransmitIntervalText(std::int32_t seconds);
    void setAlarmDelayText(std::int32_t seconds);

  private:
    /// The user's text change of one of the three checked fields.
    void fieldChanged(rules::NetworkField field);
    /// A hidden link button was pressed.
    void linkPressed(nodeconf::PanelControlId command);
    rules::NetworkFields readFields() const;
    /// Writes the fields' texts (without running their handling again), the counters and the panel.
    void showFields(const rules::NetworkFields& fields);

    NodePanelDialog& dialog_;
    PanelControls& c_;
    int autoRetries_ = 1;
    int autoAlarmDelay_ = 1;
    // Set while the rules' outcome is written back into the fields.
    bool writing_ = false;
};

} // namespace olk::editor
