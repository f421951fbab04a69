/*
 * Wires the Modbus page's radio buttons and parity check box to one handler, which applies the
 * enabling rules and then marks the configuration changed.
 */
#include "editor/ModbusPage.h"

#include <QAbstractButton>

#include "editor/NodePanelDialog.h"
#include "editor/PanelControls.h"

namespace olk::editor {

namespace {
using Id = nodeconf::PanelControlId;
} // namespace

ModbusPage::ModbusPage(NodePanelDialog& dialog, PanelControls& controls) : dialog_(dialog), c_(controls) {}

void ModbusPage::connectControls() {
    // Every click marks the configuration changed, even a re-selection.
    for (const Id id :
         {Id::AsciiRadio, Id::RtuRadio, Id::SevenBitRadio, Id::EightBitRadio, Id::EvenParityRadio,
          Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio, Id::CheckParityCheck})
        QObject::connect(c_.button(id), &QAbstractButton::clicked, &dialog_, [this] {
            // A programmatic setChecked() raises no clicked signal; for loaded or reset values the
            // dialog's refreshPages() calls rules() instead.
            rules();
            dialog_.markChanged();
        });
}

void ModbusPage::rules() {
    c_.enable(Id::AsciiRadio, true);
    c_.enable(Id::RtuRadio, true);
    // Only the enabling follows this choice; the parity selection itself is kept and applies again
    // once seven bits are chosen.
    const bool sevenBit = c_.checked(Id::SevenBitRadio);
    for (const Id id : {Id::EvenParityRadio, Id::OddParityRadio, Id::MarkParityRadio, Id::SpaceParityRadio,
                        Id::CheckParityCheck})
        c_.enable(id, sevenBit);
}

} // namespace olk::editor
