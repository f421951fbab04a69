/*
 * Gives each test a settings file in its own temporary folder and a link worker on a channel that
 * never answers. The path is set before the key and the defaults are written, or they would land
 * in another settings file. demoCatalogue() supplies the cards, elements and label that the view
 * tests look up.
 */
#include "support/DiagFixture.h"

#include <cstring>

#include "platform/Settings.h"

namespace olk::test {

ViewFixture::ViewFixture() : worker(std::make_unique<link::LinkWorker>(channel)) {
    platform::setSettingsPath(settingsDir.filePath(QStringLiteral("settings")).toStdString());
    platform::ensureSettingsKey();
    platform::writeDefaultSettings();
}

// Runs before settingsDir is destroyed, so the path is taken back while the folder still exists.
ViewFixture::~ViewFixture() {
    platform::setSettingsPath({});
}

catalogue::NodeStaticData demoCatalogue() {
    catalogue::NodeStaticData d;
    for (const char* name : {"Processor", "DIO-8/8", "AIO-4/2", "PIO-4/2"})
        d.addCardName(name);
    d.addElement(0, 's', 0, 4);
    d.addElement(0, 'd', 0, 2);
    d.addElement(1, 'd', 1, 8);
    d.addElement(1, 'D', 1, 8);
    d.addElement(2, 'a', 2, 4);
    d.addElement(2, 'A', 2, 2);
    d.addElement(3, 'p', 3, 4);
    d.addElement(3, 'P', 3, 2);
    d.addLabel('a', 2, 1, "Reservoir level");
    std::strcpy(d.serialNumber, "OLK-000123");
    std::strcpy(d.channels, "16");
    std::strcpy(d.channelLayout, "UHF 12.5 kHz");
    std::strcpy(d.firmwareVersion, "2.08.0050/XYZ  ");
    return d;
}

} // namespace olk::test
