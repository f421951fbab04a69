#pragma once

namespace olk::link {

/// How the link worker tells its owner that something happened. post returns false when the
/// notification could not be accepted now; the worker then retries every 20 ms.
class Notifier {
  public:
    virtual ~Notifier() = default;
    /// Called on the link worker thread.
    virtual bool post(int commandId) = 0;
};

} // namespace olk::link
