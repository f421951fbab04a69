// The node panel's control list: every id once, and each control's name as the enum spells it.
#include <set>
#include <string_view>

#include <gtest/gtest.h>

#include "nodeconf/PanelControlId.h"

namespace olk::nodeconf {
namespace {

struct Listed {
    PanelControlId id;
    const char* name;
};

constexpr Listed kListed[] = {
#define OLK_PANEL_CONTROL(name, id) {PanelControlId::name, #name},
#include "nodeconf/PanelControlList.h"
#undef OLK_PANEL_CONTROL
};

TEST(PanelControlId, everyControl_hasItsOwnNumberAndItsEnumName) {
    std::set<int> numbers;
    for (const Listed& c : kListed) {
        // Two names on one number would give two widgets one id.
        EXPECT_TRUE(numbers.insert(controlNumber(c.id)).second) << c.name;
        EXPECT_STREQ(controlName(c.id), c.name);
    }
    EXPECT_STREQ(controlName(PanelControlId::NetworkNameEdit), "NetworkNameEdit");
    EXPECT_EQ(controlNumber(PanelControlId::NetworkNameEdit), 8018);
    EXPECT_STREQ(controlName(static_cast<PanelControlId>(1)), "") << "a number that is no control";
}

} // namespace
} // namespace olk::nodeconf
