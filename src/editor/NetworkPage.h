#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Network page: the node's network settings, the radio and modem choice, and the explanatory panel's
/// findings on the three interval fields. UI thread only.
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
    int autoRetries() const { return autoRetries_; }
    int autoAlarmDelay() const { return autoAlarmDelay_; }

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
    int autoRetries_ = 1;
    int autoAlarmDelay_ = 1;
};

} // namespace olk::editor
