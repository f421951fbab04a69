#pragma once

#include <QObject>

class QSocketNotifier;

namespace olk::app {

/// Turns SIGINT and SIGTERM into a normal end of the message loop, so that the frame still
/// writes its settings when the program is stopped from a terminal. One per process.
class QuitOnSignal : public QObject {
  public:
    explicit QuitOnSignal(QObject* parent = nullptr);
    ~QuitOnSignal() override;

  private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace olk::app
