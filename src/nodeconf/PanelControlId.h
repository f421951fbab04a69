#pragma once

namespace olk::nodeconf {

/// Control ids of the node panel dialog, grouped by the page that shows them. The numbers are the
/// dialog template's ids; the editor state and the Qt dialog key their controls by them.
enum class PanelControlId : int {
#define OLK_PANEL_CONTROL(name, id) name = id,
#include "nodeconf/PanelControlList.h"
#undef OLK_PANEL_CONTROL
};

/// The id's number, as the template uses it.
constexpr int controlNumber(PanelControlId id) {
    return static_cast<int>(id);
}

/// The id's name ("NetworkNameEdit"), which is also its widget's object name; "" for a number that
/// is no control.
constexpr const char* controlName(PanelControlId id) {
    switch (id) {
#define OLK_PANEL_CONTROL(name, id)                                                                          \
    case PanelControlId::name:                                                                               \
        return #name;
#include "nodeconf/PanelControlList.h"
#undef OLK_PANEL_CONTROL
    }
    return "";
}

} // namespace olk::nodeconf
