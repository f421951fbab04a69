/*
 * Holds what the editor's controls show in three maps keyed by control id, beside the lists and
 * page stores that are public members. Lookups use find, so reading an id that was never set gives
 * the default and adds no entry to the map. The constructor runs reset, which empties everything
 * and then writes the starting values, so a new state and a reset one hold the same entries.
 */
#include "nodeconf/EditorState.h"

#include <utility>

namespace olk::nodeconf {

EditorState::EditorState() {
    reset();
}

std::string EditorState::text(PanelControlId id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

void EditorState::setText(PanelControlId id, std::string text) {
    texts_[id] = std::move(text);
}

bool EditorState::isChecked(PanelControlId id) const {
    const auto it = checks_.find(id);
    return it != checks_.end() && it->second;
}

void EditorState::setChecked(PanelControlId id, bool checked) {
    checks_[id] = checked;
}

int EditorState::selection(PanelControlId id) const {
    const auto it = selections_.find(id);
    return it == selections_.end() ? -1 : it->second;
}

void EditorState::setSelection(PanelControlId id, int index) {
    selections_[id] = index;
}

void EditorState::reset() {
    using Id = PanelControlId;
    // Clearing first drops ids that are not set again below, such as PreTransmitOnTimeEdit, which
    // then reads as empty, and takes each combo selection back to -1.
    texts_.clear();
    checks_.clear();
    selections_.clear();

    // Every member of a radio group is written, which keeps exactly one of them checked.
    setChecked(Id::AsciiRadio, true);
    setChecked(Id::RtuRadio, false);
    setChecked(Id::EightBitRadio, true);
    setChecked(Id::SevenBitRadio, false);
    setChecked(Id::EvenParityRadio, true);
    setChecked(Id::OddParityRadio, false);
    setChecked(Id::MarkParityRadio, false);
    setChecked(Id::SpaceParityRadio, false);
    setChecked(Id::CheckParityCheck, true);
    setChecked(Id::PrimaryRadio, true);
    setChecked(Id::SecondaryRadio, false);
    setChecked(Id::RepeaterNodeRadio, true);
    setChecked(Id::TelephoneRadio, false);
    setChecked(Id::LicencedRadio, true);
    setChecked(Id::UnlicencedRadio, false);
    for (Id id : {Id::UhfRadioCheck, Id::LeasedLineModemCheck, Id::DialupGsmModemCheck,
                  Id::LowPowerTransmitterCheck, Id::LowPowerReceiverCheck})
        setChecked(id, false);

    connections.clear();
    primaryRoutes.clear();
    secondaryRoutes.clear();
    alerts.clear();
    dialups.clearDialups();
    smsMessages.clearPages();
    smsNumbers.clearPages();
    dialupNumbers.clearPages();

    // These ids get an empty entry, so texts() lists them; text() would give an empty string
    // either way.
    for (Id id : {Id::RedialAttemptsEdit, Id::RedialIntervalEdit, Id::NetworkNameEdit, Id::NodeNumberEdit,
                  Id::ChannelEdit, Id::TransmitPowerCombo, Id::TransmitIntervalEdit, Id::MaxRetriesEdit,
                  Id::AlarmDelayEdit})
        setText(id, "");
}

} // namespace olk::nodeconf
