#pragma once

#include <string>

namespace olk::test {

/// Points the settings store at a fresh file of this test program holding the start-up defaults.
void useTestSettings();

} // namespace olk::test
