#pragma once

namespace olk::editor {

class NodePanelDialog;
class PanelControls;

/// The Modbus page: the serial data highway's encoding and character format.
/// UI thread only.
class ModbusPage {
  public:
    ModbusPage(NodePanelDialog& dialog, PanelControls& controls);

    /// Connects the page's controls to its handlers; once, after the controls are built.
    void connectControls();
    /// Parity choices apply to seven-bit characters only.
    void rules();

  private:
    NodePanelDialog& dialog_;
    PanelControls& c_;
};

} // namespace olk::editor
