// The three views for screen readers: every control Tab reaches has a name, and the displays and the
// gauge read as the value they show.
#include <QAccessible>

#include <gtest/gtest.h>

#include "controls/MultiGauge.h"
#include "controls/SevenSegment.h"
#include "diag/EngineeringDialog.h"
#include "diag/MonitorDialog.h"
#include "diag/TestDialog.h"
#include "qtsupport/AccessibleWalk.h"
#include "support/DiagFixture.h"

namespace {

class ViewAccessibility : public olk::test::ViewFixture {};

// Returns the offending controls as one text, empty when there are none, so that a failed
// comparison lists them. The view is shown first, since hidden widgets take no focus.
std::string unnamed(QWidget& view) {
    view.show();
    return olk::test::unnamedFocusableControls(&view).join(QStringLiteral(", ")).toStdString();
}

} // namespace

TEST_F(ViewAccessibility, eachView_namesEveryControlTabReaches) {
    olk::diag::MonitorDialog monitor(*worker);
    // Fills the module tree, so the walk meets it with items in it.
    monitor.setStaticData(olk::test::demoCatalogue());
    EXPECT_EQ(unnamed(monitor), "");
    olk::diag::TestDialog radio(*worker);
    EXPECT_EQ(unnamed(radio), "");
    olk::diag::EngineeringDialog engineering(*worker);
    EXPECT_EQ(unnamed(engineering), "");
}

TEST_F(ViewAccessibility, displaysAndGauge_readAsTheirValue) {
    olk::controls::SevenSegment display(nullptr, 1);
    display.setAccessibleName(QStringLiteral("Reading"));
    display.setText(QStringLiteral("12.34"));
    // Qt owns the interface and keeps it in a cache, so the test must not delete it.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&display);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("Reading"));
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("12.34"));

    olk::controls::MultiGauge gauge(nullptr, 2, -120, -40, -100, -60);
    gauge.setAccessibleName(QStringLiteral("Received Signal Strength (dBm)"));
    gauge.setValue(-73);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&gauge)->text(QAccessible::Value), QStringLiteral("-73"));
    // -20 is above the gauge's top of -40, so the gauge reads as beyond its end; -73 lies within
    // and reads as the number itself.
    gauge.setValue(-20);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&gauge)->text(QAccessible::Value),
              QStringLiteral(">-40"));
}
