// One QApplication for every widget test of a test program, made before the first test runs.
#include <memory>

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class QtEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "olk-widget-test";
        static char* argv[] = {name, nullptr};
        // Widget tests never need a display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { app_.reset(); }

  private:
    std::unique_ptr<QApplication> app_;
};

const testing::Environment* const kEnvironment = testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace
